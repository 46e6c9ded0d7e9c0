#include "lmr/frame/web_address.h"

bool IsWebAddress(const CString& address) {
    CString lower = address;
    lower.MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0;
}
