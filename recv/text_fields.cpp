#include "recv/text_fields.h"

#include <cstring>

CString TextOfField(const char* field, size_t width) {
    return CString(field, static_cast<int>(strnlen(field, width)));
}

void PutTextInField(char* field, size_t width, const CString& text) {
    std::memset(field, 0, width);
    std::strncpy(field, text, width - 1);
}
