#pragma once
// Test support: a client speaking the packet frame to the demo server over loopback, and the
// request records the tests send.
#include "common/stock/data_head.h"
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
    // Logs in with an arbitrary account.
    void LogIn() {
        Send(std::string(220, 'x'));
        const std::string answer = Next();
        ASSERT_EQ(answer.size(), 120u);
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0102);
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
        at += 32 + (IsIndexMarket(code.market) ? 80 : 112);
    }
    return codes;
}
