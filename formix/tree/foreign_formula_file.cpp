#include "formix/tree/foreign_formula_file.h"

#include "common/stock/fixed_text.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t kTableOffset = 20;
constexpr size_t kNameOffset = 8;
constexpr size_t kNameLength = 18;
constexpr size_t kParamCountOffset = 26;
constexpr size_t kFirstParamOffset = 30;
constexpr size_t kParamSize = sizeof(TavParam);
constexpr int kMaxForeignParams = 4;
constexpr size_t kAnchorSize = 32;
constexpr int kAnchorFloats = 7;
constexpr float kSmallestAnchorNumber = 0.0000001f;
constexpr int kWizardMarker = 9;
// Record i of 1 or more may run this far past the next table entry.
constexpr long long kRecordOverlap = 16;
// Block E of three words 0, 8, 784 marks a record without a group.
constexpr int32_t kEmptyGroupMarker[] = {0, 8, 784};

int32_t Int32At(const BYTE* at) {
    int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// One record's readable bytes: from its start to its limit or the data's end, whichever is first.
struct RecordBytes {
    const BYTE* begin;
    size_t size;

    bool Fits(size_t offset, size_t length) const { return offset <= size && length <= size - offset; }
    int32_t IntAt(size_t offset) const { return Int32At(begin + offset); }
    // A block of a 32-bit length and that many bytes; its end, or 0 when it does not fit.
    size_t CountedBlockEnd(size_t offset) const {
        if (!Fits(offset, 4))
            return 0;
        const int32_t length = IntAt(offset);
        if (length < 0 || !Fits(offset + 4, static_cast<size_t>(length)))
            return 0;
        return offset + 4 + static_cast<size_t>(length);
    }
};

bool IsAnchor(const RecordBytes& bytes, size_t at) {
    int nonZero = 0;
    for (int i = 0; i < kAnchorFloats; ++i) {
        float number = 0;
        std::memcpy(&number, bytes.begin + at + 4 + 4 * static_cast<size_t>(i), sizeof number);
        if (number == 0.0f)
            continue;
        // Negative and not-a-number values fail this test.
        if (!(number >= kSmallestAnchorNumber))
            return false;
        ++nonZero;
    }
    return bytes.IntAt(at) == nonZero;
}

// The first q from `from` where an anchor stands and none stands one byte further; 0 when none fits.
size_t FindAnchor(const RecordBytes& bytes, size_t from) {
    for (size_t q = from; bytes.Fits(q + 1, kAnchorSize); ++q) {
        if (IsAnchor(bytes, q) && !IsAnchor(bytes, q + 1))
            return q;
    }
    return 0;
}

struct Blocks {
    size_t a, b, c, d;
};

// A, B and C from `a` on, each behind the one before, and where D begins; false when one does not fit.
bool WalkBlocks(const RecordBytes& bytes, size_t a, Blocks& blocks) {
    blocks.a = a;
    blocks.b = bytes.CountedBlockEnd(blocks.a);
    blocks.c = blocks.b ? bytes.CountedBlockEnd(blocks.b) : 0;
    blocks.d = blocks.c ? bytes.CountedBlockEnd(blocks.c) : 0;
    return blocks.d != 0 && bytes.Fits(blocks.d, 4);
}

void ZeroIfNotFinite(BYTE* at) {
    float number = 0;
    std::memcpy(&number, at, sizeof number);
    if (!std::isfinite(number)) {
        number = 0;
        std::memcpy(at, &number, sizeof number);
    }
}

CString TextOfBlock(const BYTE* block) {
    if (!block)
        return CString();
    const int32_t length = Int32At(block);
    return length > 0 ? CString(reinterpret_cast<LPCSTR>(block + 4), length) : CString();
}

} // namespace

TavExpressList::~TavExpressList() {
    while (!m_items.empty())
        RemoveLast();
}

TavExpress* TavExpressList::Append(const BYTE* record) {
    auto* item = new TavExpress;
    item->record = record;
    item->parameters = new CPtrArray;
    m_items.push_back(item);
    return item;
}

void TavExpressList::RemoveLast() {
    TavExpress* item = m_items.back();
    m_items.pop_back();
    delete item->parameters;
    delete item;
}

