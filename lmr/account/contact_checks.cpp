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
