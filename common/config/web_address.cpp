#include "common/config/web_address.h"

#include <strings.h>

bool IsOpenableWebAddress(const CString& text) {
    return strncasecmp(text, "http://", 7) == 0 || strncasecmp(text, "https://", 8) == 0;
}

bool IsSecureWebAddress(const CString& text) {
    return strncasecmp(text, "https://", 8) == 0 && text.GetLength() > 8;
}
