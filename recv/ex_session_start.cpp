// Starting the conversation: the account, query, verification or login record, and the
// judgement of the proxy's and the server's first answers.
#include "recv/ex_session.h"

#include "common/config/program_profile.h"
#include "platform/base/profile.h"
#include "platform/base/win_time.h"
#include "recv/login_answer.h"
#include "recv/packet_codec.h"
#include "recv/proxy_handshake.h"
#include "recv/start_records.h"

#include <algorithm>

void CExSession::startSession(bool afterHandshake) {
    const DWORD flags = m_dwConnectFlags;
    if (flags & kConnectAccountRecord) {
        sendAccountRecord();
        return;
    }
    // Raw receive mode reports the kind as the caller composed it; every other record masks it.
    if (!afterHandshake && (flags & kConnectRawReceive)) {
        notifyReady(m_dwServerKind);
    } else if (flags & kConnectBareSessionMessage) {
        m_state = kReady;
        sendBare(0, 0);
    } else if (flags & kConnectReportUpAtOnce) {
        notifyReady(NotifiedServerKind(m_dwServerKind));
    } else if (flags & kConnectTest) {
        if (m_user == kConnectTestKeepUser)
            m_state = kReady;
        else
            Shutdown();
    } else if (flags & kConnectQueryMode) {
        SendQuery();
    } else {
        StartLogin();
    }
}

void CExSession::sendAccountRecord() {
    const std::vector<BYTE> record = BuildAccountRecord(m_user, m_password);
    sendBody(record.data(), static_cast<int>(record.size()), 0, true);
}

void CExSession::SendQuery() {
    const StartSettings settings = ReadStartSettings();
    const std::vector<BYTE> record = BuildQueryRecord(settings.querySerial, settings.queryPassword);
    sendBody(record.data(), static_cast<int>(record.size()), kSendUnframed, true);
}

void CExSession::StartLogin() {
    const StartSettings settings = ReadStartSettings();
    if (settings.forwardVerification && !m_verifyMode) {
        const short length = m_pRecord ? ConnectLoginDataLength(*m_pRecord) : 0;
        const BYTE* loginData = m_pRecord ? ConnectLoginData(*m_pRecord) : nullptr;
        if (length < 1 || !loginData) {
            OnSessionEnd();
            return;
        }
        const std::vector<BYTE> packet =
            BuildVerificationPacket(settings.verifyAccount, loginData, static_cast<size_t>(length));
        m_verifyMode = true;
        m_cutter.SetVerificationMode(true);
        sendBody(packet.data(), static_cast<int>(packet.size()), kSendUnframed, true);
        return;
    }
    m_verifyMode = false;
    m_cutter.SetVerificationMode(false);
    LoginRecordFields fields;
    fields.serverKind = m_dwServerKind;
    fields.connectFlags = m_dwConnectFlags;
    fields.user = m_user;
    fields.password = m_password;
    fields.programVersion = ProgramVersionNumber();
    fields.keyText = settings.cipherKey;
    const std::vector<BYTE> record = BuildLoginRecord(fields);
    sendBody(record.data(), static_cast<int>(record.size()), kSendUncompressed, true);
}

void CExSession::VerificationReply(const std::string& text) {
    OnVerifyReply(text);
}

void CExSession::OnVerifyReply(const std::string& text) {
    const auto values = ParseVerificationReply(text);
    auto errorNumber = values.find("errno");
    if (errorNumber != values.end() && !errorNumber->second.empty() && errorNumber->second.front() == "0") {
        StartLogin();
        return;
    }
    // Not verified: the session stays connected and silent.
    m_verifyMode = false;
    m_cutter.SetVerificationMode(false);
}

int CExSession::OnServerReply(const char* data, int length) {
    if (m_proxy && ProxyKindHasHandshake(m_proxy->kind)) {
        const LONG kind = m_proxy->kind;
        m_proxy.reset();
        const std::string answer(data, static_cast<size_t>(length));
        if (!ProxyReplyAccepted(kind, answer)) {
            std::string text = "SOCKS代理服务器拒绝提供代理服务.";
            if (length > 0)
                text += "原因：" + std::string(answer.c_str());
            reportFailureText(text);
            notifyFailure(1, text.c_str());
            Shutdown();
            return 0;
        }
        if (m_dwConnectFlags & kConnectAccountRecord) {
            sendAccountRecord();
            return 0;
        }
        if (m_pOwner)
            startSession(true);
        return 1;
    }
    if (m_dwConnectFlags & kConnectQueryMode) {
        notifyReady(NotifiedServerKind(m_dwServerKind), data, 0);
        return 1;
    }
    return onLoginAnswer(reinterpret_cast<const BYTE*>(data), static_cast<size_t>(std::max(length, 0)));
}

int CExSession::onLoginAnswer(const BYTE* data, size_t length) {
    std::vector<BYTE> answer(data, data + length);
    if (auto plain = ExpandPacketBody(answer.data(), answer.size()))
        answer = std::move(*plain);
    const std::optional<LoginAnswerVerdict> verdict =
        JudgeLoginAnswer(BoundedBytes(answer.data(), answer.size()));
    if (!verdict)
        return 1;
    if (verdict->refused) {
        notifyFailure(1, verdict->failureText.empty() ? nullptr : verdict->failureText.c_str());
        Shutdown();
        return 0;
    }
    // The server's view of our address goes to the settings file.
    if (verdict->seenAddress)
        WritePrivateProfileString("连接信息", "ip", verdict->seenAddress->c_str(),
                                  ProgramProfileFile());
    m_checkKeepAlive = verdict->checkKeepAlive;
    if (notifyReady(NotifiedServerKind(m_dwServerKind), answer.data(), answer.size()) == -1) {
        notifyFailure(1, "发现错误的登录应答信息");
        Shutdown();
        return 0;
    }
    m_lastKeepAliveAnswer = GetTickCount();
    return 1;
}
