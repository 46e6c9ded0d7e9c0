// The web views reach the network as the program's own HTTP functions do: the headless view fetches
// its http and https pages with them, so they see the same proxy and authorities as every other
// request, and the display's view trusts the same extra authority beside the system's store.
#include "platform/net/extra_authority.h"
#include "platform/net/wininet.h"
#include "platform/window/web_view.h"

#include <openssl/pem.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {
struct HandleCloser {
    void operator()(void* handle) const { InternetCloseHandle(static_cast<HINTERNET>(handle)); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::optional<std::string> FetchPage(const std::string& url, const std::string& cookieHeader) {
    Handle session(InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session)
        return std::nullopt;
    const std::string headers = cookieHeader.empty() ? std::string() : "Cookie: " + cookieHeader + "\r\n";
    Handle file(InternetOpenUrl(static_cast<HINTERNET>(session.get()), url.c_str(),
                                headers.empty() ? nullptr : headers.c_str(), static_cast<DWORD>(-1),
                                INTERNET_FLAG_RELOAD, 0));
    if (!file)
        return std::nullopt;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfo(static_cast<HINTERNET>(file.get()), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                       &status, &size, nullptr) ||
        status >= 400)
        return std::nullopt;
    std::string body;
    char buffer[8192];
    DWORD read = 0;
    while (InternetReadFile(static_cast<HINTERNET>(file.get()), buffer, sizeof(buffer), &read) && read > 0)
        body.append(buffer, read);
    return body;
}

// Only the extra authority is asked here: the system's store already refused the certificate.
bool ChainsToExtraAuthority(const std::string& pem, const std::string& host) {
    const std::string file = platform::AuthorityFileFromEnvironment();
    if (file.empty())
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> leaf(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                     X509_free);
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    // An address names its certificate's IP entry, a name its DNS entry.
    const bool address = leaf && X509_check_ip_asc(leaf.get(), host.c_str(), 0) == 1;
    if (!leaf || !store || !platform::AddAuthorities(store.get(), file) ||
        (!address && X509_check_host(leaf.get(), host.c_str(), host.size(), 0, nullptr) != 1))
        return false;
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                            X509_STORE_CTX_free);
    return context && X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), nullptr) == 1 &&
           X509_verify_cert(context.get()) == 1;
}

const bool g_registered = platform::RegisterWebPageFetcher(FetchPage) &&
                          platform::RegisterWebCertificateCheck(ChainsToExtraAuthority);
} // namespace
