#include "common/config/password_scrambler.h"

#include "common/config/letter_pairs.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

CString ScrambleOnce(const std::string& text) {
    static const bool seeded = [] {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        return true;
    }();
    (void)seeded;
    std::vector<BYTE> bytes;
    bytes.push_back(static_cast<BYTE>(std::rand() % 255 + 1));
    bytes.insert(bytes.end(), text.begin(), text.end());
    for (size_t i = bytes.size() - 1; i > 0; --i)
        bytes[i] = static_cast<BYTE>(bytes[i] ^ bytes[i - 1]);
    return EncodeLetterPairs(bytes.data(), static_cast<int>(bytes.size()));
}

// False when the letters are no whole pairs of a lead byte and a text.
bool UnscrambleOnce(const CString& letters, std::string* text) {
    const int count = letters.GetLength() / 2;
    if (count < 1 || letters.GetLength() % 2 != 0)
        return false;
    std::vector<BYTE> bytes(static_cast<size_t>(count) + 1, 0);
    if (DecodeLetterPairs(letters, letters.GetLength(), bytes.data(), count) != count)
        return false;
    for (int i = 1; i < count; ++i)
        bytes[static_cast<size_t>(i)] =
            static_cast<BYTE>(bytes[static_cast<size_t>(i)] ^ bytes[static_cast<size_t>(i - 1)]);
    text->assign(reinterpret_cast<const char*>(bytes.data()) + 1, static_cast<size_t>(count - 1));
    return true;
}

} // namespace

CString ScramblePassword(const CString& password) {
    return ScrambleOnce(ScrambleOnce(password.str()).str());
}

CString UnscramblePassword(const CString& scrambled) {
    std::string once;
    std::string password;
    if (!UnscrambleOnce(scrambled, &once) || !UnscrambleOnce(CString(once), &password))
        return CString();
    return CString(password);
}
