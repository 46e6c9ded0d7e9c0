// Receiving: the byte stream is cut back into packets (or HTTP responses, or taken raw) and each
// result is handed to the host's window.
#include "recv/ex_session.h"

#include "common/config/user_path.h"
#include "platform/base/threads.h"
#include "platform/base/win_time.h"
#include "recv/notify_types.h"
#include "recv/packet_codec.h"
#include "recv/proxy_handshake.h"
#include "recv/receive_log.h"
#include "recv/status_window_link.h"

#include "platform/window/message_api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kReadLimit = 30590;
constexpr DWORD kDataRecordSize = 36;
constexpr WORD kKeepAliveAnswer = 0x0905;

bool isKeepAliveAnswer(const BYTE* data, size_t length) {
    return length == 4 && (data[0] | (data[1] << 8)) == kKeepAliveAnswer;
}

bool isForwardingKind(const ProxyInfo* proxy) {
    return proxy && (proxy->kind == kProxyHttpGet || proxy->kind == kProxyHttpGetPlain);
}

} // namespace

CommNotifyRecord CExSession::dataRecord(DWORD state, DWORD kind, size_t size, size_t received,
                                        const void* data) const {
    CommNotifyRecord record{};
    record.dwSize = kDataRecordSize;
    record.dwHandle = Handle();
    record.dwType = kCommNotifyData;
    record.dwServerKind = kind;
    record.dwDataKind = state;
    record.dwDataLength = static_cast<DWORD>(size);
    record.dwSecondLength = static_cast<DWORD>(received);
    record.pData = data;
    return record;
}

void CExSession::OnReceiveData() {
    if (m_handOverDepth > 0)
        dropUnfinishedPacket();
    if (m_closingPending || !m_socket)
        return;
    std::vector<BYTE> chunk(kReadLimit);
    const int received = m_socket->CAsyncSocket::Receive(chunk.data(), kReadLimit);
    if (received == SOCKET_ERROR && CAsyncSocket::GetLastError() == WSAEWOULDBLOCK)
        return;
    if (received <= 0) {
        OnSessionEnd();
        return;
    }
    if (GetCommStatusWindow()) {
        CommNotifyRecord copy = dataRecord(kCommDataPartial, NotifiedServerKind(m_dwServerKind), received,
                                           received, chunk.data());
        copy.dwSubKind = kRawReadCopy;
        copyToStatusWindow(copy);
    }
    receiveChunk(chunk.data(), static_cast<size_t>(received));
    closeIfPending();
}

void CExSession::receiveChunk(const BYTE* data, size_t length) {
    if (m_proxy && m_proxy->kind == kProxyHttpTunnel)
        receiveTunnel(data, length);
    else if ((m_dwConnectFlags & kConnectRawReceive) ||
             ((m_dwConnectFlags & kConnectTextMode) && !isForwardingKind(m_proxy.get())))
        receiveRaw(data, length);
    else
        receiveFramed(data, length);
}

void CExSession::receiveTunnel(const BYTE* data, size_t length) {
    if (m_pOwner)
        cutHttpResponses(data, length, false);
}

void CExSession::receiveRaw(const BYTE* data, size_t length) {
    if (!m_pOwner || m_state == kClosed || m_state == kConnectIssued)
        return;
    if (m_proxy && ProxyKindHasHandshake(m_proxy->kind)) {
        receiveHandshake(data, length);
        return;
    }
    if (m_dwConnectFlags & kConnectRawReceive)
        handOverRaw(data, length, m_dwServerKind);
    // Text mode hands raw chunks over only to a caller that gave a place for them, and no caller
    // of this library does.
}

void CExSession::receiveFramed(const BYTE* data, size_t length) {
    if (m_state == kClosed || m_state == kConnectIssued)
        return;
    if ((m_dwConnectFlags & kConnectTest) && m_user == kConnectTestKeepUser) {
        handOverRaw(data, length, NotifiedServerKind(m_dwServerKind));
        return;
    }
    m_lastReceived = m_lastKeepAliveAnswer = GetTickCount();
    if (!m_pOwner)
        return;
    if (isForwardingKind(m_proxy.get()))
        cutHttpResponses(data, length, (m_dwConnectFlags & kConnectTextMode) != 0);
    else if (m_proxy)
        receiveHandshake(data, length);
    else if (m_dwConnectFlags & kConnectQueryMode) {
        m_lastData.assign(data, data + length);
        OnServerReply(reinterpret_cast<const char*>(data), static_cast<int>(length));
    } else
        m_cutter.Feed(data, length, *this);
}

