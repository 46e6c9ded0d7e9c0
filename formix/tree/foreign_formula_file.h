#pragma once
// Formula files of another program, as the manager's import meets them: a table of record positions
// and records holding a formula's name, type, parameters and five counted blocks found behind an
// anchor. The files come from anyone, so every position is tested against its record's limit and the
// data's end before it is read, a malformed record is dropped alone, and the records must start in
// ascending order so the anchor searches stay within about one pass over the data.
#include "common/formula/tav_express.h"

#include "platform/base/cstring.h"

#include <cstddef>
#include <memory>
#include <vector>

// The version word at byte 4 that marks a formula file of this system.
constexpr int kOwnFormulaFileVersion = 100001001;

// A foreign record's types.
constexpr int kForeignCondition = 0;
constexpr int kForeignSystem = 1;
constexpr int kForeignIndicatorOverlay = 3;
constexpr int kForeignIndicatorFigure = 4;
constexpr int kForeignColorKLine = 5;

// Descriptors of parsed records, each with its parameter list; they point into the data.
class TavExpressList {
public:
    TavExpressList() = default;
    TavExpressList(const TavExpressList&) = delete;
    TavExpressList& operator=(const TavExpressList&) = delete;
    ~TavExpressList();

    TavExpress* Append(const BYTE* record);
    void RemoveLast();
    size_t Size() const { return m_items.size(); }
    TavExpress* At(size_t index) const { return m_items[index]; }

private:
    std::vector<TavExpress*> m_items;
};

// The import's data: the file, or the archive a formula block expanded to. Parameter numbers that
// are not finite are set to 0 in place.
struct ForeignData {
    BYTE* begin;
    size_t length;
};

enum class ImportFileKind { OwnFormulaFile, Foreign, Unrecognised };

// 1 a descriptor was appended, 0 the record is passed over (a trading system), -1 malformed (nothing
// stays appended).
int ParseForeignRecord(const ForeignData& data, size_t start, long long limit, TavExpressList& list);

// A formula file of this system, or the records of a foreign one in `list`, or neither.
ImportFileKind ParseImportData(const ForeignData& data, TavExpressList& list);

// Readings of a parsed descriptor.
int ForeignRecordType(const TavExpress& record);
// The record's name, trimmed and upper-cased as formula names are kept.
CString ForeignRecordName(const TavExpress& record);
// The text of block E, the formula's group; empty without it.
CString ForeignGroupName(const TavExpress& record);
