#include "common/config/help_text.h"

#include "platform/base/file.h"

#include <vector>

namespace {

// The entry's text in the file from the key on: up to the next occurrence of the key's first
// character (the "[" that opens the next entry), after the key's last character. The searches step
// over two-byte characters, whose second byte may look like a bracket.
CString entryText(const CString& fromKey, const CString& key) {
    const char first = key.GetAt(0);
    const char last = key.GetAt(key.GetLength() - 1);
    int begin = 0;
    while (fromKey.GetAt(begin) == first)
        ++begin;
    int end = fromKey.Find(first, begin);
    CString entry = fromKey.Mid(begin, (end < 0 ? fromKey.GetLength() : end) - begin);
    int close = entry.Find(last);
    if (close < 0)
        return CString();
    CString text = entry.Mid(close + 1);
    text.TrimLeft("\r\n");
    return text;
}

CString lookUp(LPCTSTR lpszFile, const CString& key) {
    CFile file;
    if (!file.Open(lpszFile, CFile::modeReadWrite | CFile::shareDenyWrite))
        return CString();
    CString text;
    try {
        ULONGLONG length = file.GetLength();
        std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
        file.Read(buffer.data(), static_cast<UINT>(length));
        CString contents(buffer.data());
        int found = contents.Find(key);
        if (found >= 0) {
            text = entryText(contents.Mid(found), key);
        } else {
            CString entry = "\r\n" + key + "\r\n";
            file.SeekToEnd();
            file.Write(entry, static_cast<UINT>(entry.GetLength()));
        }
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
    }
    return text;
}

} // namespace

CString ReadHelpText(LPCTSTR lpszFile, LPCTSTR lpszKey) {
    CString key = lpszKey ? lpszKey : "";
    CString text = key.IsEmpty() || !lpszFile ? CString() : lookUp(lpszFile, key);
    return text.IsEmpty() ? CString("这是什么?") : text;
}
