#pragma once
// Looks for a password in clear: in every form a form, a header or a settings file would carry it.
#include "common/config/letter_pairs.h"
#include "common/config/url_coding.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Base64 of the text, as a web form or a header would carry it.
inline std::string Base64(const std::string& text) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        const unsigned value = (static_cast<unsigned char>(text[i]) << 16) |
                               (i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) << 8 : 0) |
                               (i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0);
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += i + 1 < text.size() ? digits[(value >> 6) & 63] : '=';
        out += i + 2 < text.size() ? digits[value & 63] : '=';
    }
    return out;
}

// Every form in which the password would stand in clear.
inline std::vector<std::string> ClearForms(const std::string& password) {
    const std::string bytes(password);
    return {bytes, std::string(UrlEncode(bytes.c_str())), Base64(bytes),
            std::string(EncodeLetterPairs(reinterpret_cast<const BYTE*>(bytes.data()),
                                          static_cast<int>(bytes.size()))),
            std::string(EncodeLetterPairsUnsigned(reinterpret_cast<const BYTE*>(bytes.data()),
                                                  static_cast<int>(bytes.size())))};
}

// The files under the folder holding a clear form of the password.
inline std::vector<std::string> FilesWithPassword(const std::string& folder, const std::string& password) {
    std::vector<std::string> found;
    if (!std::filesystem::exists(folder))
        return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".so")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& form : ClearForms(password))
            if (content.find(form) != std::string::npos)
                found.push_back(entry.path().string() + " holds " + form);
    }
    return found;
}
