#pragma once
// Test support: a client speaking the packet frame to the demo server over loopback, and the
// request records the tests send.
#include "common/config/byte_string_test_support.h"
#include "common/stock/data_head.h"
#include "common/stock/real_time_record.h"
#include "platform/base/byte_fields.h"
#include "recv/packet_codec.h"
#include "recv/packet_cutter.h"
#include "tools/demo_market/demo_model.h"
#include "tools/peers/loopback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A client speaking the packet frame over loopback, collecting whole answers.
class DemoWireClient : public PacketCutter::Events {
public:
    explicit DemoWireClient(uint16_t port) : fd_(peers::ConnectToLoopback(port)), cutter_(tag_) {}
    ~DemoWireClient() override {
        if (fd_ >= 0)
            close(fd_);
    }
    bool Connected() const { return fd_ >= 0; }
    void Send(const std::string& body) {
        const std::vector<BYTE> frame =
            FramePacket(tag_, reinterpret_cast<const BYTE*>(body.data()), body.size());
        ASSERT_TRUE(peers::WriteAll(fd_, std::string(frame.begin(), frame.end())));
    }
    void SendRaw(const std::string& bytes) { ASSERT_TRUE(peers::WriteAll(fd_, bytes)); }
    // The next answer; empty when the server closed or nothing came within the deadline.
    std::string Next() {
        while (answers_.empty()) {
            if (!peers::WaitReadable(fd_, 10000))
                return {};
            BYTE buffer[8192];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed_ = true;
                return {};
            }
            cutter_.Feed(buffer, static_cast<size_t>(n), *this);
        }
        std::string answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    bool Closed() {
        while (!closed_ && !Next().empty()) {
        }
        return closed_;
    }
    // Logs in with an arbitrary account; the answer carries the demo's configuration text.
    void LogIn() {
        Send(std::string(220, 'x'));
        const std::string answer = Next();
        ASSERT_GE(answer.size(), 24u);
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0102);
        EXPECT_EQ(answer.size(), 24u + ReadField<DWORD>(answer.data(), 20) + 96);
    }
    // A checked keep-alive and its echo: everything sent before it has been handled.
    void Sync() {
        Send(std::string("\x05\x09\0\0", 4));
        EXPECT_EQ(Next(), std::string("\x05\x09\0\0", 4));
    }
    // Every answer to what was sent before, up to the keep-alive's echo.
    std::vector<std::string> Collect() {
        const std::string echo("\x05\x09\0\0", 4);
        Send(echo);
        std::vector<std::string> answers;
        for (std::string answer = Next(); !answer.empty() && answer != echo; answer = Next())
            answers.push_back(answer);
        return answers;
    }

    void PacketStarted(LONG) override {}
    bool PacketComplete(std::vector<BYTE>& body) override {
        std::optional<std::vector<BYTE>> plain = ExpandPacketBody(body.data(), body.size());
        const std::vector<BYTE>& bytes = plain ? *plain : body;
        answers_.emplace_back(bytes.begin(), bytes.end());
        return true;
    }
    void PacketPartial(LONG, LONG) override {}
    void VerificationReply(const std::string&) override {}

private:
    int fd_;
    PacketTag tag_;
    PacketCutter cutter_;
    std::vector<std::string> answers_;
    bool closed_ = false;
};

// A request: the head with its type and a list of codes.
inline std::string DemoRequest(WORD type, const std::vector<CodeInfo>& codes, BYTE serial = 5) {
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.count = static_cast<SHORT>(codes.size());
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    for (const CodeInfo& code : codes)
        bytes.append(reinterpret_cast<const char*>(&code), sizeof code);
    return bytes;
}

// A container of members, each optionally behind a timing wrapper.
inline std::string DemoContainer(const std::vector<std::string>& members, bool wrapped) {
    std::string bytes(16, '\0');
    WriteField<WORD>(bytes.data(), 0, 0x8FFE);
    std::string lengths, body;
    for (const std::string& member : members) {
        std::string item = member;
        if (wrapped) {
            std::string wrapper(16, '\0');
            WriteField<WORD>(wrapper.data(), 0, 0x0904);
            item = wrapper + member;
        }
        const SHORT length = static_cast<SHORT>(item.size());
        lengths.append(reinterpret_cast<const char*>(&length), 2);
        body += item;
    }
    const SHORT count = static_cast<SHORT>(members.size());
    bytes.append(reinterpret_cast<const char*>(&count), 2);
    return bytes + lengths + body;
}

