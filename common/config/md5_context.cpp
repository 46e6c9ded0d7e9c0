#include "common/config/md5_context.h"

#include <openssl/evp.h>

#include <ostream>

Md5Context::Md5Context() : m_pDigest(EVP_MD_CTX_new()) {
    Reset();
}

Md5Context::~Md5Context() {
    EVP_MD_CTX_free(m_pDigest);
}

void Md5Context::Reset() {
    m_bFinished = false;
    EVP_DigestInit_ex(m_pDigest, EVP_md5(), nullptr);
}

void Md5Context::Update(const void* pBytes, size_t nLength) {
    if (!m_bFinished && pBytes && nLength > 0)
        EVP_DigestUpdate(m_pDigest, pBytes, nLength);
}

void Md5Context::Finish() {
    if (m_bFinished)
        return;
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_pDigest, m_digest, &length);
    m_bFinished = true;
}

CString Md5Context::HexDigest() const {
    if (!m_bFinished)
        return CString();
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text;
    for (BYTE byte : m_digest) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0x0F];
    }
    return CString(text);
}

void WriteHexDigest(std::ostream& stream, const Md5Context& context) {
    stream << context.HexDigest().str();
}

CString MD5String(const CString& strText) {
    Md5Context context;
    context.Update(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    context.Finish();
    return context.HexDigest();
}
