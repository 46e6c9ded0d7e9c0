/*
 * Implements the WinINet HTTP calls on top of libcurl. Handles are numbers in a locked table that
 * lead to shared objects, and a connection or request starts as a copy of its parent. Sending runs
 * on the calling thread: Send repeats Transfer, with a fresh curl handle for each hop, and
 * Redirect aims the next one. The reply is buffered whole in the request, from which the query and
 * read functions then serve. g_mutex guards the table and the authority file's path, not a
 * request's reply, so one request should not be used by two threads at once.
 */
#include "platform/net/wininet.h"

#include "platform/base/last_error.h"
#include "platform/base/resting_state.h"
#include "platform/net/extra_authority.h"
#include "platform/net/internet_proxy.h"
#include "platform/net/network_queries.h"
#include "platform/net/url_parts.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/ssl.h>
#include <strings.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Counts redirects, not exchanges: Send may make eleven transfers, and a redirect in the eleventh
// reply is refused.
constexpr int kMaxRedirects = 10;
// The longest single wait in RunTransfer, and so about how late a raised stop flag or a passed
// idle limit is noticed.
constexpr int kPollSliceMs = 20;

// Values are in milliseconds. The connect value goes to libcurl, while the receive value is the
// idle limit that RunTransfer enforces itself.
struct Timeouts {
    DWORD connect = 60000;
    DWORD receive = 30000;
    DWORD send = 30000;
};

// A session, connection or request handle. Children copy what they need from their parent when
// they are opened, so closing handles in any order is safe.
struct InternetObject {
    // One struct serves all three kinds, so Find compares this field before a function uses the
    // fields that belong to its kind.
    enum Kind { Session, Connection, Request };
    Kind kind = Session;
    Timeouts timeouts;
    std::string agent;
    platform::ProxyConfig proxy;
    // connection
    std::string server;
    INTERNET_PORT port = 0;
    std::string user;
    std::string password;
    // request
    std::string scheme;
    std::string verb;
    std::string object;
    std::string version;
    std::string referrer;
    std::string accept;
    DWORD flags = 0;
    std::vector<std::string> headers;
    // reply
    bool sent = false;
    // The fields from here on are meaningful only once sent is true; KeepReply fills them
    // together.
    long status = 0;
    std::string statusLine;
    // The status line stays at index 0, so a search for a header starts at index 1.
    std::vector<std::string> replyHeaders;
    std::string body;
    // Bytes of the body already handed out. It never exceeds body.size(), which keeps the
    // subtraction in the read functions from wrapping.
    size_t readPosition = 0;
    // The error of a transfer that broke off after its status line. InternetReadFile reports it
    // only when the bytes that did arrive are used up.
    DWORD pendingError = 0;
};

std::mutex g_mutex;
// Shared ownership lets a call that has already found its object finish with it even if another
// thread closes the handle meanwhile.
std::map<uintptr_t, std::shared_ptr<InternetObject>> g_handles;
// Starts at 1 so that no handle equals null, the failure value. Numbers are not handed out again
// after a close, so a stale handle is refused instead of reaching a newer object.
uintptr_t g_nextHandle = 1;
// Trusted beside the system's store; processes we start (the trading program of the demo tree or
// under test) are told it by the environment.
std::string g_caFile = platform::AuthorityFileFromEnvironment();
// Kept per thread, so raising one thread's flag leaves transfers on other threads running.
thread_local const std::atomic<bool>* t_stopFlag = nullptr;

// Handles a program left open, and an authority other than the one the process started with.
const platform::RestingState kInternetState(
    "internet",
    [] {
        const std::string started = platform::AuthorityFileFromEnvironment();
        std::lock_guard lock(g_mutex);
        std::string held;
        if (!g_handles.empty())
            held = std::to_string(g_handles.size()) + " handles open";
        if (g_caFile != started)
            held += (held.empty() ? "" : "; ") + std::string("trusting ") + g_caFile;
        return held;
    },
    [] {
        const std::string started = platform::AuthorityFileFromEnvironment();
        // Declared ahead of the lock because locals are destroyed in reverse order: the mutex is
        // released first, then the objects go.
        std::map<uintptr_t, std::shared_ptr<InternetObject>> open;
        std::lock_guard lock(g_mutex);
        open.swap(g_handles); // closed once the lock is given back
        g_caFile = started;
    });

// The returned handle is the table number cast to a pointer type, not an address, and must never
// be dereferenced.
HINTERNET Register(std::shared_ptr<InternetObject> object) {
    std::lock_guard lock(g_mutex);
    uintptr_t id = g_nextHandle++;
    g_handles[id] = std::move(object);
    return reinterpret_cast<HINTERNET>(id);
}

