/*
 * Reads ini values and key names with GetPrivateProfileString into a buffer of the caller's size,
 * so longer data is cut.
 */
#include "rorovozi/profile_reading.h"

#include <cstring>

#include "platform/base/profile.h"

std::string ReadProfileText(const std::string& section, const std::string& key, const std::string& fallback,
                            const std::string& file, unsigned bufferSize) {
    std::string buffer(bufferSize, '\0');
    DWORD length = GetPrivateProfileString(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(),
                                           bufferSize, file.c_str());
    // The returned length leaves out the closing null, so this drops the unused zeros.
    buffer.resize(length);
    return buffer;
}

std::vector<std::string> ReadProfileKeys(const std::string& section, const std::string& file,
                                         unsigned bufferSize) {
    std::string buffer(bufferSize, '\0');
    DWORD length =
        GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(), bufferSize, file.c_str());
    std::vector<std::string> keys;
    // The null key above asks for all key names, each ended by a null: "a\0bc\0" gives "a", then
    // "bc" at 2.
    for (size_t at = 0; at < length && buffer[at] != '\0';) {
        size_t end = strnlen(buffer.data() + at, length - at);
        keys.emplace_back(buffer.data() + at, end);
        at += end + 1;
    }
    return keys;
}
