// Reads arbitrary bytes as the two bar layouts the profile keeps as text: a tool bar's layout copy
// and a splitter's pane entry. A copy that decodes holds both options in range and whole button
// records, and its bytes written out again read back the same; an entry that parses formats back
// to an entry that parses the same.
#include <string>

#include "lmr/frame/tool_bar_layout_copy.h"
#include "lmr/views/splitter_panes_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* value = text.c_str();
    if (const auto copy = DecodeLayoutCopy(value)) {
        const size_t bytes = copy->size();
        if (bytes < kLayoutCopyPrefixBytes || bytes > static_cast<size_t>(kLayoutCopyMaxBytes) ||
            (bytes - kLayoutCopyPrefixBytes) % kLayoutCopyRecordBytes != 0 || (*copy)[4] > 2 ||
            (*copy)[0] > 1)
            __builtin_trap();
        const auto again = DecodeLayoutCopy(EncodeLayoutCopy(copy->data(), static_cast<int>(bytes)));
        if (!again || *again != *copy)
            __builtin_trap();
    }
    if (const auto entry = ParseSplitterPanesEntry(value)) {
        const auto again = ParseSplitterPanesEntry(FormatSplitterPanesEntry(*entry));
        if (!again || again->hiddenColumn != entry->hiddenColumn || again->size0 != entry->size0 ||
            again->hiddenRow != entry->hiddenRow || again->size1 != entry->size1)
            __builtin_trap();
    }
    return 0;
}
