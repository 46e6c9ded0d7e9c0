#pragma once
// The MD5 digest of RFC 1321 as the web requests sign their values with it: fed in pieces, finished
// once, read as 32 lower-case hexadecimal characters. The digest itself is OpenSSL's.
#include <iosfwd>
#include <string>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct evp_md_ctx_st;

class Md5Context {
public:
    Md5Context();
    ~Md5Context();
    Md5Context(const Md5Context&) = delete;
    Md5Context& operator=(const Md5Context&) = delete;

    // Starts a new digest.
    void Reset();
    // Any number of bytes, in any number of calls; ignored once finished.
    void Update(const void* pBytes, size_t nLength);
    // Completes the digest; a second call changes nothing.
    void Finish();
    // The digest as "%02x" per byte; empty until finished.
    CString HexDigest() const;

private:
    evp_md_ctx_st* m_pDigest;
    bool m_bFinished = false;
    BYTE m_digest[16] = {};
};

void WriteHexDigest(std::ostream& stream, const Md5Context& context);
// The hex digest of the whole string.
CString MD5String(const CString& strText);
