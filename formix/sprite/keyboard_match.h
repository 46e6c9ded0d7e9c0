#pragma once
// Matching typed text against the keyboard sprite's entries, indicator formulas and instruments.
// A pass works on copies made on the user-interface thread, so it never reads the main program's
// tables or the formula map while they change; it checks before every candidate whether it is to
// stop, and hands each hit on as soon as it is found.
#include "common/formula/stock_link_param.h"
#include "common/stock/code_info.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <memory>
#include <vector>

// Kinds of list rows.
constexpr short kRowPlain = 0;
constexpr short kRowStock = 2;
constexpr short kRowFormula = 3;
constexpr short kRowLinkedEntry = 5;
constexpr short kRowMultiMinute = 6;

constexpr char kNoMatchText[] = "未找到匹配项";

// Search masks: which steps run.
constexpr WORD kMaskDefault = 0x10;

struct KeyboardEntryCopy {
    CString key;
    CString name;
    int kind = 0;
    bool hasLink = false;
    StockLinkParam link{};
};

struct KeyboardFormulaCopy {
    CString name;
    CString description;
    CString descriptionInitials;
};

struct KeyboardInstrumentCopy {
    CodeInfo code{};
    CString codeText;
    CString name;
    CString abbreviation;
    CString nameInitials;
};

struct KeyboardSnapshot {
    std::shared_ptr<const std::vector<KeyboardEntryCopy>> entries;
    std::shared_ptr<const std::vector<KeyboardFormulaCopy>> formulas;
    std::shared_ptr<const std::vector<KeyboardInstrumentCopy>> instruments;
};

// One row as a pass finds it, with what its delivery needs.
struct KeyboardRow {
    short kind = kRowPlain;
    CString text;
    // The row stands for something (the "no match" row does not).
    bool hasObject = false;
    // Select it: the pass's first row, or an exact code or name hit.
    bool select = false;
    CodeInfo code{};
    CString formulaName;
    StockLinkParam link{};
};

using StopCheck = std::function<bool()>;
using RowSink = std::function<void(const KeyboardRow&)>;

// Runs the steps of the mask over the snapshot for the upper-case text. Returns false when the pass
// stopped early; a complete pass without hits adds the single "no match" row.
bool RunMatchPass(const KeyboardSnapshot& snapshot, const CString& text, WORD mask, const StopCheck& stop,
                  const RowSink& add);
