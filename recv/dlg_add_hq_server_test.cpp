#include "recv/dlg_add_hq_server.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "recv/entry_dialog_test_support.h"

#include <gtest/gtest.h>

namespace add_server_test {

using platform::ModalKind;
using Dlg = CDlgAddHQServer;

class AddServerTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        platform::testing::WriteTestFile("Setting\\Communication.ini", "[行情-abc]\r\nIP=1.2.3.4\r\n");
    }
    // Fills the fields and presses OK; the dialog ends with Cancel when OK left it open.
    INT_PTR Run(Dlg& dlg, const char* name, const char* address, const char* port) {
        answers.Act(
            ModalKind::Dialog,
            [&dlg, name, address, port](HWND hwnd) {
                ::SetDlgItemText(hwnd, Dlg::kNameEdit, name);
                ::SetDlgItemText(hwnd, Dlg::kAddressEdit, address);
                ::SetDlgItemText(hwnd, Dlg::kPortEdit, port);
                dlg.OnOK();
                if (dlg.ContinueModal())
                    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, Dlg::kTemplateId);
        return dlg.DoModal();
    }
    platform::testing::ModalAnswers answers;
};

TEST(ChannelServerNameTest, TheChannelWordPrefixesTheNameAsItStands) {
    const struct {
        BYTE channel;
        const char* name;
        const char* section;
    } cases[] = {
        {1, "abc", "行情-abc"}, {2, "abc", "期货-abc"}, {3, "x", "资讯-x"}, {4, "x", "外汇-x"}, {5, "x", "港股-x"},
        {6, "x", "外盘-x"},     {7, "x", "交易-x"},     {0, "x", "行情-x"}, {9, "x", "行情-x"}, {1, "行情-a", "行情-行情-a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.section), MakeChannelServerName(c.channel, c.name)) << int(c.channel);
}

TEST_F(AddServerTest, EachMissingValueKeepsTheDialogOpenWithItsMessage) {
    entry_dialog_testing::ExpectEachRefused(answers,
                                            {
                                                {"abc2", "1.2.3.4", "0", "请输入端口!"},
                                                {"abc2", "1.2.3.4", "", "请输入端口!"},
                                                {"", "1.2.3.4", "9988", "请输入名称!"},
                                                {"abc2", "", "9988", "请输入地址!"},
                                                {"a[b]", "1.2.3.4", "9988", "名称不能含有方括号或控制字符!"},
                                                {"a\tb", "1.2.3.4", "9988", "名称不能含有方括号或控制字符!"},
                                                {"ABC", "1.2.3.4", "9988", "名称已经存在!"},
                                            },
                                            [this](const entry_dialog_testing::RefusedEntry& entry) {
                                                Dlg dlg(nullptr, Dlg::kModeAdd, 1);
                                                return Run(dlg, entry.name, entry.address, entry.port);
                                            });
}

TEST_F(AddServerTest, ANameOfSixtyFiveCharactersIsRefusedByTheLengthCheck) {
    Dlg dlg(nullptr, Dlg::kModeAdd, 1);
    EXPECT_EQ(IDCANCEL, Run(dlg, std::string(65, 'n').c_str(), "1.2.3.4", "9988"));
    ASSERT_EQ(1u, answers.MessageBoxTexts().size());
    EXPECT_EQ(std::string::npos, answers.MessageBoxTexts()[0].find("请输入")) << answers.MessageBoxTexts()[0];
}

TEST_F(AddServerTest, AcceptedValuesComeBackWithTheSectionName) {
    Dlg add(nullptr, Dlg::kModeAdd, 2);
    add.m_nLineType = 5;
    add.m_strUser = "carried";
    EXPECT_EQ(IDOK, Run(add, "abc", "10.0.0.1", "9988"));
    EXPECT_EQ(CString("期货-abc"), add.m_strName) << "another channel's abc is not a duplicate";
    EXPECT_EQ(9988, add.m_nPort);
    EXPECT_EQ(CString("10.0.0.1"), add.m_strAddress);
    EXPECT_EQ(0, add.m_nLineType) << "an odd line type becomes the first";
    EXPECT_EQ(CString("carried"), add.m_strUser) << "hidden fields pass through";

    // Modifying abc under its own name is no duplicate.
    Dlg modify(nullptr, Dlg::kModeModify, 1);
    modify.m_strName = modify.m_strNameAtOpening = "abc";
    modify.m_nLineType = 2;
    EXPECT_EQ(IDOK, Run(modify, "ABC", "10.0.0.2", "80"));
    EXPECT_EQ(CString("行情-ABC"), modify.m_strName);
    EXPECT_EQ(2, modify.m_nLineType);
    EXPECT_TRUE(answers.MessageBoxTexts().empty());
}

} // namespace add_server_test
