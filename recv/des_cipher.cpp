#include "recv/des_cipher.h"

// Single DES only exists in the library's older interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <algorithm>
#include <cstring>

void DesBlock(const BYTE input[8], BYTE output[8], const BYTE key[8], bool encrypt) {
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key, 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);
    DES_cblock in, out;
    std::memcpy(in, input, 8);
    DES_ecb_encrypt(&in, &out, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::memcpy(output, out, 8);
}

std::string DesTextCipher(const std::string& text, const std::string& keyText) {
    std::string sixteen = text.substr(0, 16);
    sixteen.resize(16, ' ');
    const auto* a = reinterpret_cast<const BYTE*>(sixteen.data());
    const auto* b = a + 8;
    BYTE firstKey[8] = {0};
    std::memcpy(firstKey + 1, keyText.data(), std::min<size_t>(7, keyText.size()));
    BYTE c[8], d[8], e[8];
    DesBlock(a, c, firstKey, false);
    DesBlock(b, d, c, false);
    DesBlock(a, e, d, false);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 8; ++i)
        for (BYTE byte : {e[i], d[i]}) {
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        }
    return out;
}
