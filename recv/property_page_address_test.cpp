#include "recv/property_page_address.h"

#include "common/config/ini_file.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/controls/property_sheet.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "recv/comm_site_settings.h"
#include "recv/dlg_add_hq_server.h"
#include "recv/library_profile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace address_page_test {

using platform::ModalKind;
using Page = CPropertyPageAddress;

class AddressPageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        platform::testing::WriteTestFile("Setting\\Communication.ini", "");
        std::memset(&CommSettingsSite(), 0, sizeof(SiteRecord));
    }
    static void AllowEditing() {
        platform::testing::WriteTestFile("Setting\\Quillmere.ini", "[登录设置]\r\nLogin=1\r\n");
    }
    static void WriteEntry(const char* section, const char* address, WORD port) {
        ServerRecord entry;
        ClearServerRecord(entry);
        std::strncpy(entry.szName, section, sizeof entry.szName - 1);
        std::strncpy(entry.szAddress, address, sizeof entry.szAddress - 1);
        entry.wPort = port;
        CUOConfigBase().WriteServerRecord(section, entry, LibraryProfileFile());
    }
    static void WriteCurrentServer(const char* name) {
        SiteRecord site;
        ClearSiteRecord(site);
        std::strncpy(site.szCurServer[0], name, sizeof site.szCurServer[0] - 1);
        CUOConfigBase().WriteSitePublicInfo(site, LibraryProfileFile());
    }
    static CStringArray Sections() {
        CStringArray names;
        ReadIniKeyNames(nullptr, names, LibraryProfileFile());
        return names;
    }
    static bool HasSection(const char* name) {
        const CStringArray names = Sections();
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i] == name)
                return true;
        return false;
    }
    // Runs the page in a sheet; act sees it open.
    void Run(std::function<void(Page&)> act) {
        Page page(Page::kQuoteTemplate, 0);
        CPropertySheet sheet("通讯设置");
        sheet.AddPage(&page);
        answers.Act(ModalKind::PropertySheet, [&](HWND) {
            act(page);
            platform::testing::QueueKey(VK_ESCAPE);
        });
        sheet.DoModal();
    }
    static std::vector<std::string> Rows(Page& page) {
        return platform::testing::ColumnTexts(page.ServerList(), 0);
    }
    static bool Shown(Page& page, int id) { return ::IsWindowVisible(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    static bool Enabled(Page& page, int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    // Selects exactly these rows, marking the last.
    static void Select(Page& page, std::initializer_list<int> rows) {
        CListCtrl& list = page.ServerList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) {
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            list.SetSelectionMark(row);
        }
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(AddressPageTest, TheCurrentServerOpensAsTheDefaultRowWhateverItsCase) {
    WriteEntry("行情-ABC", "10.0.0.1", 7709);
    WriteEntry("期货-x", "10.0.0.9", 7709);
    WriteEntry("行情-def", "10.0.0.2", 7710);
    WriteCurrentServer("行情-abc");
    Run([](Page& page) {
        EXPECT_EQ((std::vector<std::string>{"ABC", "def"}), Rows(page));
        EXPECT_EQ(0, page.DefaultRow());
        EXPECT_EQ(0, page.ServerList().GetSelectionMark());
        EXPECT_EQ(CString(""), page.ServerList().GetItemText(0, 1)) << "names only without editing";
        EXPECT_FALSE(Shown(page, Page::kAddButton));
        EXPECT_FALSE(Shown(page, Page::kModifyButton));
        EXPECT_FALSE(Shown(page, Page::kDeleteButton));
        EXPECT_FALSE(Enabled(page, Page::kSetDefaultButton)) << "the default row is selected";
    });
}

TEST_F(AddressPageTest, WithNoCurrentServerTheFirstRowBecomesTheDefault) {
    AllowEditing();
    WriteEntry("行情-def", "10.0.0.2", 7710);
    WriteEntry("行情-ghi", "10.0.0.3", 7711);
    Run([](Page& page) {
        EXPECT_EQ(0, page.DefaultRow());
        EXPECT_EQ(CString("行情-def"), SetCurrentServerName(1, FALSE, nullptr, FALSE));
        EXPECT_EQ(CString("10.0.0.2"), page.ServerList().GetItemText(0, 1));
        EXPECT_EQ(CString("7710"), page.ServerList().GetItemText(0, 2));
        Select(page, {1});
        page.SendMessage(WM_COMMAND, Page::kSetDefaultButton, 0);
        EXPECT_EQ(1, page.DefaultRow());
        EXPECT_EQ(CString("行情-ghi"), SetCurrentServerName(1, FALSE, nullptr, FALSE));
    });
}

TEST_F(AddressPageTest, ANewUserCanAddAFirstServer) {
    WriteCurrentServer("");
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            EXPECT_EQ(9988, static_cast<int>(::GetDlgItemInt(dialog, CDlgAddHQServer::kPortEdit, nullptr, FALSE)));
            ::SetDlgItemText(dialog, CDlgAddHQServer::kNameEdit, "本机");
            ::SetDlgItemText(dialog, CDlgAddHQServer::kAddressEdit, "127.0.0.1");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgAddHQServer::kTemplateId);
    Run([](Page& page) {
        EXPECT_FALSE(page.IsEditing());
        EXPECT_TRUE(Shown(page, Page::kAddButton)) << "an empty list offers adding";
        page.SendMessage(WM_COMMAND, Page::kAddButton, 0);
        EXPECT_EQ((std::vector<std::string>{"本机"}), Rows(page));
        EXPECT_EQ(0, page.DefaultRow());
        EXPECT_FALSE(Shown(page, Page::kAddButton));
    });
    ServerRecord written;
    ASSERT_TRUE(CUOConfigBase().ReadServerRecord("行情-本机", written, 1, LibraryProfileFile()));
    EXPECT_EQ(9988, written.wPort);
    EXPECT_STREQ("127.0.0.1", written.szAddress);
    EXPECT_EQ(CString("行情-本机"), SetCurrentServerName(1, FALSE, nullptr, FALSE));
}

TEST_F(AddressPageTest, DeletingMovesTheDefaultOnlyWhenTheLastRowRemovedHadIt) {
    AllowEditing();
    const struct {
        const char* label;
        std::initializer_list<int> selected;
        const char* current;
        std::vector<std::string> rows;
        int defaultRow;
    } cases[] = {
        {"the default last row", {3}, "行情-d", {"a", "b", "c"}, 2},
        {"rows 1 and 3 with 3 the default", {1, 3}, "行情-d", {"a", "c"}, -1},
        {"rows 1 and 3 with 1 the default", {1, 3}, "行情-b", {"a", "c"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platform::testing::WriteTestFile("Setting\\Communication.ini", "");
        for (const char* name : {"行情-a", "行情-b", "行情-c", "行情-d"})
            WriteEntry(name, "10.0.0.1", 7709);
        WriteCurrentServer(c.current);
        answers.Return(ModalKind::MessageBox, IDYES);
        Run([&c](Page& page) {
            Select(page, c.selected);
            page.SendMessage(WM_COMMAND, Page::kDeleteButton, 0);
            EXPECT_EQ(c.rows, Rows(page));
            EXPECT_EQ(c.defaultRow, page.DefaultRow());
        });
        EXPECT_FALSE(HasSection("行情-d"));
    }
}

TEST_F(AddressPageTest, RenamingAnEntryMovesItsSection) {
    AllowEditing();
    WriteEntry("行情-abc", "10.0.0.1", 7709);
    WriteCurrentServer("行情-abc");
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            char name[64] = {};
            ::GetDlgItemText(dialog, CDlgAddHQServer::kNameEdit, name, sizeof name);
            EXPECT_STREQ("abc", name);
            ::SetDlgItemText(dialog, CDlgAddHQServer::kNameEdit, "xyz");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgAddHQServer::kTemplateId);
    Run([](Page& page) {
        page.SendMessage(WM_COMMAND, Page::kModifyButton, 0);
        EXPECT_EQ((std::vector<std::string>{"xyz"}), Rows(page));
        EXPECT_EQ(0, page.DefaultRow());
    });
    EXPECT_FALSE(HasSection("行情-abc"));
    EXPECT_TRUE(HasSection("行情-xyz"));
    EXPECT_EQ(CString("行情-xyz"), SetCurrentServerName(1, FALSE, nullptr, FALSE));
}

TEST(CurrentServerNameTest, ChannelsOutsideTwoToSixShareTheQuoteField) {
    std::memset(&CommSettingsSite(), 0, sizeof(SiteRecord));
    const struct {
        int channel;
        const char* name;
        const char* stored;
        int field;
    } cases[] = {{1, "a", "行情-a", 0}, {2, "b", "期货-b", 1}, {6, "c", "外盘-c", 5}, {7, "d", "行情-d", 0},
                 {0, "e", "行情-e", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(CString(""), SetCurrentServerName(c.channel, TRUE, c.name, FALSE));
        EXPECT_STREQ(c.stored, CommSettingsSite().szCurServer[c.field]);
        EXPECT_EQ(CString(c.stored), SetCurrentServerName(c.channel, FALSE, nullptr, FALSE));
    }
    SetCurrentServerName(1, TRUE, std::string(300, 'n').c_str(), FALSE);
    EXPECT_EQ(127u, strnlen(CommSettingsSite().szCurServer[0], 128)) << "cut within its field";
}

} // namespace address_page_test
