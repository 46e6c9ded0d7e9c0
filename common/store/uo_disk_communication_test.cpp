#include "common/store/uo_disk_communication.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/local_data_path.h"
#include "common/store/store_answer.h"
#include "platform/base/pointer_token.h"

#include <gtest/gtest.h>

namespace {

std::string DiskErrorText() {
    char text[64] = {};
    return GetUODiskCommunication().GetLastError(text, sizeof(text)) ? std::string(text) : std::string();
}

class DiskCommunicationTest : public DemoMarketAnswerTest {
protected:
    void SetUp() override {
        DemoMarketAnswerTest::SetUp();
        ServerRecord record{};
        record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(window));
        handleToken = platform::PointerToken(&handle);
        record.dwHandleAddress = handleToken;
        ASSERT_EQ(1, GetUODiskCommunication().Connect(&record));
        ASSERT_NE(0u, handle);
    }
    void TearDown() override {
        GetUODiskCommunication().ReleaseConnection(handle);
        platform::ReleasePointerToken(handleToken);
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        DemoMarketAnswerTest::TearDown();
    }
    int Send(const std::string& record) {
        CapturedLocalAnswers().clear();
        return GetUODiskCommunication().SendData(handle, record.data(), static_cast<int>(record.size()));
    }

    DWORD handle = 0;
    DWORD handleToken = 0;
};

TEST_F(DiskCommunicationTest, HandlesAndErrorTexts) {
    CUODiskCommunication& comm = GetUODiskCommunication();
    EXPECT_EQ(1, comm.IsConnect(handle));
    EXPECT_EQ(0, comm.GetLastError(nullptr, 0));
    EXPECT_EQ(0, comm.IsConnect(handle + 1000));
    EXPECT_EQ("非法的通讯句柄", DiskErrorText());
    EXPECT_EQ(nullptr, comm.SendFile(handle, 0));
    EXPECT_EQ("本版本不支持此功能", DiskErrorText());
    EXPECT_EQ(0, Send(LocalConnectionSendRecord(kSendNothing, "", 0)));
    EXPECT_EQ("一般性错误", DiskErrorText());
    char shortText[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(1, comm.GetLastError(shortText, 4));
    EXPECT_EQ(std::string("一般性错误").substr(0, 3), std::string(shortText));
    EXPECT_EQ(1, comm.GetLastError(nullptr, 0));

    EXPECT_EQ(1, comm.Disconnect(handle));
    EXPECT_EQ(0, comm.Disconnect(handle));
    EXPECT_EQ("非法的通讯句柄", DiskErrorText());
    EXPECT_EQ(0, Send(LocalConnectionSendRecord(kSendNothing, "", 0)));
}

TEST_F(DiskCommunicationTest, StoredAnswerIsAnsweredAgain) {
    ASSERT_TRUE(OpenBourseTrendFile(GetBourseInfo(0x1100), FALSE));
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    std::string answer(20, '\0');
    const WORD type = 0x0201;
    const WORD count = 1;
    std::memcpy(answer.data(), &type, 2);
    std::memcpy(answer.data() + 8, &code, 8);
    std::memcpy(answer.data() + 16, &count, 2);
    answer += ValueBytes(code);
    for (int i = 0; i < 136; ++i)
        answer += static_cast<char>(i + 1);
    const DWORD answerToken = platform::PointerToken(answer.data());
    EXPECT_EQ(0, Send(LocalConnectionSendRecord(kStoreRecordKind, answer, answerToken)));
    EXPECT_EQ("一般性错误", DiskErrorText()) << "reported although stored";
    platform::ReleasePointerToken(answerToken);

    const std::string request = LocalRequestBytes(0x0201, ValueBytes(code));
    const DWORD requestToken = platform::PointerToken(const_cast<char*>(request.data()));
    EXPECT_EQ(1, Send(LocalConnectionSendRecord(kSendRequestWithFlag, request, requestToken, 1)));
    ASSERT_EQ(1u, CapturedLocalAnswers().size());
    EXPECT_EQ(request.substr(0, 16), CapturedLocalAnswers()[0].substr(0, 16));
    EXPECT_EQ(answer.substr(16), CapturedLocalAnswers()[0].substr(16));
    EXPECT_EQ(1, Send(LocalConnectionSendRecord(0x0201, request, requestToken)));
    EXPECT_EQ(1u, CapturedLocalAnswers().size());
    platform::ReleasePointerToken(requestToken);
    EXPECT_EQ(0, Send(LocalConnectionSendRecord(0x0201, request, requestToken))) << "a stale token";
}

} // namespace
