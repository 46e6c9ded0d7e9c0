#pragma once
// What the static columns of a report table read from parts of the program the tables cannot see:
// the instruments with information notices and the bourse's per-code extra records. The program
// installs these; left empty, no instrument has a notice and no code an extra record.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>

struct CodeExtraValues {
    CString name;
    float values[5] = {};
};

struct TableCellSources {
    std::function<bool(const CString& codeText)> hasInformationNotice;
    // True, with the record in *out, when the code of that market has one.
    std::function<bool(const CString& codeText, WORD market, CodeExtraValues* out)> codeExtra;
};

TableCellSources& GetTableCellSources();
