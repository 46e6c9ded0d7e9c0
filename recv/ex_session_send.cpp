// Sending: packets are framed, compressed when it pays, wrapped for the HTTP proxies, queued and
// written as the socket takes them.
#include "recv/ex_session.h"

#include "platform/base/win_time.h"
#include "recv/http_requests.h"
#include "recv/packet_codec.h"

namespace {

constexpr DWORD kSendRecordSize = 36;
constexpr size_t kWriteChunk = 30720;
constexpr DWORD kLongestWouldBlockMs = 20000;
constexpr DWORD kLongestKeepAliveSilenceMs = 240000;
const BYTE kKeepAliveBody[4] = {0x05, 0x09, 0, 0};
const BYTE kZeroBody[4] = {0, 0, 0, 0};

bool compressionAllowed(DWORD connectFlags, DWORD mode, size_t length) {
    return mode != CExSession::kSendUncompressed && !(connectFlags & kConnectNeverCompress) &&
           length > kLongestUncompressedBody;
}

} // namespace

int CExSession::SendData(const void* pData, int nLength, DWORD dwFlags) {
    // A session whose sending failed only waits to be closed.
    if (m_closingPending)
        return 0;
    if (!pData && nLength == -1)
        return keepAlive();
    return sendBody(static_cast<const BYTE*>(pData), nLength, dwFlags, false);
}

int CExSession::keepAlive() {
    if (!m_sendQueue.empty())
        return 1;
    if (!m_checkKeepAlive)
        return sendBody(kZeroBody, sizeof kZeroBody, 0, false) ? 1 : 0;
    const DWORD now = GetTickCount();
    if (m_lastKeepAliveAnswer == 0)
        m_lastKeepAliveAnswer = now;
    // The server has stopped answering: the caller treats the connection as dead.
    if (now - m_lastKeepAliveAnswer > kLongestKeepAliveSilenceMs)
        return 0;
    return sendBody(kKeepAliveBody, sizeof kKeepAliveBody, 0, false) ? 1 : 0;
}

int CExSession::sendBody(const BYTE* data, int length, DWORD mode, bool secret) {
    if (m_proxy && (m_proxy->kind == kProxyHttpTunnel || m_proxy->kind == kProxyHttpGet ||
                    m_proxy->kind == kProxyHttpGetPlain)) {
        if (!data || length < 1)
            return 0;
        if (m_proxy->kind == kProxyHttpTunnel)
            return queue(BuildPostRequest(m_tag, data, static_cast<size_t>(length)), false, secret);
        std::vector<BYTE> body(data, data + length);
        if (compressionAllowed(m_dwConnectFlags, 0, body.size()) && !(m_dwConnectFlags & kConnectTextMode))
            if (auto packed = CompressPacketBody(body.data(), body.size()))
                body = std::move(*packed);
        if (m_proxy->basicCredentials.empty())
            m_proxy->basicCredentials = BasicCredentials(m_proxy->user, m_proxy->password);
        const GetRequestTarget target{m_host,
                                      m_nPort,
                                      m_proxy->address,
                                      static_cast<UINT>(m_proxy->port),
                                      m_proxy->kind == kProxyHttpGetPlain,
                                      m_proxy->basicCredentials};
        auto request = BuildGetRequest(target, body.data(), body.size());
        if (!request)
            return 0;
        return queue(std::vector<BYTE>(request->begin(), request->end()), false, secret);
    }
    if (!m_pOwner || !data || length < 1)
        return 0;
    const bool raw = m_proxy || mode == kSendUnframed ||
                     (m_dwConnectFlags & (kConnectRawReceive | kConnectTest | kConnectBareSessionMessage));
    if (raw)
        return queue(std::vector<BYTE>(data, data + length), false, secret);
    std::vector<BYTE> body(data, data + length);
    if (compressionAllowed(m_dwConnectFlags, mode, body.size()))
        if (auto packed = CompressPacketBody(body.data(), body.size()))
            body = std::move(*packed);
    return queue(FramePacket(m_tag, body.data(), body.size()), true, secret);
}

int CExSession::queue(std::vector<BYTE> bytes, bool framed, bool secret) {
    m_sendQueue.push_back(SendEntry{std::move(bytes), 0, secret});
    notifySend(kCommDataStarted, m_sendQueue.back());
    if (framed && m_sending)
        return 1;
    const int queued = static_cast<int>(m_sendQueue.size());
    OnSendData();
    return m_closingPending ? 0 : queued;
}

void CExSession::notifySend(DWORD state, const SendEntry& entry) {
    CommNotifyRecord record{};
    record.dwSize = kSendRecordSize;
    record.dwHandle = Handle();
    record.dwType = kCommNotifySent;
    record.dwServerKind = NotifiedServerKind(m_dwServerKind);
    record.dwDataKind = state;
    // The monitor tells packets forwarded in HTTP GET requests by the proxy kind.
    record.dwSubKind = m_proxy ? static_cast<DWORD>(m_proxy->kind) : 0;
    record.dwDataLength = static_cast<DWORD>(entry.bytes.size());
    record.dwSecondLength =
        static_cast<DWORD>(state == kCommDataStarted ? entry.bytes.size() : entry.written);
    record.pData = entry.bytes.data();
    NotifyProgress(record);
}

void CExSession::OnSendData() {
    // A host handler called from here may queue more; the running loop takes it.
    if (m_writing)
        return;
    m_writing = true;
    writeQueue();
    m_writing = false;
}

void CExSession::writeQueue() {
    // Writes until the queue is empty or the socket is full: a full socket answers would-block,
    // which starts the stall timer and brings the next write readiness.
    for (;;) {
        if (m_sendQueue.empty()) {
            m_sending = false;
            return;
        }
        m_sending = true;
        SendEntry& entry = m_sendQueue.front();
        const size_t chunk = std::min(kWriteChunk, entry.bytes.size() - entry.written);
        const int written =
            m_socket && m_socket->m_hSocket != INVALID_SOCKET
                ? m_socket->CAsyncSocket::Send(entry.bytes.data() + entry.written, static_cast<int>(chunk))
                : SOCKET_ERROR;
        if (written < 1)
            break;
        m_wouldBlock = false;
        entry.written += static_cast<size_t>(written);
        if (entry.written < entry.bytes.size()) {
            notifySend(kCommDataPartial, entry);
            continue;
        }
        m_trace.Write('S', entry.bytes.data(), entry.bytes.size(),
                      entry.secret || IsSecretTrafficWindow(m_hNotifyWnd));
        notifySend(kCommDataWholePacket, entry);
        m_sendQueue.pop_front();
    }
    m_sending = false;
    bool failed;
    if (m_wouldBlock) {
        failed = GetTickCount() - m_wouldBlockSince > kLongestWouldBlockMs;
        if (failed)
            m_wouldBlock = false;
    } else if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK) {
        m_wouldBlock = true;
        m_wouldBlockSince = GetTickCount();
        failed = false;
    } else {
        failed = true;
    }
    if (failed)
        failSending();
}

void CExSession::failSending() {
    m_sendQueue.clear();
    // Closed as soon as no notification is running, so the host sees the session go instead of a
    // connection that accepts sends and never delivers them.
    m_closingPending = true;
    closeIfPending();
}