// The codes of a quote list whose count is of countBytes at 16, entries from 20.
inline std::vector<std::string> DemoListedCodes(const std::string& answer, int countBytes) {
    std::vector<std::string> codes;
    if (answer.size() < 20)
        return codes;
    const size_t count =
        countBytes == 4 ? ReadField<DWORD>(answer.data(), 16) : ReadField<WORD>(answer.data(), 16);
    size_t at = 20;
    for (size_t i = 0; i < count && at + 32 <= answer.size(); ++i) {
        CodeInfo code;
        std::memcpy(&code, answer.data() + at, sizeof code);
        codes.push_back(DemoCodeText(code));
        at += static_cast<size_t>(GetRealTimeRecordSize(&code, 32));
    }
    return codes;
}

// A request of the type with the body after its 20-byte head (the count in 8-byte units).
inline std::string DemoTypedRequest(WORD type, const std::string& body, const CodeInfo& code = CodeInfo{}) {
    AskDataHead head{};
    head.type = type;
    head.serial = 3;
    head.key = 77;
    head.code = code;
    head.count = static_cast<SHORT>((body.size() + 7) / 8);
    return std::string(reinterpret_cast<const char*>(&head), sizeof head) + body;
}

// A ranking of a market's instruments: market, kind, period, first row and rows from 20.
inline std::string DemoRankingRequest(WORD market, WORD kind, SHORT firstRow, SHORT rows, WORD period = 0) {
    return DemoTypedRequest(0x020D, ValueBytes(market) + ValueBytes(kind) + ValueBytes(period) +
                                        ValueBytes(firstRow) + ValueBytes(rows) + std::string(6, '\0'));
}

// A ranking of a block index's members: its code text in 32 bytes from 20, then kind, period, first
// row and rows.
inline std::string DemoBlockRankingRequest(const std::string& code, WORD kind, SHORT firstRow, SHORT rows) {
    std::string text = code;
    text.resize(32, '\0');
    return DemoTypedRequest(0x020E, text + ValueBytes(kind) + ValueBytes<WORD>(0) + ValueBytes(firstRow) +
                                        ValueBytes(rows) + std::string(8, '\0'));
}

// The multi-chart page's rankings: market, rows, the kinds' mask and the period byte from 20.
inline std::string DemoPanelRankingRequest(WORD market, SHORT rows, WORD kinds, BYTE period) {
    return DemoTypedRequest(0x0205, ValueBytes(market) + ValueBytes(rows) + ValueBytes(kinds) +
                                        std::string(1, static_cast<char>(period)) + std::string(9, '\0'));
}

// An information index request of 420 bytes: the descriptor at 36.
inline std::string DemoInfoRequest(const CodeInfo& code, const std::string& descriptor) {
    std::string request = DemoTypedRequest(0x0502, std::string(400, '\0'), code);
    WriteField<SHORT>(request.data(), 16, 50);
    std::memcpy(request.data() + 36, descriptor.data(), descriptor.size());
    return request;
}

// A download: operation, data type, from, to, password, flags, multiplier, code count and codes.
inline std::string DemoDownloadRequest(WORD operation, DWORD dataType, DWORD from, DWORD to,
                                       const std::vector<CodeInfo>& codes) {
    std::string body = ValueBytes(operation) + ValueBytes(dataType) + ValueBytes(from) + ValueBytes(to) +
                       ValueBytes<DWORD>(0) + std::string(2, '\0') + ValueBytes<WORD>(1) +
                       ValueBytes(static_cast<DWORD>(codes.size()));
    for (const CodeInfo& code : codes)
        body += ValueBytes(code);
    return DemoTypedRequest(0x0403, body + std::string(16, '\0'));
}

// The account-service request of a function: the account block from 24.
inline std::string DemoAccountRequest(SHORT function) {
    std::string block = ValueBytes<BYTE>(1) + ValueBytes<BYTE>(0) + ValueBytes<WORD>(1) +
                        ValueBytes(function) + ValueBytes<DWORD>(0x08080808) + ValueBytes<BYTE>(0) +
                        ValueBytes<DWORD>(0) + ValueBytes<LONG>(0);
    return DemoTypedRequest(0x0C0A, ValueBytes(static_cast<DWORD>(block.size())) + block);
}
