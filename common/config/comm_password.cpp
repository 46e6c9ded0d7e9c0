#include "common/config/comm_password.h"

#include "common/config/ini_file.h"
#include "common/config/letter_pairs.h"
#include "common/stock/fixed_text.h"
#include "platform/base/secret_store.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string DecodeAll(LPCSTR lpszStored) {
    int length = static_cast<int>(strlen(lpszStored)) / 2;
    std::vector<BYTE> bytes(length + 1);
    int count = DecodeLetterPairs(lpszStored, -1, bytes.data(), length);
    return std::string(reinterpret_cast<const char*>(bytes.data()), count);
}

// The older writer applied this twice: prepend a random non-zero byte, chain every byte to the one
// before it, encode as letter pairs. Undone in reverse, also twice.
std::string Unscramble(LPCSTR lpszStored) {
    std::string text = lpszStored;
    for (int round = 0; round < 2 && !text.empty(); ++round) {
        text = DecodeAll(text.c_str());
        for (size_t i = 1; i < text.size(); ++i)
            text[i] = static_cast<char>(text[i] ^ text[i - 1]);
        if (!text.empty())
            text.erase(0, 1);
    }
    return text;
}

} // namespace

CString ProtectPasswordValue(LPCSTR lpszPlain) {
    if (lpszPlain == nullptr || *lpszPlain == '\0')
        return CString();
    std::string stored = platform::ProtectSecret(lpszPlain);
    return EncodeLetterPairsUnsigned(reinterpret_cast<const BYTE*>(stored.data()),
                                     static_cast<int>(stored.size()));
}

CString ReadPasswordValue(LPCSTR lpszStored) {
    if (lpszStored == nullptr || *lpszStored == '\0')
        return CString();
    std::string bytes = DecodeAll(lpszStored);
    if (platform::IsProtectedSecret(bytes)) {
        std::string plain;
        if (!platform::UnprotectSecret(bytes, plain))
            return CString();
        return CString(plain.c_str());
    }
    std::string plain = Unscramble(lpszStored);
    return CString(plain.c_str());
}

void PutRecordPassword(LPCSTR lpszFile, LPCSTR lpszSection, LPCSTR lpszKey, char* pField, int nSize) {
    CString plain = FixedFieldText(pField, nSize);
    memset(pField, 0, nSize);
    CString stored = ProtectPasswordValue(plain);
    WriteIniString(lpszSection, lpszKey, stored.IsEmpty() ? nullptr : static_cast<LPCSTR>(stored), lpszFile);
}

void TakeRecordPassword(LPCSTR lpszFile, LPCSTR lpszSection, LPCSTR lpszKey, char* pField, int nSize) {
    if (pField[0] != '\0')
        return;
    CString plain = ReadPasswordValue(ReadIniText(lpszSection, lpszKey, "", lpszFile));
    strncpy(pField, plain, nSize - 1);
}
