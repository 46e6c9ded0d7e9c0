#include "platform/base/string_table.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct StringTable {
    std::mutex mutex;
    std::unordered_map<UINT, std::string> texts;
};

// Built on first use: tables register from static objects of several libraries, in any order.
StringTable& Table() {
    static StringTable table;
    return table;
}

} // namespace

void RegisterStringTable(std::initializer_list<std::pair<UINT, const char*>> entries) {
    StringTable& table = Table();
    std::lock_guard lock(table.mutex);
    for (const auto& [id, text] : entries)
        table.texts[id] = text ? text : "";
}

std::optional<std::string> FindRegisteredString(UINT id) {
    StringTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.texts.find(id);
    if (it == table.texts.end())
        return std::nullopt;
    return it->second;
}

} // namespace platform

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0)
        return 0;
    std::optional<std::string> text = platform::FindRegisteredString(id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    size_t copied = std::min(text->size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, text->data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

// There is one module's worth of resources per process, so every module shares one handle.
HINSTANCE AfxGetResourceHandle() {
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(1));
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}
