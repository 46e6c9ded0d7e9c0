#include "common/config/file_digest.h"

#include "platform/base/native_path.h"

#include <openssl/evp.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDigestTextLength = 64;
constexpr size_t kReadChunk = 64 * 1024;

struct DigestFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

CString FileSha256(LPCSTR lpszPath) {
    if (lpszPath == nullptr)
        return CString();
    std::ifstream file(platform::NativePath(lpszPath), std::ios::binary);
    const std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
    if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return CString();
    std::vector<char> chunk(kReadChunk);
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        if (EVP_DigestUpdate(context.get(), chunk.data(), static_cast<size_t>(file.gcount())) != 1)
            return CString();
    }
    if (file.bad())
        return CString();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return CString();
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kHexDigits[digest[i] >> 4];
        text += kHexDigits[digest[i] & 0x0F];
    }
    return CString(text.c_str());
}

bool IsSha256Text(const CString& strText) {
    if (strText.GetLength() != kDigestTextLength)
        return false;
    for (int i = 0; i < kDigestTextLength; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(strText[i])))
            return false;
    return true;
}
