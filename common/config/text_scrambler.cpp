/*
 * Turns a text into reversed, case-swapped Base64 and back. The way back undoes the disguise
 * first, then checks the shape strictly before decoding, and answers empty text for whatever
 * fails.
 */
#include "common/config/text_scrambler.h"

#include <openssl/evp.h>

#include <algorithm>
#include <string>

namespace {

// Its own inverse, so both directions use it. Only ASCII letters change; digits, signs and "="
// stay.
std::string swapLetterCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Whole groups of four from the alphabet, "=" only as the last one or two characters.
bool isBase64(const std::string& text) {
    if (text.size() % 4 != 0)
        return false;
    // Counting stops at two, so in "====" the other "=" fail the alphabet check. Empty text
    // passes, which is why the caller tests for it separately.
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    return std::all_of(text.begin(), text.end() - static_cast<long>(padding), isBase64Character);
}

} // namespace

CString ScrambleText(const CString& strText) {
    const std::string& text = strText.str();
    // Four characters for each three bytes begun, plus one for the NUL that EVP_EncodeBlock
    // appends; the resize below drops it.
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(length));
    // Base64 is ASCII, so reversing bytes reverses characters.
    std::reverse(encoded.begin(), encoded.end());
    // "abc" runs through "YWJj" and "jJWY" to "Jjwy".
    return CString(swapLetterCase(encoded));
}

CString UnscrambleText(const CString& strText) {
    std::string encoded = swapLetterCase(strText.str());
    std::reverse(encoded.begin(), encoded.end());
    if (encoded.empty() || !isBase64(encoded))
        return CString();
    std::string decoded(encoded.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(encoded.data()),
                                       static_cast<int>(encoded.size()));
    if (length < 0)
        return CString();
    // The decoder counts padding as zero bytes: "YQ==" gives length 3, less 2 leaves "a". At least
    // four characters are present here, so stepping back two is valid.
    const size_t padding = static_cast<size_t>(std::count(encoded.end() - 2, encoded.end(), '='));
    if (static_cast<size_t>(length) < padding)
        return CString();
    decoded.resize(static_cast<size_t>(length) - padding);
    return CString(decoded);
}
