#include "recv/library_profile.h"
#include "recv/session_test_fixture.h"
#include "recv/user_check.h"
#include "recv/user_pwd_search_dlg.h"
#include "recv/verification_test_support.h"
#include "tools/peers/quote_server.h"

#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace user_pwd_search_dlg_test {

using platform::ModalKind;

std::string answerWith(const std::string& text, size_t length = 684) {
    std::string answer = ServiceAnswer(0x080E, length);
    std::memcpy(&answer[kPasswordAnswerOffset], text.data(), text.size());
    return answer;
}

class PasswordQueryTest : public RecvSessionTest {
protected:
    // Runs the dialog; act fills the account and presses "查询" as often as given, then waits
    // until that many message boxes came up.
    void query(const std::string& account, int presses, size_t boxes) {
        answers.Act(
            ModalKind::Dialog,
            [&, account, presses, boxes](HWND dialog) {
                accountEdit = GetDlgItem(dialog, CUserPwdSearchDlg::kAccountEdit);
                SetDlgItemText(dialog, CUserPwdSearchDlg::kAccountEdit, account.c_str());
                for (int i = 0; i < presses; ++i)
                    SendMessage(dialog, WM_COMMAND, IDOK, 0);
                focusAfter = GetFocus();
                stillOpen = IsWindow(dialog);
                pumpUntil([&] { return answers.MessageBoxTexts().size() == boxes; });
            },
            IDCANCEL, CUserPwdSearchDlg::kTemplateId);
        EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, nullptr, 0x100, nullptr), 0);
    }
    // Makes the peer the account service; the library keeps the address it read last, which may
    // be an earlier test's.
    static void useVerifier(uint16_t port) {
        WriteVerifierAddress(1, "127.0.0.1", std::to_string(port));
        CString host, portText;
        CUserCheck::GetVerifierAddress(host, portText, TRUE);
    }

    platform::testing::ModalAnswers answers;
    HWND accountEdit = nullptr;
    HWND focusAfter = nullptr;
    bool stillOpen = false;
};

TEST(PasswordQueryRecord, FieldsSiteUserAndAccountCutTo32Bytes) {
    const std::string account(40, 'k');
    const std::vector<BYTE> query = BuildPasswordQuery("zhang", account.c_str());
    ASSERT_EQ(query.size(), 684u);
    EXPECT_EQ(ReadField<WORD>(query.data(), 0), 0x080E);
    EXPECT_EQ(ReadField<DWORD>(query.data(), 4), 0x1000119u);
    EXPECT_EQ(ReadField<WORD>(query.data(), 16), 83);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&query[20])), "zhang");
    EXPECT_EQ(ReadField<DWORD>(query.data(), 148), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&query[216]), 32), std::string(32, 'k'));
    std::vector<BYTE> rest(query.begin() + 248, query.end());
    EXPECT_EQ(rest, std::vector<BYTE>(684 - 248, 0));
}

TEST_F(PasswordQueryTest, EmptyAccountKeepsTheDialogAndFocusesTheAccount) {
    query("", 1, 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focusAfter, accountEdit);
    EXPECT_EQ(answers.MessageBoxTexts().size(), 0u);
}

TEST_F(PasswordQueryTest, TheRequestByteForByteAndTheTrimmedAnswer) {
    const std::string account(40, 'a');
    peers::QuoteServer peer(peers::QuoteScript().Expect(684).Reply(answerWith(" abc ")).Silence());
    useVerifier(peer.Port());
    query(account, 1, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{"abc"});
    ASSERT_EQ(peer.Packets().size(), 1u);
    const std::string sent = peer.Packets()[0].body;
    const std::vector<BYTE> expected = BuildPasswordQuery("", account.c_str());
    EXPECT_EQ(sent, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(sent.substr(216, 32), std::string(32, 'a'));
    // Closing the dialog stopped the worker and released what it held.
    EXPECT_TRUE(pumpUntil([] { return CollectAllSessions().empty(); }));
}

TEST_F(PasswordQueryTest, TwoPressesTwoWorkersTwoBoxes) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(684).Reply(answerWith("one")).Silence());
    useVerifier(peer.Port());
    query("li", 2, 2);
    EXPECT_EQ(peer.Connections(), 2);
    EXPECT_EQ(answers.MessageBoxTexts(), (std::vector<std::string>{"one", "one"}));
}

TEST_F(PasswordQueryTest, ShortAnswersShowWhatTheyHoldAndFailuresShowTheirText) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(684).Reply(answerWith("xy", 90)).Silence());
    useVerifier(peer.Port());
    query("li", 1, 1);
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{"xy"});

    useVerifier(peers::RefusingPort());
    query("li", 1, 2);
    EXPECT_EQ(answers.MessageBoxTexts().back(), "请重试连接，原因：连接站点失败");
}

// Tracing whole packets stays off for the account service: neither the trace nor the logs hold
// the password that came back.
TEST_F(PasswordQueryTest, TheAnswerNeverReachesTheTraceOrTheLogs) {
    const std::string secret = "S3cretPw";
    const std::string commIni = std::string(LibraryProfileFile().GetString());
    WritePrivateProfileString("行情站点信息", "写通信", "2", commIni.c_str());
    WritePrivateProfileString("行情站点信息", "写通信文件", "CommData.dat", commIni.c_str());
    peers::QuoteServer peer(peers::QuoteScript().Expect(684).Reply(answerWith(secret)).Silence());
    useVerifier(peer.Port());
    query("li", 1, 1);
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{secret});
    bool traced = false;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(platform::testing::TestProgramFolder())) {
        if (!file.is_regular_file())
            continue;
        traced = traced || file.path().filename() == "CommData.dat";
        EXPECT_EQ(platform::testing::ReadTestFile(file.path().string()).find(secret), std::string::npos)
            << file.path();
    }
    EXPECT_TRUE(traced);
}

} // namespace user_pwd_search_dlg_test
