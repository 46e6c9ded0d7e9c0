#include "lmr/frame/name_value_list.h"

#include <string_view>

namespace {

NameValueEntry MakeEntry(std::string_view segment) {
    NameValueEntry entry;
    entry.text = CString(std::string(segment).c_str());
    const size_t equals = segment.find('=');
    entry.name = CString(std::string(segment.substr(0, equals)).c_str());
    if (equals != std::string_view::npos)
        entry.value = CString(std::string(segment.substr(equals + 1)).c_str());
    return entry;
}

} // namespace

bool NameValueList::Parse(const CString& text, char separator) {
    const std::string_view rest(text.GetString(), static_cast<size_t>(text.GetLength()));
    if (rest.empty())
        return true;
    size_t start = 0;
    for (size_t at = rest.find(separator); at != std::string_view::npos; at = rest.find(separator, start)) {
        m_entries.push_back(MakeEntry(rest.substr(start, at - start)));
        start = at + 1;
    }
    m_entries.push_back(MakeEntry(rest.substr(start)));
    return true;
}

const NameValueEntry* NameValueList::Find(LPCSTR name) const {
    if (name == nullptr)
        return nullptr;
    for (const NameValueEntry& entry : m_entries)
        if (entry.name.CompareNoCase(name) == 0)
            return &entry;
    return nullptr;
}
