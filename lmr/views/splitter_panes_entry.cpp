#include "lmr/views/splitter_panes_entry.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

CString FormatSplitterPanesEntry(const SplitterPanesEntry& entry) {
    CString value;
    value.Format("%d %d %d %d", entry.hiddenColumn, entry.size0, entry.hiddenRow, entry.size1);
    return value;
}

std::optional<SplitterPanesEntry> ParseSplitterPanesEntry(LPCSTR value) {
    if (value == nullptr)
        return std::nullopt;
    int numbers[4] = {};
    const char* at = value;
    for (int& number : numbers) {
        char* end = nullptr;
        errno = 0;
        const long read = std::strtol(at, &end, 10);
        if (end == at || errno == ERANGE || read < std::numeric_limits<int>::min() ||
            read > std::numeric_limits<int>::max())
            return std::nullopt;
        number = static_cast<int>(read);
        at = end;
    }
    while (*at == ' ' || *at == '\t')
        ++at;
    if (*at != '\0')
        return std::nullopt;
    return SplitterPanesEntry{numbers[0], numbers[1], numbers[2], numbers[3]};
}
