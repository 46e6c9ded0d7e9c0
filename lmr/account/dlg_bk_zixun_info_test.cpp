#include "lmr/account/dlg_bk_zixun_info.h"

#include "lmr/account/account_packet_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/account_records_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

class InfoDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        answers.Otherwise([this](const platform::ModalRequest& request, HWND) {
            if (request.kind == ModalKind::MessageBox)
                boxes.push_back(request.text);
        });
    }
    // The dialog asks the program's connection manager for its connection.
    void TearDown() override { platform::BringStatesToRest(); }
    static std::string TableData(short function, const peers::AccountTable& table) {
        return peers::AccountAnswerData(function, peers::AccountTableText(table), 0, 0);
    }
    static LRESULT Deliver(CDlgBKZiXunInfo& dialog, const std::string& packet) {
        return DeliverWholePacket(dialog, packet);
    }
    static CString MainText(CDlgBKZiXunInfo& dialog) {
        CString text;
        dialog.GetDlgItemText(CDlgBKZiXunInfo::kMainText, text);
        return text;
    }
    void RunDialog(int mode, const std::function<void(CDlgBKZiXunInfo&)>& act) {
        CDlgBKZiXunInfo dialog(nullptr);
        dialog.m_mode = mode;
        answers.Act(ModalKind::Dialog, [&](HWND) {
            act(dialog);
            platform::testing::RunUntilIdle();
        });
        dialog.DoModal();
    }

    platform::testing::ModalAnswers answers;
    std::vector<std::string> boxes;
};

const peers::AccountTable kItems = {{"l_reservation_no", "vc_reservation_name", "vc_comments"},
                                    {{"7", "盘后点评", "每日收盘点评"}, {"8", "个股诊断", "专人诊断"}}};

TEST_F(InfoDialogTest, TheReservationListFillsTheTreeAndShowsTheFirstItem) {
    RunDialog(CDlgBKZiXunInfo::kReservation, [&](CDlgBKZiXunInfo& dialog) {
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ("预约功能申请", title);
        EXPECT_EQ("无法连接到服务器...", MainText(dialog));
        const std::string answer = AccountServicePacket(dialog.RequesterId(), TableData(20105, kItems));
        EXPECT_EQ(0,
                  Deliver(dialog, AccountServicePacket(dialog.RequesterId() + 1, TableData(20105, kItems))));
        EXPECT_EQ(0u, dialog.Tree().GetCount()) << "another dialog's answer changes nothing";
        EXPECT_EQ(1, Deliver(dialog, answer));
        ASSERT_EQ(2u, dialog.Tree().GetCount());
        const HTREEITEM first = dialog.Tree().GetRootItem();
        EXPECT_EQ(first, dialog.Tree().GetSelectedItem());
        EXPECT_EQ(7u, dialog.Tree().GetItemData(first));
        EXPECT_EQ("名称: 盘后点评 \r\n说明: 每日收盘点评", MainText(dialog));
        EXPECT_FALSE(dialog.GetDlgItem(CDlgBKZiXunInfo::kRefresh)->IsWindowVisible());
    });
    EXPECT_TRUE(boxes.empty());
}

// The pixel near the bottom-right corner of a control's client area, and how many of its pixels
// are close to the colour.
struct ControlLook {
    COLORREF corner;
    int near;
};

ControlLook LookOf(CWnd& dialog, UINT id, COLORREF colour) {
    const HWND control = dialog.GetDlgItem(id)->GetSafeHwnd();
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect client;
    ::GetClientRect(control, &client);
    int near = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y) {
            const COLORREF c = platform::WindowPixel(control, POINT{x, y});
            near += std::abs(GetRValue(c) - GetRValue(colour)) < 60 &&
                    std::abs(GetGValue(c) - GetGValue(colour)) < 60 &&
                    std::abs(GetBValue(c) - GetBValue(colour)) < 60;
        }
    return {platform::WindowPixel(control, POINT{client.right - 3, client.bottom - 3}), near};
}

TEST_F(InfoDialogTest, WithoutAConnectionTheTextIsRedAndTheHelpTextTakesItsColourFromTheProfile) {
    StandInApp app;
    app.WriteProfileString("BK_ZXINFO_HELP", "YYKH_OPEN", "1");
    app.WriteProfileString("BK_ZXINFO_HELP", "YYKH_COLOR", "0X00A000");
    app.WriteProfileString("BK_ZXINFO_HELP", "YYKH_INFO", "预约\\r\\n说明");
    RunDialog(CDlgBKZiXunInfo::kReservation, [&](CDlgBKZiXunInfo& dialog) {
        const COLORREF panel = RGB(247, 247, 255);
        const ControlLook main = LookOf(dialog, CDlgBKZiXunInfo::kMainText, RGB(255, 0, 0));
        EXPECT_EQ(panel, main.corner);
        EXPECT_GT(main.near, 5) << "red text";
        EXPECT_EQ(panel, dialog.Tree().GetBkColor());
        EXPECT_EQ(RGB(255, 0, 0), dialog.Tree().GetTextColor());
        const ControlLook help = LookOf(dialog, CDlgBKZiXunInfo::kHelpText, RGB(0, 160, 0));
        EXPECT_EQ(panel, help.corner);
        EXPECT_GT(help.near, 5) << "text in the profile's colour";
        CString text;
        dialog.GetDlgItemText(CDlgBKZiXunInfo::kHelpText, text);
        EXPECT_EQ("预约\r\n说明", text);
    });
}

