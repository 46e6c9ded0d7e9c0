/*
 * Picks a free file name by asking the file system for each candidate in turn; it creates nothing,
 * so the name stays free until the caller writes the file.
 */
#include "common/config/unique_file_name.h"

#include "platform/base/file_functions.h"

namespace {

constexpr char kFallbackName[] = "临时.tmp";
constexpr int kMostTries = 9999;

// A name from a download must not reach another folder or carry what a file name cannot.
bool IsPlainFileName(const CString& name) {
    if (name.IsEmpty() || name.Find("..") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        // Taken as unsigned so that GBK bytes above 0x7F do not turn negative and pass for control
        // characters.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || CString("\\/:*\"<>|").Find(static_cast<char>(c)) >= 0)
            return false;
    }
    return true;
}

bool Exists(const CString& name) {
    // A folder of that name has attributes too and so counts as taken.
    return ::GetFileAttributes(name) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

CString MakeUniqueFileName(const CString& name, const CString& folder) {
    const CString wanted = IsPlainFileName(name) ? name : CString(kFallbackName);
    if (!Exists(folder + wanted))
        return wanted;
    // The last dot divides the name, so "a.b.txt" becomes "a.b1.txt".
    const int dot = wanted.ReverseFind('.');
    const CString title = dot >= 0 ? wanted.Left(dot) : wanted;
    const CString extension = dot >= 0 ? wanted.Mid(dot + 1) : CString();
    for (int counter = 1; counter <= kMostTries; ++counter) {
        CString candidate;
        // The dot is written even without an extension, hence "abc1." for "abc".
        candidate.Format("%s%i.%s", static_cast<LPCSTR>(title), counter, static_cast<LPCSTR>(extension));
        if (!Exists(folder + candidate))
            return candidate;
    }
    return CString();
}