void CExSession::receiveHandshake(const BYTE* data, size_t length) {
    // The proxy's answer may come in pieces, and the server's first bytes may follow it at once.
    m_handshakeAnswer.append(reinterpret_cast<const char*>(data), length);
    const size_t answerLength = ProxyReplyLength(m_proxy->kind, m_handshakeAnswer);
    if (answerLength == 0)
        return;
    const std::string answer = m_handshakeAnswer.substr(0, answerLength);
    const std::string rest = m_handshakeAnswer.substr(answerLength);
    m_handshakeAnswer.clear();
    if (OnServerReply(answer.data(), static_cast<int>(answer.size())) && !rest.empty())
        receiveChunk(reinterpret_cast<const BYTE*>(rest.data()), rest.size());
}

void CExSession::cutHttpResponses(const BYTE* data, size_t length, bool textMode) {
    const auto takeBody = [&](const std::string& body) {
        if (textMode) {
            // The whole body waits for CopyLastData.
            m_secondData.assign(body.begin(), body.end());
            return true;
        }
        std::vector<BYTE> payload(body.begin() + 8, body.end());
        if (m_state == kReady) {
            handOverPacket(payload);
            return !m_closingPending;
        }
        return OnServerReply(reinterpret_cast<const char*>(payload.data()),
                             static_cast<int>(payload.size())) != 0;
    };
    // The status window follows a response as it comes in, against the length of its payload.
    const auto showCollected = [&](const std::string& collected, size_t whole) {
        if (!GetCommStatusWindow())
            return;
        CommNotifyRecord copy = dataRecord(kCommDataPartial, NotifiedServerKind(m_dwServerKind), whole,
                                           collected.size(), collected.data());
        copy.dwSubKind = kRawReadCopy;
        copyToStatusWindow(copy);
    };
    const HttpResponseCutter::Result result = m_httpCutter.Feed(data, length, takeBody, showCollected);
    if (result == HttpResponseCutter::Result::BeyondLimits) {
        // Waiting on would let the peer grow our buffer without end.
        AppendReceiveLog("void CExSession::cutHttpResponses()  HTTP answer beyond its limits (head 64 KiB, "
                         "body the packet limit), connection closed\n");
        OnSessionEnd();
    }
}

void CExSession::PacketStarted(LONG length) {
    if (m_state != kReady)
        return;
    CommNotifyRecord record =
        dataRecord(kCommDataStarted, NotifiedServerKind(m_dwServerKind), length, 0, nullptr);
    Notify(record);
}

bool CExSession::PacketComplete(std::vector<BYTE>& body) {
    if (m_state == kReady) {
        handOverPacket(body);
        return !m_closingPending;
    }
    if (GetCommStatusWindow()) {
        CommNotifyRecord copy = dataRecord(kCommDataWholePacket, NotifiedServerKind(m_dwServerKind),
                                           body.size(), body.size(), body.data());
        copyToStatusWindow(copy);
    }
    return OnServerReply(reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size())) != 0;
}

void CExSession::PacketPartial(LONG length, LONG received) {
    if (m_state != kReady)
        return;
    CommNotifyRecord record =
        dataRecord(kCommDataPartial, NotifiedServerKind(m_dwServerKind), length, received, nullptr);
    Notify(record);
}

void CExSession::handOverPacket(std::vector<BYTE>& body) {
    m_trace.Write('R', body.data(), body.size(), IsSecretTrafficWindow(m_hNotifyWnd));
    if (m_dwConnectFlags & kConnectExpandPackets)
        if (auto plain = ExpandPacketBody(body.data(), body.size()))
            body = std::move(*plain);
    if (isKeepAliveAnswer(body.data(), body.size()))
        m_lastKeepAliveAnswer = GetTickCount();
    CommNotifyRecord record = dataRecord(kCommDataWholePacket, NotifiedServerKind(m_dwServerKind),
                                         body.size(), body.size(), body.data());
    Notify(record);
}

void CExSession::handOverRaw(const BYTE* data, size_t length, DWORD kind) {
    m_lastData.assign(data, data + length);
    if (m_state != kReady)
        return;
    CommNotifyRecord record = dataRecord(kCommDataWholePacket, kind, length, length, m_lastData.data());
    Notify(record);
}

void CExSession::dropUnfinishedPacket() {
    m_cutter.Reset();
    char line[256];
    std::snprintf(line, sizeof line,
                  "void CExSession::OnReceiveData()  未处理的包清空  GetTickCount:%lu>>>>>>>>>>>>>   "
                  "m_cbBuffer:%d    GetCurrentThreadId:%lu  \n",
                  static_cast<unsigned long>(GetTickCount()), 0,
                  static_cast<unsigned long>(GetCurrentThreadId()));
    AppendReceiveLog(line);
}

void CExSession::closeIfPending() {
    if (m_closingPending && CanClose())
        Close();
}

int CExSession::CopyLastData(void* pBuffer, int nSize) {
    const std::vector<BYTE>& last = isForwardingKind(m_proxy.get()) ? m_secondData : m_lastData;
    if (!pBuffer || nSize <= 0 || last.empty())
        return 0;
    const int count = std::min(nSize, static_cast<int>(last.size()));
    std::memcpy(pBuffer, last.data(), static_cast<size_t>(count));
    return count;
}