TEST_F(InfoDialogTest, ALengthPrefixThatDisagreesIsReportedAndTheAnswerStillTaken) {
    RunDialog(CDlgBKZiXunInfo::kReservation, [&](CDlgBKZiXunInfo& dialog) {
        std::string data = TableData(20105, kItems);
        const std::string prefixed = WithLengthPrefix(data, static_cast<DWORD>(data.size() + 1));
        EXPECT_EQ(1, Deliver(dialog, AccountServicePacket(dialog.RequesterId(), prefixed)));
        EXPECT_EQ(2u, dialog.Tree().GetCount());
        // A frame whose check does not hold is dropped.
        data[12] ^= 1;
        EXPECT_EQ(0, Deliver(dialog, AccountServicePacket(dialog.RequesterId(), data)));
    });
    EXPECT_EQ((std::vector<std::string>{"Worning!!!!"}), boxes);
}

TEST_F(InfoDialogTest, TheWarningAndTheAnswersOwnTextAreBothShownInTheirOrder) {
    RunDialog(CDlgBKZiXunInfo::kReservation, [&](CDlgBKZiXunInfo& dialog) {
        const std::string data = peers::AccountAnswerData(20105, "服务暂停", -1, 0);
        const std::string prefixed = WithLengthPrefix(data, static_cast<DWORD>(data.size() + 1));
        EXPECT_EQ(0, Deliver(dialog, AccountServicePacket(dialog.RequesterId(), prefixed)));
    });
    EXPECT_EQ((std::vector<std::string>{"Worning!!!!", "服务暂停"}), boxes);
}

TEST_F(InfoDialogTest, FeedbackShowsOnlyTitleColumnsAndTheirChildren) {
    const peers::AccountTable columns = {{"l_service_no", "vc_service_site", "vc_service_name",
                                          "vc_service_type", "vc_service_content", "l_color", "l_crc_zx",
                                          "l_title"},
                                         {{"1", "A", "财经", "t", "财经说明", "0", "0", "1"},
                                          {"2", "A1", "要闻", "t", "要闻说明", "0", "0", "1"},
                                          {"3", "A2", "评论", "t", "", "0", "0", "0"},
                                          {"4", "A21", "评论下", "t", "", "0", "0", "1"},
                                          {"5", "B", "期货", "t", "", "0", "0", "0"},
                                          {"6", "B1", "期货下", "t", "", "0", "0", "1"}}};
    RunDialog(CDlgBKZiXunInfo::kFeedback, [&](CDlgBKZiXunInfo& dialog) {
        EXPECT_EQ(1, Deliver(dialog, AccountServicePacket(dialog.RequesterId(), TableData(20054, columns))));
        CTreeCtrl& tree = dialog.Tree();
        ASSERT_EQ(2u, tree.GetCount());
        const HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ("财经", tree.GetItemText(root));
        EXPECT_EQ(nullptr, tree.GetNextSiblingItem(root));
        EXPECT_EQ("要闻", tree.GetItemText(tree.GetChildItem(root)));
    });
}

TEST_F(InfoDialogTest, AReservationWithAWrongAddressShowsTheAddressBoxAndSendsNothing) {
    RunDialog(CDlgBKZiXunInfo::kReservation, [&](CDlgBKZiXunInfo& dialog) {
        Deliver(dialog, AccountServicePacket(dialog.RequesterId(), TableData(20105, kItems)));
        const struct {
            const char* phone;
            const char* email;
            const char* box;
        } cases[] = {
            {"010-1234567", "a@bc.d", "请填写正确的邮箱地址,以便我们的工作人员及时与你联系"},
            {"12345", "ab@c.d", "请填写必要的联系电话,以便我们的工作人员及时与你联系"},
        };
        for (const auto& c : cases) {
            dialog.SetDlgItemText(CDlgBKZiXunInfo::kPhoneEdit, c.phone);
            dialog.SetDlgItemText(CDlgBKZiXunInfo::kEmailEdit, c.email);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDOK)->m_hWnd));
            platform::testing::RunUntilIdle();
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(c.box, boxes.back());
        }
    });
    EXPECT_EQ(2u, boxes.size());
}

} // namespace
