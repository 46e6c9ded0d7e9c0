#include "recv/text_pieces.h"

#include <cstring>

int SplitText(LPCSTR text, LPCSTR delimiters, CStringArray& pieces) {
    pieces.RemoveAll();
    if (!text)
        return 0;
    const char* stops = delimiters ? delimiters : "";
    const char* p = text;
    while (*p) {
        const size_t skip = strspn(p, stops);
        p += skip;
        const size_t length = strcspn(p, stops);
        if (length > 0)
            pieces.Add(CString(p, static_cast<int>(length)));
        p += length;
    }
    return static_cast<int>(pieces.GetSize());
}

CString CharToText(char character) {
    return CString(&character, 1);
}
