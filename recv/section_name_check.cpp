#include "recv/section_name_check.h"

bool IsUsableSectionName(const CString& strName) {
    for (int i = 0; i < strName.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(strName[i]);
        if (ch == '[' || ch == ']' || ch < 0x20 || ch == 0x7F)
            return false;
    }
    return true;
}
