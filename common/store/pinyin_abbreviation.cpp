#include "common/store/pinyin_abbreviation.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPinyinSettingFolder = 4;
constexpr int kAbbreviationGroup = 4;

// Character (one or two GBK bytes) to its initials, "A,B" for several readings.
std::map<std::string, std::string>& PinyinTable() {
    static std::map<std::string, std::string> table;
    return table;
}

std::vector<std::string> SplitPinyinList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

std::vector<std::vector<std::string>> ReadingsOfText(LPCSTR text, int length) {
    std::vector<std::vector<std::string>> readings;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (i < length && bytes[i]) {
        const bool pair = i + 1 < length && (bytes[i] & 0x80) && (bytes[i + 1] & 0x80);
        const int size = pair ? 2 : 1;
        const auto found = PinyinTable().find(std::string(text + i, size));
        readings.push_back(found == PinyinTable().end() ? std::vector<std::string>{}
                                                        : SplitPinyinList(found->second));
        i += size;
    }
    return readings;
}

// Writes one group: choose gives the reading of a character with readings (its index in the
// character order and its order among the characters with several readings).
template <typename Choose>
void WriteAbbreviationGroup(const std::vector<std::vector<std::string>>& readings, char* group,
                            Choose choose) {
    int written = 0;
    int multiple = 0;
    for (const auto& character : readings) {
        if (written >= kAbbreviationGroup)
            break;
        if (character.empty())
            continue;
        const std::string& reading = choose(character, character.size() >= 2 ? multiple++ : -1);
        group[written++] = reading.empty() ? 0 : reading[0];
    }
}

} // namespace

void LoadPinyinTable() {
    auto& table = PinyinTable();
    table.clear();
    const CString path = GetUserPath(kPinyinSettingFolder, 0) + "pyjc.dat";
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char key[2] = {letter, 0};
        CString value;
        ReadIniString(key, key, value, path, "");
        for (const std::string& character : SplitPinyinList(static_cast<LPCSTR>(value))) {
            std::string& letters = table[character];
            if (letters.empty())
                letters = key;
            else if (letters.find(letter) == std::string::npos)
                letters += std::string(",") + letter;
        }
    }
}

void ClearPinyinTable() {
    PinyinTable().clear();
}

void GetPinyinAbbreviation(LPCSTR text, char* out16, int length) {
    if (!out16)
        return;
    std::memset(out16, 0, 16);
    if (!text || length <= 0)
        return;
    const auto readings = ReadingsOfText(text, length);
    int state = 0;
    int counted = 0;
    for (const auto& character : readings) {
        if (counted >= kAbbreviationGroup)
            break;
        if (character.empty())
            continue;
        ++counted;
        if (character.size() >= 2)
            state = state == 0 ? 1 : 2;
    }
    using Readings = std::vector<std::string>;
    WriteAbbreviationGroup(readings, out16,
                           [](const Readings& r, int) -> const std::string& { return r.front(); });
    if (state >= 1)
        WriteAbbreviationGroup(readings, out16 + 4,
                               [](const Readings& r, int) -> const std::string& { return r.back(); });
    if (state == 2) {
        WriteAbbreviationGroup(readings, out16 + 8, [](const Readings& r, int order) -> const std::string& {
            return order <= 0 ? r[0] : r[1];
        });
        WriteAbbreviationGroup(readings, out16 + 12, [](const Readings& r, int order) -> const std::string& {
            return order == 0 ? r[1] : r[0];
        });
    }
}
