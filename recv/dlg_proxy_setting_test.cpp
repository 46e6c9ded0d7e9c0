#include "recv/dlg_proxy_setting.h"
#include "recv/wep_dlg_proxy_list.h"

#include "common/config/ini_file.h"
#include "common/config/password_scan_test_support.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "recv/comm_site_settings.h"
#include "recv/default_mark_list.h"
#include "recv/entry_dialog_test_support.h"
#include "recv/library_profile.h"
#include "recv/site_record_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace proxy_dialogs_test {

using site_record_testing::StoredSite;

using platform::ModalKind;
using Dlg = CDlgProxySetting;
using List = WEPDlgProxyList;

ProxyRecord Proxy(const char* address, LONG port, LONG kind, const char* user = "") {
    ProxyRecord record{};
    std::strncpy(record.szAddress, address, sizeof record.szAddress - 1);
    std::strncpy(record.szUser, user, sizeof record.szUser - 1);
    record.nPort = port;
    record.nType = kind;
    return record;
}

class ProxyDialogsTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        platform::testing::WriteTestFile("Setting\\Communication.ini", "");
        ClearSiteRecord(CommSettingsSite());
    }
    static void WriteProxy(const char* key, const ProxyRecord& record) {
        CUOConfigBase().WriteProxyRecord(key, record, LibraryProfileFile());
    }
    static std::vector<std::string> Sections() {
        CStringArray names;
        ReadIniKeyNames(nullptr, names, LibraryProfileFile());
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            out.push_back(std::string(names[i]));
        return out;
    }
    // Fills the proxy dialog and presses OK; it ends with Cancel when OK left it open.
    void AnswerProxyDialog(const char* name, const char* address, const char* port,
                           std::function<void(HWND)> before = [](HWND) {}) {
        answers.Act(
            ModalKind::Dialog,
            [name, address, port, before](HWND hwnd) {
                before(hwnd);
                ::SetDlgItemText(hwnd, Dlg::kNameEdit, name);
                ::SetDlgItemText(hwnd, Dlg::kAddressEdit, address);
                ::SetDlgItemText(hwnd, Dlg::kPortEdit, port);
                ::SendMessage(hwnd, WM_COMMAND, IDOK, 0);
                if (::IsWindowVisible(hwnd))
                    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, Dlg::kTemplateId);
    }
    // Runs the list; act sees it open; it closes afterwards.
    void RunList(std::function<void(List&)> act) {
        List list;
        answers.Act(
            ModalKind::Dialog,
            [&list, act](HWND hwnd) {
                act(list);
                ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
            },
            IDOK, List::kTemplateId);
        list.DoModal();
    }
    // Selects only this row and gives it the selection mark.
    static void SelectAndMarkRowForTest(List& list, int row) {
        CListCtrl& rows = list.ProxyList();
        for (int r = 0; r < rows.GetItemCount(); ++r)
            rows.SetItemState(r, 0, LVIS_SELECTED);
        SelectAndMarkRow(rows, row);
        list.UpdateButtons();
    }
    static bool Enabled(List& list, int id) { return ::IsWindowEnabled(::GetDlgItem(list.m_hWnd, id)) != FALSE; }
    platform::testing::ModalAnswers answers;
};

TEST_F(ProxyDialogsTest, TheChecksRunInOrderAndANewEntryOpensEmpty) {
    entry_dialog_testing::ExpectEachRefused(
        answers,
        {
            {"", "", "", "请输入代理服务器的IP地址!"},
            {"p", "10.0.0.1", "", "请输入代理服务器的端口号!"},
            {"p", "10.0.0.1", "0", "请输入代理服务器的端口号!"},
            {"", "10.0.0.1", "1080", "请输入代理服务器的代理名称!"},
            {"a]b", "10.0.0.1", "1080", "代理名称不能含有方括号或控制字符!"},
        },
        [this](const entry_dialog_testing::RefusedEntry& entry) {
            AnswerProxyDialog(entry.name, entry.address, entry.port, [](HWND hwnd) {
                char port[16] = {};
                ::GetDlgItemText(hwnd, Dlg::kPortEdit, port, sizeof port);
                EXPECT_STREQ("0", port);
                EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, Dlg::kSocks4Radio));
                EXPECT_EQ(::GetDlgItem(hwnd, Dlg::kNameEdit), ::GetFocus());
            });
            Dlg dlg;
            return dlg.DoModal();
        });
}

TEST_F(ProxyDialogsTest, ARenameOntoAnotherEntryIsRefusedButAChangeOfCaseIsNot) {
    WriteProxy("代理1-Office", Proxy("10.0.0.1", 1080, 0));
    WriteProxy("代理1-home", Proxy("10.0.0.2", 1080, 0));
    AnswerProxyDialog("HOME", "10.0.0.1", "1080");
    Dlg rename;
    rename.m_strName = "Office";
    EXPECT_EQ(IDCANCEL, rename.DoModal());
    EXPECT_EQ((std::vector<std::string>{"该名称已经存在!"}), answers.MessageBoxTexts());

    AnswerProxyDialog("OFFICE", "10.0.0.1", "1080");
    Dlg recase;
    recase.m_strName = "Office";
    EXPECT_EQ(IDOK, recase.DoModal());
    EXPECT_EQ(CString("代理1-OFFICE"), recase.m_strSectionKey);
}

