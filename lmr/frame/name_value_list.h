#pragma once
// A text such as "a&b=1&c=2" split at a separator into entries, each entry at its first "=" into a
// name and a value; the embedded pages' requests carry their parameters so. An entry without "="
// has a name and no value; an empty segment gives an entry with an empty name.
#include "platform/base/cstring.h"

#include <optional>
#include <vector>

struct NameValueEntry {
    // The whole segment, its part before the first "=", and its part after it (none without "=").
    CString text;
    CString name;
    std::optional<CString> value;
};

class NameValueList {
public:
    // Splits the text into entries after those already listed. A text that begins with the
    // separator gives its first (empty) segment and the rest alike: "&b" gives "" and "b". An
    // empty text gives nothing.
    bool Parse(const CString& text, char separator);
    // The first entry whose name equals the name without regard to case; null when none.
    const NameValueEntry* Find(LPCSTR name) const;
    // Every entry has a name, the empty one included.
    int CountNamed() const { return static_cast<int>(m_entries.size()); }
    const std::vector<NameValueEntry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<NameValueEntry> m_entries;
};