// Sets the last error itself, with different codes for an unknown handle and one of the wrong
// kind, so callers just return on null. The lock covers only the lookup; the returned pointer
// keeps the object alive after it.
std::shared_ptr<InternetObject> Find(HINTERNET handle, InternetObject::Kind kind) {
    std::lock_guard lock(g_mutex);
    auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == g_handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (it->second->kind != kind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return it->second;
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// A length of -1 means the text runs to its terminating null. Any other length is an upper limit,
// and an earlier null still ends the text: "abc" with length 2 gives "ab". A null pointer gives an
// empty string.
std::string Text(LPCSTR text, DWORD length = static_cast<DWORD>(-1)) {
    if (text == nullptr) {
        return {};
    }
    return length == static_cast<DWORD>(-1) ? std::string(text) : std::string(text, strnlen(text, length));
}

// Without a colon, find returns npos and the whole line comes back as the name.
std::string HeaderName(const std::string& line) {
    return line.substr(0, line.find(':'));
}

// Tells ResolveNames which hosts are already IPv4 addresses and need no lookup.
bool IsDottedAddress(const std::string& host) {
    in_addr a{};
    return inet_pton(AF_INET, host.c_str(), &a) == 1;
}

// The header lines of a block separated by CR LF or LF; false when a line has no name.
bool SplitHeaders(const std::string& block, std::vector<std::string>* lines) {
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find('\n', start);
        std::string line = block.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Blank lines are skipped, so a block may end with one or more line ends: "A: 1\r\nB:
        // 2\r\n\r\n" gives two lines.
        if (!line.empty()) {
            size_t colon = line.find(':');
            if (colon == 0 || colon == std::string::npos) {
                return false;
            }
            lines->push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

DWORD AddHeaders(InternetObject& request, const std::string& block, DWORD modifiers) {
    std::vector<std::string> lines;
    // The whole block is split before the request is touched, so a malformed line anywhere in it
    // adds nothing.
    if (!SplitHeaders(block, &lines)) {
        return ERROR_HTTP_INVALID_HEADER;
    }
    for (const std::string& line : lines) {
        std::string name = HeaderName(line);
        auto same = [&](const std::string& h) {
            return strcasecmp(HeaderName(h).c_str(), name.c_str()) == 0;
        };
        auto existing = std::find_if(request.headers.begin(), request.headers.end(), same);
        if (modifiers & HTTP_ADDREQ_FLAG_REPLACE) {
            // Replacing removes every header of that name, then adds the new line only if it has a
            // value. "X-Id: 7" leaves exactly one X-Id, whether or not there was one before, while
            // "X-Id:" just deletes it.
            std::erase_if(request.headers, same);
            std::string value = line.substr(line.find(':') + 1);
            if (value.find_first_not_of(" \t") != std::string::npos) {
                request.headers.push_back(line);
            }
        } else if ((modifiers & HTTP_ADDREQ_FLAG_ADD_IF_NEW) && existing != request.headers.end()) {
            return 12155; // ERROR_HTTP_HEADER_ALREADY_EXISTS
        } else {
            request.headers.push_back(line);
        }
    }
    return 0;
}

// What one exchange with the server gave.
struct Exchange {
    CURLcode result = CURLE_OK;
    long status = 0;
    std::vector<std::string> headerLines; // the status line first
    std::string body;
    // Records that OnBody stopped the transfer, since libcurl itself would report only a failed
    // write.
    bool tooLarge = false;
    bool idle = false;
    // OpenSSL's verification code, by which MapError tells a date or host name problem from an
    // unknown authority.
    long verifyResult = 0;
    // Moved on by each header and body callback, and held at the present until the connection is
    // up; RunTransfer measures silence from here.
    Clock::time_point lastActivity = Clock::now();
};

// libcurl calls this once for each header line. Returning anything but the full byte count would
// abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    // One transfer can bring several replies, such as a 401 that libcurl then answers with the
    // user and password. Each status line discards the lines before it, so only the final reply's
    // headers remain.
    if (line.rfind("HTTP/", 0) == 0) {
        exchange->headerLines.clear();
    }
    if (!line.empty()) {
        exchange->headerLines.push_back(line);
    }
    exchange->lastActivity = Clock::now();
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    size_t n = size * count;
    // Covers bodies whose length the server did not announce, which the size option set on the
    // handle cannot refuse beforehand. Returning 0 for a non-empty piece makes libcurl end the
    // transfer.
    if (exchange->body.size() + n > platform::kMaxHttpBody) {
        exchange->tooLarge = true;
        return 0;
    }
    exchange->body.append(data, n);
    exchange->lastActivity = Clock::now();
    return n;
}

// A request to send: the address as the session resolves it, with what to send.
struct Outgoing {
    platform::UrlParts url;
    std::string verb;
    std::string body;
    // Kept apart from body because an empty body may still have to be sent, as for a POST with no
    // data.
    bool sendBody = false;
    // The user, password and the authorization and cookie headers go only to the scheme, host and
    // port the caller named: a redirect elsewhere must not hand them to whoever it names.
    bool withCredentials = true;
};

bool SameOrigin(const platform::UrlParts& a, const platform::UrlParts& b) {
    return a.scheme == b.scheme && strcasecmp(a.host.c_str(), b.host.c_str()) == 0 && a.port == b.port;
}

bool IsCredentialHeader(const std::string& line) {
    const std::string name = HeaderName(line);
    return strcasecmp(name.c_str(), "Authorization") == 0 || strcasecmp(name.c_str(), "Cookie") == 0;
}

std::string Authority(const platform::UrlParts& url) {
    return url.scheme + "://" + url.host + ":" + std::to_string(url.port);
}

DWORD MapError(const Exchange& e) {
    // The two flags come before libcurl's code because they record why this side ended the
    // transfer, which the code alone does not tell.
    if (e.tooLarge || e.result == CURLE_FILESIZE_EXCEEDED) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    if (e.idle) {
        return ERROR_INTERNET_TIMEOUT;
    }
    switch (e.result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK:
        return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_PEER_FAILED_VERIFICATION:
        switch (e.verifyResult) {
        case 9:  // not yet valid
        case 10: // expired
            return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
        case 62: // host name mismatch
            return ERROR_INTERNET_SEC_CERT_CN_INVALID;
        default:
            return ERROR_INTERNET_INVALID_CA;
        }
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_PARTIAL_FILE:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_URL_MALFORMAT:
        return ERROR_INTERNET_INVALID_URL;
    // Also reached with CURLE_OK when Send finds a transfer that ended without any status.
    default:
        return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

// libcurl copies each string into the list but keeps only the pointer to the list itself, so a
// CurlList must outlive the transfer it is set on.
struct CurlList {
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

// Called once the connection's store holds the system's authorities: the extra one joins them.
CURLcode AddExtraAuthority(CURL*, void* sslContext, void* caFile) {
    // The store belongs to the SSL context and is only borrowed here, so it must not be freed.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    return platform::AddAuthorities(store, *static_cast<const std::string*>(caFile))
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

// What every exchange asks of libcurl: where, over which protocols, into which record, how large a
// body may grow, how long a connection may take, and that the server's certificate is checked.
void SetTransferBasics(CURL* curl, const std::string& url, const InternetObject& request,
                       Exchange* exchange) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would be unsuitable with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Redirects are left to Send and Redirect, which decide at each hop whether credentials and
    // body may go along.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, exchange);
    // Refuses a reply whose announced length is over the limit; OnBody counts what actually
    // arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(platform::kMaxHttpBody));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeouts.connect));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate match the host name; it works alongside the peer
    // check, which covers only the chain.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
}

// Returns a copy made under the lock, so a transfer keeps one path even if SetTrustedCaFile is
// called while it runs.
std::string TrustedCaFile() {
    std::lock_guard lock(g_mutex);
    return g_caFile;
}

// The file is read when the connection's store is built, so it must outlive the transfer.
void TrustExtraAuthority(CURL* curl, const std::string& caFile) {
    // With no extra file, the system's authorities alone decide.
    if (caFile.empty()) {
        return;
    }
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, AddExtraAuthority);
    // Passes the address of the caller's string, not a copy, so a temporary must not be given
    // here.
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &caFile);
    // The store is this transfer's own, never a cached one that other transfers would share.
    curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
}

// Agent, referrer, the connection's user and password where they may go, and the HTTP version.
void SetRequestIdentity(CURL* curl, const InternetObject& request, const Outgoing& out) {
    if (!request.agent.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.c_str());
    }
    if (!request.referrer.empty()) {
        curl_easy_setopt(curl, CURLOPT_REFERER, request.referrer.c_str());
    }
    if (out.withCredentials && !request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
        // With any scheme allowed, libcurl first asks without the password and then uses the
        // strongest scheme the server offers. A request with a user may therefore take more than
        // one round trip.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
    }
    // Only the exact text "HTTP/1.0" selects the old version. Anything else, including an empty
    // version, gives 1.1, so HTTP/2 is never negotiated.
    if (request.version == "HTTP/1.0") {
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    }
}

// Names are resolved by the layer's resolver, never by libcurl's own: the server's name unless
// an HTTP proxy resolves it, and the proxy's name. Each answer joins the resolve list; a name that
// does not resolve gives the error libcurl would have reported for it.
CURLcode ResolveNames(const Outgoing& out, const std::string& proxy, CurlList* resolve) {
    std::vector<const platform::UrlParts*> named;
    platform::UrlParts proxyUrl;
    bool viaProxy = !proxy.empty() && platform::ParseUrl(proxy, &proxyUrl);
    // An HTTP proxy receives the server's name and looks it up itself. SOCKS4 carries a numeric
    // address, so there the server's name has to be resolved here as well as the proxy's.
    if (!viaProxy || proxyUrl.scheme == "socks4") {
        named.push_back(&out.url);
    }
    if (viaProxy) {
        named.push_back(&proxyUrl);
    }
    for (const platform::UrlParts* host : named) {
        if (IsDottedAddress(host->host)) {
            continue;
        }
        uint32_t address = 0;
        if (!platform::ResolveHostIpv4(host->host, &address)) {
            // The list holds pointers, so comparing with the local proxyUrl tells which of the two
            // names failed.
            return host == &proxyUrl ? CURLE_COULDNT_RESOLVE_PROXY : CURLE_COULDNT_RESOLVE_HOST;
        }
        char text[INET_ADDRSTRLEN];
        // inet_ntop reads the address in network byte order, so ResolveHostIpv4 has to deliver it
        // that way.
        inet_ntop(AF_INET, &address, text, sizeof text);
        // The entry reads host:port:address. Its port must equal the one in the URL, or libcurl
        // would ignore the entry and look the name up itself.
        resolve->Add(host->host + ":" + std::to_string(host->port) + ":" + text);
    }
    return CURLE_OK;
}

// The caller's headers (less the credential ones where they may not go), and blanks that keep
// libcurl's own additions out.
void CollectHeaders(const InternetObject& request, const Outgoing& out, CurlList* headers) {
    bool hasContentType = false;
    for (const std::string& line : request.headers) {
        // Headers the caller set by hand obey the same origin rule as the user and password in
        // SetRequestIdentity.
        if (!out.withCredentials && IsCredentialHeader(line)) {
            continue;
        }
        headers->Add(line);
        hasContentType |= strcasecmp(HeaderName(line).c_str(), "Content-Type") == 0;
    }
    // The Windows functions send neither a 100-continue wait nor a content type of their own.
    headers->Add("Expect:");
    if (!hasContentType) {
        headers->Add("Content-Type:");
    }
    if (!request.accept.empty()) {
        headers->Add("Accept: " + request.accept);
    }
}

void SetVerbAndBody(CURL* curl, const Outgoing& out) {
    if (out.verb == "HEAD") {
        // Tells libcurl to expect no body; with HEAD merely named as the verb it would wait for
        // the bytes that Content-Length announces.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (out.verb != "GET" || out.sendBody) {
        // A plain GET is libcurl's default and needs no option. A GET with a body must name its
        // verb, because setting post fields would otherwise turn it into a POST.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, out.verb.c_str());
    }
    if (out.sendBody) {
        // The explicit size lets the body contain null bytes. libcurl keeps only the pointer to
        // the data, so out must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(out.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, out.body.data());
    }
}

// Drives the transfer until it ends, the caller's stop flag is raised, or the server has been
// quiet past the idle limit once connected; the exchange records which.
void RunTransfer(CURLM* multi, CURL* curl, DWORD idleLimit, Exchange* exchange) {
    int running = 1;
    while (running) {
        // Leaving as soon as nothing is running avoids one more poll after the last byte.
        if (curl_multi_perform(multi, &running) != CURLM_OK || !running) {
            break;
        }
        // Returns early when a socket becomes ready, so the slice limits only the quiet stretches.
        curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
        if (t_stopFlag && t_stopFlag->load()) {
            exchange->result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_off_t connected = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
        // The connect time stays 0 until the connection is made. Until then the activity clock is
        // held at the present, so only the connect time-out applies. Afterwards silence counts:
        // with the default 30000, a server whose last bytes came 10 seconds in is given up just
        // after 40 seconds.
        if (connected == 0) {
            exchange->lastActivity = Clock::now();
        } else if (Clock::now() - exchange->lastActivity > std::chrono::milliseconds(idleLimit)) {
            exchange->idle = true;
            break;
        }
    }
}

void TakeTransferResult(CURLM* multi, CURL* curl, Exchange* exchange) {
    int left = 0;
    for (CURLMsg* msg; (msg = curl_multi_info_read(multi, &left)) != nullptr;) {
        // A transfer ended by the stop flag has no done message, so the result that RunTransfer
        // recorded stands.
        if (msg->msg == CURLMSG_DONE) {
            exchange->result = msg->data.result;
        }
    }
    if (exchange->idle) {
        exchange->result = CURLE_OPERATION_TIMEDOUT;
    }
    // The status can be non-zero although the transfer failed, when the reply broke off after its
    // status line. Send relies on that to tell a partial reply from none. Both values must be read
    // before the handle is cleaned up.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange->status);
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &exchange->verifyResult);
}

// Runs one exchange without following redirects. The wait is ours rather than libcurl's so that a
// server that goes quiet is caught within the receive time-out, to the millisecond.
Exchange Transfer(const InternetObject& request, const Outgoing& out) {
    static std::once_flag init;
    // The global set-up must be complete before the first handle is made; call_once holds back
    // other threads that arrive during it.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Exchange exchange;
    // A new handle for each exchange means that no connection, cookie or option of an earlier hop
    // carries over.
    CURL* curl = curl_easy_init();
    std::string url = Authority(out.url) + out.url.object;
    SetTransferBasics(curl, url, request, &exchange);
    // Has to be a local of this function: the handle keeps its address until the transfer is over.
    std::string caFile = TrustedCaFile();
    TrustExtraAuthority(curl, caFile);
    SetRequestIdentity(curl, request, out);

    // An empty proxy text also keeps libcurl from taking one from the environment.
    std::string proxy = platform::ProxyFor(request.proxy, out.url.scheme, out.url.host);
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    CurlList resolve;
    exchange.result = ResolveNames(out, proxy, &resolve);
    // Nothing has been sent yet, so the status stays 0 and Send turns the result into an error
    // code.
    if (exchange.result != CURLE_OK) {
        curl_easy_cleanup(curl);
        return exchange;
    }
    curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve.list);

    CurlList headers;
    CollectHeaders(request, out, &headers);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    SetVerbAndBody(curl, out);

    // The multi interface returns control between steps, which is what lets RunTransfer look at
    // the stop flag and the clock.
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, curl);
    RunTransfer(multi, curl, request.timeouts.receive, &exchange);
    TakeTransferResult(multi, curl, &exchange);
    // The easy handle leaves the multi handle before either is cleaned up, the order libcurl
    // requires. The two lists and caFile are still alive here, since locals are destroyed only on
    // return.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(curl);
    return exchange;
}

// The value of the index-th header of that name (trimmed); false when there are fewer.
bool FindHeader(const std::vector<std::string>& lines, const std::string& name, DWORD index,
                std::string* value) {
    DWORD seen = 0;
    // Index 0 is the status line, so the search begins after it; with no lines at all the loop
    // does not run.
    for (size_t i = 1; i < lines.size(); ++i) {
        // The counter advances only when the name matches. With two Set-Cookie lines, index 0
        // gives the first, index 1 the second and index 2 gives false.
        if (strcasecmp(HeaderName(lines[i]).c_str(), name.c_str()) == 0 && seen++ == index) {
            std::string text = lines[i].substr(lines[i].find(':') + 1);
            size_t first = text.find_first_not_of(" \t");
            *value = first == std::string::npos
                         ? std::string()
                         : text.substr(first, text.find_last_not_of(" \t") - first + 1);
            return true;
        }
    }
    return false;
}

// Other 3xx replies, such as 304, go back to the caller as ordinary replies.
bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Points the outgoing request at the place a redirect names, or gives the error that refuses it. A
// secure exchange is never redirected to a plain address, and neither credentials nor a body leave
// the origin.
DWORD Redirect(DWORD flags, long status, const std::string& location, const platform::UrlParts& origin,
               Outgoing* out) {
    platform::UrlParts next;
    if (location[0] == '/') {
        next = out->url;
        next.object = location;
    } else if (!platform::ParseUrl(location, &next) || (next.scheme != "http" && next.scheme != "https")) {
        return ERROR_HTTP_REDIRECT_FAILED;
    }
    // Judged against the hop just made, not the first address;
    // INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP lifts the refusal.
    if (out->url.scheme == "https" && next.scheme == "http" &&
        (flags & INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP) == 0) {
        return ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
    }
    // A 303 drops the body whatever the verb, a 301 or 302 only for a POST. So a POST answered
    // with 302 goes on as a GET, while a PUT answered with 302 is repeated as a PUT with its body.
    const bool dropsBody = status == 303 || ((status == 301 || status == 302) && out->verb == "POST");
    // A 307 or 308 sends the body again, and a body may hold the caller's secrets (a client's
    // secret, a password): it goes nowhere but the origin the caller named.
    if (!dropsBody && out->sendBody && !out->body.empty() && !SameOrigin(next, origin)) {
        return ERROR_HTTP_REDIRECT_FAILED;
    }
    // All refusals lie above this point, so a refused redirect leaves the outgoing request as it
    // was.
    out->url = next;
    // Worked out afresh against the first address at each hop, so a chain that leaves the origin
    // and comes back gets its credentials again.
    out->withCredentials = SameOrigin(out->url, origin);
    if (dropsBody) {
        out->verb = "GET";
        out->sendBody = false;
        out->body.clear();
    }
    return 0;
}

// The reply is read from the handle from now on; an error the transfer met after the status line
// waits for the first read.
void KeepReply(InternetObject& request, Exchange& exchange) {
    request.sent = true;
    request.status = exchange.status;
    // Moves the header lines, and below the body, out of the exchange, so the exchange must not be
    // used for them afterwards.
    request.replyHeaders = std::move(exchange.headerLines);
    request.statusLine = request.replyHeaders.empty() ? std::string() : request.replyHeaders.front();
    request.body = std::move(exchange.body);
    request.readPosition = 0;
    request.pendingError = exchange.result == CURLE_OK ? 0 : MapError(exchange);
}

std::string RequestUrl(const InternetObject& request) {
    return request.scheme + "://" + request.server + ":" + std::to_string(request.port) +
           (request.object.empty() || request.object[0] != '/' ? "/" : "") + request.object;
}

// Sends the request, following redirects unless the flags forbid it, and keeps the reply.
DWORD Send(InternetObject& request, const std::string& body, bool sendBody) {
    Outgoing out;
    // Parsing the assembled text also validates what the caller supplied: an empty server name,
    // one containing blanks, or port 0 is refused before any traffic.
    if (!platform::ParseUrl(RequestUrl(request), &out.url)) {
        return ERROR_INTERNET_INVALID_URL;
    }
    out.verb = request.verb;
    out.body = body;
    out.sendBody = sendBody;
    // Stays fixed while out.url moves from hop to hop, so Redirect always compares with the
    // address the caller named.
    const platform::UrlParts origin = out.url;
    for (int redirects = 0;; ++redirects) {
        Exchange exchange = Transfer(request, out);
        // No status means that no reply came, so the error is returned at once. With a status,
        // even a broken transfer continues below and may be kept as a reply.
        if (exchange.status == 0) {
            return MapError(exchange);
        }
        std::string location;
        FindHeader(exchange.headerLines, "Location", 0, &location);
        // A redirect status without a Location is kept as an ordinary reply, and so is any
        // redirect when the caller has switched following off.
        if (!IsRedirectStatus(exchange.status) || location.empty() ||
            (request.flags & INTERNET_FLAG_NO_AUTO_REDIRECT) != 0) {
            KeepReply(request, exchange);
            return 0;
        }
        if (redirects == kMaxRedirects) {
            return ERROR_HTTP_REDIRECT_FAILED;
        }
        if (DWORD refused = Redirect(request.flags, exchange.status, location, origin, &out)) {
            return refused;
        }
    }
}

std::shared_ptr<InternetObject> NewRequest(const InternetObject& parent, const std::string& scheme) {
    // Copies everything the parent holds, including agent, proxy and time-outs. Options set on the
    // parent later do not reach this request.
    auto request = std::make_shared<InternetObject>(parent);
    request->kind = InternetObject::Request;
    request->scheme = scheme;
    request->headers.clear();
    return request;
}

// On success the length excludes the terminating null, on failure it includes it. For "200", a
// buffer of 3 fails and reports 4, while a buffer of 4 succeeds and reports 3. A null buffer is
// thus a way to ask for the size.
BOOL CopyText(const std::string& text, LPVOID buffer, LPDWORD length) {
    if (buffer == nullptr || *length < text.size() + 1) {
        *length = static_cast<DWORD>(text.size() + 1);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *length = static_cast<DWORD>(text.size());
    return TRUE;
}

// The text of the asked information into value, or the error that refuses the question. A custom
// query names its header in the caller's buffer.
DWORD QueryInfoText(const InternetObject& request, DWORD infoLevel, LPCVOID buffer, DWORD bufferLength,
                    DWORD which, std::string* value) {
    // Stays true for the status queries, which search no header and so cannot miss.
    bool found = true;
    auto header = [&](const std::string& name) {
        found = FindHeader(request.replyHeaders, name, which, value);
    };
    // The low 16 bits name the information; flags such as HTTP_QUERY_FLAG_NUMBER sit above them
    // and are handled by HttpQueryInfo.
    switch (infoLevel & 0xFFFF) {
    case HTTP_QUERY_STATUS_CODE:
        *value = std::to_string(request.status);
        break;
    case HTTP_QUERY_STATUS_TEXT: {
        // Finds the second space. In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the
        // text from 13 is "Not Found". A line without a reason phrase gives an empty text.
        size_t space = request.statusLine.find(' ', request.statusLine.find(' ') + 1);
        *value = space == std::string::npos ? std::string() : request.statusLine.substr(space + 1);
        break;
    }
    case HTTP_QUERY_CONTENT_TYPE:
        header("Content-Type");
        break;
    case HTTP_QUERY_CONTENT_LENGTH:
        header("Content-Length");
        break;
    case HTTP_QUERY_LOCATION:
        header("Location");
        break;
    case HTTP_QUERY_CUSTOM:
        if (buffer == nullptr) {
            return ERROR_INVALID_PARAMETER;
        }
        // The buffer carries the name in and the value out. The name is copied here, before
        // HttpQueryInfo writes the answer over it.
        header(Text(static_cast<LPCSTR>(buffer), bufferLength));
        break;
    default:
        return ERROR_HTTP_HEADER_NOT_FOUND;
    }
    return found ? 0 : ERROR_HTTP_HEADER_NOT_FOUND;
}

// Writes the value as a binary DWORD instead of text, so the buffer needs four bytes however many
// digits there are. Text that does not start with a number gives 0.
BOOL CopyNumber(const std::string& text, LPVOID buffer, LPDWORD length) {
    if (buffer == nullptr || *length < sizeof(DWORD)) {
        *length = sizeof(DWORD);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    DWORD number = static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 10));
    std::memcpy(buffer, &number, sizeof number);
    *length = sizeof(DWORD);
    return TRUE;
}

} // namespace