TEST_F(ProxyDialogsTest, HttpGetShownAsConnectForTheTradeWindowKeepsItsKind) {
    platform::testing::WriteTestFile("Setting\\Quillmere.ini", "[通讯设置-市场分类开关]\r\n交易=1\r\n");
    CommSettingsSite().hTradeWindow = 0x1234;
    AnswerProxyDialog("p", "10.0.0.1", "8080", [](HWND hwnd) {
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, Dlg::kHttpGetRadio)));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, Dlg::kHttpConnectRadio));
    });
    Dlg dlg;
    dlg.m_nKind = kProxyHttpGet;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(kProxyHttpGet, dlg.m_nKind);
}

TEST_F(ProxyDialogsTest, WithoutAMatchingDefaultTheFirstEntryBecomesIt) {
    WriteProxy("代理1-a", Proxy("10.0.0.1", 1080, 0));
    WriteProxy("代理1-b", Proxy("10.0.0.2", 1080, 0));
    CommSettingsSite().proxy = Proxy("10.9.9.9", 1080, 0);
    RunList([](List& list) { EXPECT_TRUE(list.IsDefaultRow(0)); });
    EXPECT_STREQ("10.0.0.1", StoredSite().proxy.szAddress);

    // A matching default is found whatever the case of its address.
    CommSettingsSite().proxy = Proxy("10.0.0.2", 1080, 0, "other user");
    RunList([](List& list) { EXPECT_TRUE(list.IsDefaultRow(1)); });
}

TEST_F(ProxyDialogsTest, AnEmptyListOffersOnlyAddingAndAFixedEntryOnlyTheDefault) {
    RunList([](List& list) {
        EXPECT_EQ(0, list.ProxyList().GetItemCount());
        EXPECT_FALSE(Enabled(list, List::kModifyButton));
        EXPECT_FALSE(Enabled(list, List::kDeleteButton));
        EXPECT_TRUE(Enabled(list, List::kSetDefaultButton));
    });
    WriteProxy("代理0-fixed", Proxy("10.0.0.5", 3128, 1));
    WriteProxy("代理1-mine", Proxy("10.0.0.6", 3128, 1));
    CommSettingsSite().proxy = Proxy("10.0.0.6", 3128, 1);
    RunList([](List& list) {
        SelectAndMarkRowForTest(list, 0);
        EXPECT_FALSE(Enabled(list, List::kModifyButton));
        EXPECT_FALSE(Enabled(list, List::kDeleteButton));
        EXPECT_TRUE(Enabled(list, List::kSetDefaultButton));
        list.SetDefaultProxy();
        EXPECT_TRUE(list.IsDefaultRow(0));
    });
    EXPECT_STREQ("10.0.0.5", StoredSite().proxy.szAddress);
}

TEST_F(ProxyDialogsTest, AProxyPasswordIsNeverStoredInClear) {
    AnswerProxyDialog("p", "10.0.0.1", "1080",
                      [](HWND hwnd) { ::SetDlgItemText(hwnd, Dlg::kPasswordEdit, "Px-pass9"); });
    RunList([](List& list) { list.OnAdd(); });
    ProxyRecord stored{};
    ASSERT_TRUE(CUOConfigBase().ReadProxyRecord("代理1-p", stored, LibraryProfileFile()));
    EXPECT_STREQ("Px-pass9", stored.szPassword);
    EXPECT_STREQ("Px-pass9", StoredSite().proxy.szPassword);
    EXPECT_EQ(std::vector<std::string>{}, FilesWithPassword(platform::testing::TestProgramFolder(), "Px-pass9"));
    EXPECT_EQ(std::vector<std::string>{}, FilesWithPassword(platform::testing::TestRegistryFolder(), "Px-pass9"));
}

TEST_F(ProxyDialogsTest, AddingRenamingAndDeletingKeepTheDefault) {
    WriteProxy("代理1-a", Proxy("10.0.0.1", 1080, 0));
    CommSettingsSite().proxy = Proxy("10.0.0.1", 1080, 0);
    AnswerProxyDialog("b", "10.0.0.2", "1081");
    AnswerProxyDialog("c", "10.0.0.2", "1081");
    answers.Return(ModalKind::MessageBox, IDYES);
    RunList([](List& list) {
        list.OnAdd();
        EXPECT_TRUE(list.IsDefaultRow(1)) << "a new proxy is the default at once";
        list.OnModify();
        EXPECT_EQ(CString("代理1-c"), list.ProxyList().GetItemText(1, 0));
        EXPECT_TRUE(list.IsDefaultRow(1));
        SelectAndMarkRowForTest(list, 1);
        list.OnDelete();
        EXPECT_EQ(1, list.ProxyList().GetItemCount());
        EXPECT_TRUE(list.IsDefaultRow(0)) << "the default passes to the row in its place";
    });
    const std::vector<std::string> sections = Sections();
    for (const char* gone : {"代理1-b", "代理1-c"})
        EXPECT_EQ(sections.end(), std::find(sections.begin(), sections.end(), gone)) << gone;
    EXPECT_NE(sections.end(), std::find(sections.begin(), sections.end(), "代理1-a"));
    EXPECT_STREQ("10.0.0.1", StoredSite().proxy.szAddress);
}

} // namespace proxy_dialogs_test
