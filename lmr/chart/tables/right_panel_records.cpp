/*
 * Reads and writes fixed-size text and item fields of stored records. Text may fill a field
 * completely and then has no terminating zero, so the readers look for a zero only within the
 * field. Writers clear the field first and stop before a character or line that would not fit
 * whole.
 */
#include "lmr/chart/tables/right_panel_records.h"

#include "common/formula/zov_wizard_data.h"
#include "platform/base/gbk.h"

#include <cstring>
#include <string_view>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLineEndSize = 2;

// A fixed text field up to its first zero byte, trimmed of white space.
CString FieldText(const char* field, size_t size) {
    const void* end = std::memchr(field, 0, size);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - field) : size;
    CString text(field, static_cast<int>(length));
    text.Trim();
    return text;
}

} // namespace

void KLinePageSection::ClearFigureBlock() {
    std::memset(figureBlock, 0, sizeof figureBlock);
}

// Copies whole GBK characters only: if one byte is left and the next character needs two, the name
// ends before it. A null text leaves the name empty.
void KLinePageSection::SetName(const char* text) {
    std::memset(name, 0, sizeof name);
    if (text == nullptr)
        return;
    const std::string_view source(text);
    size_t used = 0;
    while (used < source.size()) {
        const size_t next = used + platform::GbkCharLength(source, used);
        if (next > sizeof name)
            break;
        used = next;
    }
    std::memcpy(name, text, used);
}

CString KLinePageSection::GetName() const {
    return FieldText(name, sizeof name);
}

// The name follows the first four bytes of an item.
CString GetFigureItemName(const BYTE* item) {
    return FieldText(reinterpret_cast<const char*>(item) + 4, KLinePageSection::kNameSize);
}

// The block is a run of entries, each a LONG count followed by that many items of kItemSize bytes.
// An entry's first item names the figure and the rest are its formulas. The figures are allocated
// here and pass to the caller through the list; the result is the list's whole size, so entries it
// held before count too.
int KLinePageSection::GetWizardList(std::vector<ZovWizardData*>* list) const {
    if (figureCount <= 0)
        return 0;
    size_t at = 0;
    for (LONG entry = 0; entry < figureCount; ++entry) {
        LONG items = 0;
        // The count itself must fit before it is read.
        if (at + sizeof items > sizeof figureBlock)
            break;
        std::memcpy(&items, figureBlock + at, sizeof items);
        const size_t first = at + sizeof items;
        // A negative count or items past the block end the list: the block is all there is.
        if (items < 0 || static_cast<size_t>(items) > (sizeof figureBlock - first) / kItemSize)
            break;
        auto* figure = new ZovWizardData;
        for (LONG i = 0; i < items; ++i) {
            const CString itemName =
                GetFigureItemName(figureBlock + first + static_cast<size_t>(i) * kItemSize);
            if (i == 0)
                figure->name = itemName;
            else
                figure->formulas.Add(itemName);
        }
        list->push_back(figure);
        at = first + static_cast<size_t>(items) * kItemSize;
    }
    return static_cast<int>(list->size());
}

// Splits at each CR LF. "a\r\n\r\nb" gives "a", an empty line and "b", while a line end at the
// very end adds no further line, so text written by JoinText splits back into the same lines.
void GridWindowRecord::SplitText(CStringArray* lines) const {
    const void* zero = std::memchr(text, 0, sizeof text);
    const size_t length =
        zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text) : sizeof text;
    const std::string_view all(text, length);
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find(kLineEnd, start);
        const size_t stop = end == std::string_view::npos ? all.size() : end;
        const std::string_view line = all.substr(start, stop - start);
        lines->Add(CString(line.data(), static_cast<int>(line.size())));
        start = end == std::string_view::npos ? all.size() : end + kLineEndSize;
    }
}

void GridWindowRecord::JoinText(const CStringArray& lines) {
    std::memset(text, 0, sizeof text);
    size_t used = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        const size_t length = static_cast<size_t>(line.GetLength());
        // Each line needs its length plus two bytes. The first that does not fit ends the text,
        // even if a shorter one after it would.
        if (used + length + kLineEndSize > sizeof text)
            break;
        std::memcpy(text + used, line.GetString(), length);
        std::memcpy(text + used + length, kLineEnd, kLineEndSize);
        used += length + kLineEndSize;
    }
}

// Compares position by position, so the same code in different places is no match. Zero marks an
// empty place and is skipped; with a null other, any non-zero code is enough.
int ColumnCodeSet::HasCommonColumnCode(const ColumnCodeSet* other) const {
    for (int i = 0; i < kCodes; ++i) {
        if (codes[i] != 0 && (other == nullptr || codes[i] == other->codes[i]))
            return 1;
    }
    return 0;
}