int ParseForeignRecord(const ForeignData& data, size_t start, long long limit, TavExpressList& list) {
    if (limit <= 0 || start >= data.length)
        return -1;
    const size_t available = data.length - start;
    RecordBytes bytes{data.begin + start, static_cast<unsigned long long>(limit) < available
                                              ? static_cast<size_t>(limit)
                                              : available};
    if (!bytes.Fits(0, 8))
        return -1;
    if (bytes.IntAt(TavRecordTypeOffset) == kForeignSystem)
        return 0;
    if (limit <= static_cast<long long>(kFirstParamOffset) || !bytes.Fits(0, kFirstParamOffset))
        return -1;
    TavExpress* record = list.Append(bytes.begin);
    auto fail = [&list] {
        list.RemoveLast();
        return -1;
    };
    if (ForeignRecordName(*record).IsEmpty())
        return fail();
    const int32_t count = bytes.IntAt(kParamCountOffset);
    size_t searchFrom = kFirstParamOffset;
    for (int k = 0; k < count && k < kMaxForeignParams; ++k) {
        const size_t at = kFirstParamOffset + kParamSize * static_cast<size_t>(k);
        if (!bytes.Fits(at, kParamSize))
            return fail();
        BYTE* param = data.begin + start + at;
        for (size_t number :
             {offsetof(TavParam, minimum), offsetof(TavParam, maximum), offsetof(TavParam, defaultValue)})
            ZeroIfNotFinite(param + number);
        record->parameters->Add(param);
        searchFrom = at + kParamSize;
    }
    const size_t anchor = FindAnchor(bytes, searchFrom);
    if (anchor == 0)
        return fail();
    Blocks blocks{};
    // Some writers put the description's length inside the anchor: the blocks then begin four bytes
    // earlier, which a fourth block without its marker shows.
    const bool marked =
        WalkBlocks(bytes, anchor + kAnchorSize, blocks) && bytes.IntAt(blocks.d) == kWizardMarker;
    if (!marked && !WalkBlocks(bytes, anchor + kAnchorSize - 4, blocks))
        return fail();
    if (!bytes.Fits(blocks.d, TavWizardTextOffset))
        return fail();
    const int32_t wizardLength = bytes.IntAt(blocks.d + TavWizardLengthOffset);
    if (wizardLength < 0 || !bytes.Fits(blocks.d + TavWizardTextOffset, static_cast<size_t>(wizardLength)))
        return fail();
    const size_t e = blocks.d + TavWizardTextOffset + static_cast<size_t>(wizardLength);
    record->blockA = bytes.begin + blocks.a;
    record->blockB = bytes.begin + blocks.b;
    record->blockC = bytes.begin + blocks.c;
    record->blockD = bytes.begin + blocks.d;
    const bool marker = bytes.Fits(e, sizeof kEmptyGroupMarker) &&
                        std::memcmp(bytes.begin + e, kEmptyGroupMarker, sizeof kEmptyGroupMarker) == 0;
    // A group that runs past the record is not taken: the formula goes under "其它".
    if (!marker && bytes.CountedBlockEnd(e) != 0)
        record->blockE = bytes.begin + e;
    return 1;
}

ImportFileKind ParseImportData(const ForeignData& data, TavExpressList& list) {
    if (!data.begin || data.length < kTableOffset)
        return ImportFileKind::Unrecognised;
    if (Int32At(data.begin + 4) == kOwnFormulaFileVersion)
        return ImportFileKind::OwnFormulaFile;
    const long long length = static_cast<long long>(data.length);
    const long long count = Int32At(data.begin + 8);
    if (count < 1 || count >= length)
        return ImportFileKind::Unrecognised;
    const long long tableEnd = static_cast<long long>(kTableOffset) + 4 * count;
    if (tableEnd > length)
        return ImportFileKind::Unrecognised;
    auto entry = [&data](long long i) -> long long { return Int32At(data.begin + kTableOffset + 4 * i); };
    if (entry(0) < 1 || entry(0) >= length)
        return ImportFileKind::Unrecognised;
    long long latestStart = -1;
    for (long long i = 0; i < count; ++i) {
        const long long start = i == 0 ? tableEnd : 4 + entry(i - 1);
        const long long limit = i == 0 ? entry(0) : entry(i) - entry(i - 1) + kRecordOverlap;
        // Well-formed tables ascend; a record starting at or before an earlier one is dropped unread.
        if (start <= latestStart || start < 0)
            continue;
        latestStart = start;
        ParseForeignRecord(data, static_cast<size_t>(start), limit, list);
    }
    return ImportFileKind::Foreign;
}

int ForeignRecordType(const TavExpress& record) {
    return record.record ? Int32At(record.record + TavRecordTypeOffset) : -1;
}

CString ForeignRecordName(const TavExpress& record) {
    if (!record.record)
        return CString();
    const auto* name = reinterpret_cast<LPCSTR>(record.record + kNameOffset);
    CString text = FixedFieldText(name, kNameLength);
    text.Trim();
    text.MakeUpper();
    return text;
}

CString ForeignGroupName(const TavExpress& record) {
    return TextOfBlock(record.blockE);
}
