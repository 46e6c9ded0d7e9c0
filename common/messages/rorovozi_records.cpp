#include "common/messages/rorovozi_records.h"

#include <algorithm>

std::string CopiedText(const void* data, size_t size) {
    if (!data)
        return {};
    const char* text = static_cast<const char*>(data);
    return std::string(text, strnlen(text, size));
}

std::string MakeCodeCommand(const std::string& code) {
    std::string record(kCodeCommandSize, '\0');
    std::copy_n(code.begin(), std::min<size_t>(code.size(), 6), record.begin());
    return record;
}
