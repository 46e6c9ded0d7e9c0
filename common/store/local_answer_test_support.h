#pragma once
// A store whose answers land in a window of the test, and request bytes as a requester builds them.
#include "common/config/byte_string_test_support.h"
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "common/store/outstanding_requests.h"
#include "common/store/store_answer.h"
#include "common/store/store_test_support.h"
#include "common/store/uo_disk.h"
#include "platform/window/window_test_support.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline std::vector<std::string>& CapturedLocalAnswers() {
    static std::vector<std::string> answers;
    return answers;
}

// Keeps the first delivery of each answer.
inline LRESULT CALLBACK CapturedLocalAnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage() && wParam == 0) {
        const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
        if (record->dwDataKind == 1)
            CapturedLocalAnswers().emplace_back(static_cast<const char*>(record->pData),
                                                record->dwDataLength);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Notes the request that an information answer answers, as the program notes each request it
// sends, so that the answer is filed: past the heads, the answer's fields lie where the request's do.
inline void NoteRequestAnsweredBy(const std::string& answer) {
    std::string request(420, '\0');
    std::memcpy(request.data(), answer.data(), std::min<size_t>(answer.size(), 2));
    if (answer.size() > 16)
        std::memcpy(request.data() + 20, answer.data() + 16, std::min<size_t>(answer.size() - 16, 400));
    NoteSentRequests(reinterpret_cast<const BYTE*>(request.data()), static_cast<int>(request.size()));
}

// An answer to a request the program sent, handed to the store.
inline void StoreAskedAnswer(const std::string& answer) {
    NoteRequestAnsweredBy(answer);
    StoreAnswerBytes(answer);
}

// Head of type, requester bytes 7 and 9, key 0x11223344 and the head code, count words of 8 bytes
// covering the body, then the body.
inline std::string LocalRequestBytes(WORD type, const std::string& body,
                                     const char* headCode = "\x01\x11"
                                                            "600036") {
    const SHORT count = static_cast<SHORT>((body.size() + 7) / 8);
    std::string bytes(20, '\0');
    std::memcpy(bytes.data(), &type, 2);
    bytes[2] = 7;
    bytes[3] = 9;
    const DWORD key = 0x11223344;
    std::memcpy(bytes.data() + 4, &key, 4);
    std::memcpy(bytes.data() + 8, headCode, 8);
    std::memcpy(bytes.data() + 16, &count, 2);
    std::string padded = body;
    padded.resize(static_cast<size_t>(count) * 8, '\0');
    return bytes + padded;
}

template <typename T> T LocalAnswerValue(const std::string& bytes, size_t offset) {
    return BytesFieldAt<T>(bytes, offset);
}

class LocalAnswerWindowTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        CapturedLocalAnswers().clear();
        window =
            platform::testing::CreateHiddenLoggingWindow("CapturedLocalAnswers", CapturedLocalAnswerProc);
        store = std::make_unique<CUODisk>(window, messages::CommDataMessage());
    }
    void TearDown() override {
        store.reset();
        DestroyWindow(window);
    }

    // The answers the request brought.
    std::vector<std::string> Ask(const std::string& request) {
        CapturedLocalAnswers().clear();
        store->AnswerRequest(reinterpret_cast<const BYTE*>(request.data()), static_cast<int>(request.size()),
                             1);
        return CapturedLocalAnswers();
    }
    // The one answer, or "none".
    std::string AskOne(const std::string& request) {
        const std::vector<std::string> answers = Ask(request);
        return answers.size() == 1 ? answers[0] : std::string("none");
    }

    HWND window = nullptr;
    std::unique_ptr<CUODisk> store;
};

// The same store over fresh user paths and data folders and the demo markets.
class DemoMarketAnswerTest : public LocalAnswerWindowTest {
protected:
    void SetUp() override {
        LocalAnswerWindowTest::SetUp();
        ResetToDemoStore();
    }
};

// A send record of the local connection (kind, length at 6, the data's token at 10, then the
// length again for a stored answer or the flag) over data whose address travels as a token.
inline std::string LocalConnectionSendRecord(WORD kind, const std::string& data, DWORD token, LONG flag = 0) {
    std::string record(kStoreRecordSize, '\0');
    const LONG length = static_cast<LONG>(data.size());
    std::memcpy(record.data(), &kind, 2);
    std::memcpy(record.data() + 6, &length, 4);
    std::memcpy(record.data() + 10, &token, 4);
    std::memcpy(record.data() + 14, kind == kStoreRecordKind ? &length : &flag, 4);
    return record;
}