HINTERNET InternetOpen(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass, DWORD) {
    auto session = std::make_shared<InternetObject>();
    session->agent = Text(agent);
    switch (accessType) {
    case INTERNET_OPEN_TYPE_PRECONFIG:
    case INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY:
        // The system's settings are read once, here, and copied into each child, so a later change
        // reaches only sessions opened after it.
        session->proxy = platform::SystemProxyConfig();
        break;
    case INTERNET_OPEN_TYPE_DIRECT:
        break;
    case INTERNET_OPEN_TYPE_PROXY:
        if (proxy == nullptr || *proxy == '\0') {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        session->proxy.servers = proxy;
        session->proxy.bypass = Text(proxyBypass);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Register(std::move(session));
}

// Contacts nobody: it only records the server, port and credentials for the requests opened from
// it. A wrong server name therefore shows up at the send, not here.
HINTERNET InternetConnect(HINTERNET sessionHandle, LPCSTR serverName, INTERNET_PORT serverPort,
                          LPCSTR userName, LPCSTR password, DWORD service, DWORD flags, DWORD_PTR) {
    std::shared_ptr<InternetObject> session = Find(sessionHandle, InternetObject::Session);
    if (session == nullptr) {
        return nullptr;
    }
    if (serverName == nullptr || *serverName == '\0' || service != INTERNET_SERVICE_HTTP) {
        SetLastError(serverName == nullptr || *serverName == '\0' ? ERROR_INVALID_PARAMETER
                                                                  : ERROR_INTERNET_INVALID_OPTION);
        return nullptr;
    }
    // Starts from a copy of the session, which brings along its agent, proxy and time-outs.
    auto connection = std::make_shared<InternetObject>(*session);
    connection->kind = InternetObject::Connection;
    connection->server = serverName;
    connection->port = serverPort;
    connection->user = Text(userName);
    connection->password = Text(password);
    connection->flags = flags;
    return Register(std::move(connection));
}

HINTERNET HttpOpenRequest(HINTERNET connectionHandle, LPCSTR verb, LPCSTR objectName, LPCSTR version,
                          LPCSTR referrer, LPCSTR* acceptTypes, DWORD flags, DWORD_PTR) {
    std::shared_ptr<InternetObject> connection = Find(connectionHandle, InternetObject::Connection);
    if (connection == nullptr) {
        return nullptr;
    }
    std::string scheme = (flags & INTERNET_FLAG_SECURE) ? "https" : "http";
    auto request = NewRequest(*connection, scheme);
    // The caller may leave the port open at InternetConnect; only here does the secure flag settle
    // whether that means 80 or 443.
    if (request->port == INTERNET_INVALID_PORT_NUMBER) {
        request->port = static_cast<INTERNET_PORT>(platform::DefaultPort(scheme));
    }
    request->verb = verb == nullptr || *verb == '\0' ? "GET" : verb;
    request->object = Text(objectName);
    request->version = Text(version);
    request->referrer = Text(referrer);
    for (LPCSTR* type = acceptTypes; type != nullptr && *type != nullptr; ++type) {
        request->accept += (request->accept.empty() ? "" : ", ") + std::string(*type);
    }
    request->flags = flags;
    return Register(std::move(request));
}

// Opens and sends in one step. The handle is registered only after a reply has come, so a failure
// leaves nothing to close. A reply such as 404 still counts as success, and the caller has to ask
// HttpQueryInfo for the status.
HINTERNET InternetOpenUrl(HINTERNET sessionHandle, LPCSTR url, LPCSTR headers, DWORD headersLength,
                          DWORD flags, DWORD_PTR) {
    std::shared_ptr<InternetObject> session = Find(sessionHandle, InternetObject::Session);
    if (session == nullptr) {
        return nullptr;
    }
    platform::UrlParts parts;
    if (url == nullptr || !platform::ParseUrl(url, &parts)) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    if (parts.scheme != "http" && parts.scheme != "https") {
        SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return nullptr;
    }
    auto request = NewRequest(*session, parts.scheme);
    request->server = parts.host;
    request->port = static_cast<INTERNET_PORT>(parts.port);
    request->user = parts.user;
    request->password = parts.password;
    request->verb = "GET";
    request->object = parts.object;
    request->flags = flags;
    DWORD error = AddHeaders(*request, Text(headers, headersLength), HTTP_ADDREQ_FLAG_ADD);
    if (error == 0) {
        error = Send(*request, {}, false);
    }
    if (error != 0) {
        SetLastError(error);
        return nullptr;
    }
    return Register(std::move(request));
}

// Headers added here stay with the request for each later send, unlike those passed to
// HttpSendRequest.
BOOL HttpAddRequestHeaders(HINTERNET requestHandle, LPCSTR headers, DWORD headersLength, DWORD modifiers) {
    std::shared_ptr<InternetObject> request = Find(requestHandle, InternetObject::Request);
    if (request == nullptr) {
        return FALSE;
    }
    if (headers == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    DWORD error = AddHeaders(*request, Text(headers, headersLength), modifiers);
    return error == 0 ? TRUE : Fail(error);
}

BOOL HttpSendRequest(HINTERNET requestHandle, LPCSTR headers, DWORD headersLength, LPVOID optional,
                     DWORD optionalLength) {
    std::shared_ptr<InternetObject> request = Find(requestHandle, InternetObject::Request);
    if (request == nullptr) {
        return FALSE;
    }
    // Works on a copy, so a failed send leaves the request with its earlier headers and any
    // earlier reply.
    InternetObject attempt = *request;
    DWORD error = AddHeaders(attempt, Text(headers, headersLength), HTTP_ADDREQ_FLAG_ADD);
    if (error != 0) {
        return Fail(error);
    }
    // Built with an explicit length, so the data may hold null bytes; the caller's buffer is no
    // longer needed after this line.
    std::string body =
        optional != nullptr ? std::string(static_cast<const char*>(optional), optionalLength) : "";
    // A POST always says how long its body is, even when it is empty.
    error = Send(attempt, body, optional != nullptr || attempt.verb == "POST");
    if (error != 0) {
        return Fail(error);
    }
    // Puts back the lasting headers, so those passed to this call are not repeated when the handle
    // is sent again.
    attempt.headers = request->headers;
    *request = std::move(attempt);
    return TRUE;
}

BOOL HttpQueryInfo(HINTERNET requestHandle, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength,
                   LPDWORD index) {
    std::shared_ptr<InternetObject> request = Find(requestHandle, InternetObject::Request);
    if (request == nullptr) {
        return FALSE;
    }
    if (bufferLength == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!request->sent) {
        return Fail(12019); // ERROR_INTERNET_INCORRECT_HANDLE_STATE
    }
    std::string value;
    if (DWORD error = QueryInfoText(*request, infoLevel, buffer, *bufferLength, index != nullptr ? *index : 0,
                                    &value)) {
        return Fail(error);
    }
    // The number flag changes only the form of the answer; the same text was looked up either way.
    const BOOL copied = (infoLevel & HTTP_QUERY_FLAG_NUMBER) ? CopyNumber(value, buffer, bufferLength)
                                                             : CopyText(value, buffer, bufferLength);
    if (!copied) {
        return FALSE;
    }
    // Advances only after a successful copy. A caller can loop until the header is not found, and
    // one whose buffer was too small can ask again for the same header.
    if (index != nullptr) {
        ++*index;
    }
    return TRUE;
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
    std::shared_ptr<InternetObject> request = Find(file, InternetObject::Request);
    if (request == nullptr) {
        return FALSE;
    }
    if (bytesRead == nullptr || (buffer == nullptr && bytesToRead > 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *bytesRead = 0;
    if (!request->sent) {
        return Fail(12019); // ERROR_INTERNET_INCORRECT_HANDLE_STATE
    }
    size_t left = request->body.size() - request->readPosition;
    // Comes up only when no bytes are left, so a broken reply first yields what arrived and then
    // fails. Without this, the caller would take a cut-off body for a complete one.
    if (left == 0 && request->pendingError != 0 && bytesToRead > 0) {
        return Fail(request->pendingError);
    }
    // At the end of an intact body this is 0, and the call succeeds with zero bytes read, which is
    // how callers recognise the end.
    size_t n = std::min<size_t>(left, bytesToRead);
    std::memcpy(buffer, request->body.data() + request->readPosition, n);
    request->readPosition += n;
    *bytesRead = static_cast<DWORD>(n);
    return TRUE;
}

// Answers at once with everything still unread, because the whole body was buffered during the
// send.
BOOL InternetQueryDataAvailable(HINTERNET file, LPDWORD bytesAvailable, DWORD, DWORD_PTR) {
    std::shared_ptr<InternetObject> request = Find(file, InternetObject::Request);
    if (request == nullptr) {
        return FALSE;
    }
    if (bytesAvailable == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *bytesAvailable = static_cast<DWORD>(request->body.size() - request->readPosition);
    return TRUE;
}

// Accepts a handle of any kind, so it searches the table itself instead of calling Find. A
// time-out set on a session or connection applies only to handles opened from it afterwards.
BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength) {
    std::shared_ptr<InternetObject> object;
    {
        // The inner scope releases the lock before it is taken again below; the mutex is not
        // recursive, and holding it twice would hang the thread.
        std::lock_guard lock(g_mutex);
        auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
        if (it != g_handles.end()) {
            object = it->second;
        }
    }
    if (object == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // The option is checked before the buffer, so an unknown option is reported as such even when
    // the buffer is also wrong.
    if (option != INTERNET_OPTION_CONNECT_TIMEOUT && option != INTERNET_OPTION_CONNECT_RETRIES &&
        option != INTERNET_OPTION_SEND_TIMEOUT && option != INTERNET_OPTION_RECEIVE_TIMEOUT &&
        option != INTERNET_OPTION_DATA_SEND_TIMEOUT && option != INTERNET_OPTION_DATA_RECEIVE_TIMEOUT) {
        return Fail(ERROR_INTERNET_INVALID_OPTION);
    }
    if (buffer == nullptr || bufferLength < sizeof(DWORD)) {
        return Fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
    }
    DWORD value;
    // Copied by bytes because the caller's pointer need not be aligned for a DWORD.
    std::memcpy(&value, buffer, sizeof value);
    std::lock_guard lock(g_mutex);
    switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
        object->timeouts.connect = value;
        break;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
        object->timeouts.send = value;
        break;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
        object->timeouts.receive = value;
        break;
    default:
        break; // retries: every address the resolver gives is tried once
    }
    return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
    std::lock_guard lock(g_mutex);
    // Drops only the table's reference; a call already working on the object keeps it alive until
    // it returns.
    if (g_handles.erase(reinterpret_cast<uintptr_t>(handle)) == 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    return TRUE;
}

BOOL InternetGetConnectedState(LPDWORD flags, DWORD) {
    bool connected = platform::Network().IsConnected();
    if (flags != nullptr) {
        *flags = connected ? INTERNET_CONNECTION_LAN : 0;
        // Looks at the system's proxy settings, not those of a session opened with its own proxy.
        if (connected && !platform::SystemProxyConfig().servers.empty()) {
            *flags |= INTERNET_CONNECTION_PROXY;
        }
    }
    return connected ? TRUE : FALSE;
}

namespace platform {

// Applies to transfers on the calling thread, and null switches it off. Only the pointer is kept,
// so the flag must stay alive until it is replaced or cleared.
void SetTransferStopFlag(const std::atomic<bool>* flag) {
    t_stopFlag = flag;
}

// Takes effect from the next exchange, even the next hop of a redirect under way, because Transfer
// reads the path each time. An empty path leaves only the system's authorities.
void SetTrustedCaFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_caFile = path;
}

std::string TrustedCaFile() {
    std::lock_guard lock(g_mutex);
    return g_caFile;
}

} // namespace platform
