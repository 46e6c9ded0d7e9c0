#include "recv/text_fields.h"

#include <cstring>

void PutTextInField(char* field, size_t width, const CString& text) {
    std::memset(field, 0, width);
    std::strncpy(field, text, width - 1);
}
