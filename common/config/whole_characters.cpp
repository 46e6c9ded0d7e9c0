#include "common/config/whole_characters.h"

#include "platform/base/gbk.h"

CString LeftWholeCharacters(const CString& text, int count) {
    const std::string& bytes = text.str();
    size_t end = 0;
    while (end < bytes.size()) {
        const size_t next = end + platform::GbkCharLength(bytes, end);
        if (next > static_cast<size_t>(count))
            break;
        end = next;
    }
    return text.Left(static_cast<int>(end));
}
