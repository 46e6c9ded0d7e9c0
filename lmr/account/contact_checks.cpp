#include "lmr/account/contact_checks.h"

#include <cstring>

bool IsValidPhone(const CString& text, int minimumLength, bool fixedLine) {
    if (text.IsEmpty() || (minimumLength > 0 && text.GetLength() < minimumLength))
        return false;
    if (!fixedLine) {
        static const char* const kMobilePrefixes[] = {"13", "14", "15", "17", "18", "19"};
        bool known = false;
        for (const char* prefix : kMobilePrefixes)
            known = known || std::strncmp(text, prefix, 2) == 0;
        if (!known)
            return false;
    }
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '-' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

bool IsValidEmail(const CString& text, int maximumLength) {
    if (text.IsEmpty() || (maximumLength > 0 && text.GetLength() >= maximumLength))
        return false;
    constexpr int kLeastAround = 2;
    const int at = text.Find('@');
    if (at < kLeastAround || text.GetLength() - at - 1 < kLeastAround || text.Find('@', at + 1) >= 0)
        return false;
    return text.Find('.', at + 1) >= 0;
}

namespace {
// The 53 mobile prefixes of the first entry's numbers, in the order they are tried.
constexpr const char* kMobilePrefixes[] = {
    "134", "135", "136", "137", "138", "139", "147", "148", "150", "151", "152", "157", "158", "159",
    "165", "172", "178", "182", "183", "184", "187", "188", "195", "197", "198", "130", "131", "132",
    "145", "146", "155", "156", "166", "171", "175", "176", "185", "186", "196", "133", "149", "153",
    "173", "174", "177", "180", "181", "189", "190", "191", "193", "199", "170"};
} // namespace

bool IsMainlandMobile(const CString& strPhone) {
    if (strPhone.GetLength() != 11)
        return false;
    bool known = false;
    for (const char* prefix : kMobilePrefixes)
        known = known || strPhone.Left(3) == prefix;
    if (!known)
        return false;
    for (int i = 0; i < strPhone.GetLength(); ++i)
        if (strPhone[i] < '0' || strPhone[i] > '9')
            return false;
    return true;
}
