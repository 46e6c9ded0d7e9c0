#include "lmr/info/web/uo_html_dlg.h"

#include "lmr/info/web/page_requests.h"
#include "lmr/info/web/web_test_support.h"
#include "lmr/tables/page_tables.h"

#include "common/config/letter_pairs.h"
#include "platform/controls/commctrl.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace web_testing;

class HtmlDialogTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        std::filesystem::create_directories(InProgramFolder("res"));
        std::filesystem::copy_file(std::filesystem::path(LMR_RUNTIME_DIR) / "res" / "10045.htm",
                                   InProgramFolder("res/10045.htm"));
    }
    void TearDown() override {
        if (dialog != nullptr && ::IsWindow(window))
            dialog->DestroyWindow();
        WebViewTest::TearDown();
    }
    CUOHtmlDlg* Open() {
        dialog = ShowHtmlDialog(SW_SHOWNORMAL);
        window = dialog != nullptr ? dialog->m_hWnd : nullptr;
        RunUntilIdle();
        return dialog;
    }
    platform::HeadlessWebView* Page() { return platform::AsHeadless(dialog->GetView()->GetWebView()); }
    CUOHtmlDlg* dialog = nullptr;
    HWND window = nullptr;
};

TEST_F(HtmlDialogTest, TheAddAccountFormSendsTheAddUserRequestAndThePageStays) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(dialog->GetTabs().GetItemCount(), 1);
    TCITEM item{};
    char caption[32] = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    ASSERT_TRUE(dialog->GetTabs().GetItem(0, &item));
    EXPECT_STREQ(caption, "添加账户");
    const std::string page = Page()->Location();
    EXPECT_NE(page.find("res\\10045.htm"), std::string::npos) << page;
    EXPECT_EQ(Page()->Title(), "添加账户");
    const std::optional<std::string> body = Page()->BodyInnerHtml();
    ASSERT_TRUE(body.has_value());
    size_t at = body->find("frmLogin");
    for (const char* field :
         {"ZovAddUsrCommand", "user", "password", "checkpassword", "limit", "overtime", "comment"}) {
        const size_t next = body->find(std::string("name=\"") + field + "\"", at);
        EXPECT_NE(next, std::string::npos) << field << " follows in the form";
        at = next;
    }
    // The form's GET, as the browser makes it from the filled fields.
    Page()->InjectNavigation(
        {page + "?ZovAddUsrCommand=2&user=zhang&password=pw&checkpassword=pw&limit=3&overtime=30&comment=",
         "", true, false});
    RunUntilIdle();
    ASSERT_EQ(frame->requests.size(), 1u);
    ASSERT_EQ(frame->requests[0].size(), kAddUserRequestSize);
    EXPECT_EQ(frame->requests[0][0] | frame->requests[0][1] << 8, kAddUserRequestType);
    EXPECT_EQ(frame->requests[0][18], 2) << "the branch office chosen";
    EXPECT_EQ(Page()->Location(), page);
}

TEST_F(HtmlDialogTest, OneDialogIsShownAgainUntilItIsClosedThenANewOneIsMade) {
    CUOHtmlDlg* first = Open();
    ASSERT_NE(first, nullptr);
    first->ShowWindow(SW_HIDE);
    EXPECT_EQ(ShowHtmlDialog(SW_SHOWNORMAL), first);
    EXPECT_TRUE(first->IsWindowVisible());
    first->SendMessage(WM_COMMAND, IDCANCEL);
    RunUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(::IsWindow(window));
}

TEST_F(HtmlDialogTest, ADownloadIndexEntryAsksThroughItsCommandAddressWithTheRecord) {
    const std::vector<BYTE> record = BuildDownloadIndexRecord("index\\list.dat");
    ASSERT_EQ(record.size(), CUOHtmlDlg::kDownloadIndexRecordSize);
    EXPECT_EQ(record[0] | record[1] << 8, 8);
    EXPECT_EQ(record[2], 1) << "the serial moves on first";
    EXPECT_STREQ(reinterpret_cast<const char*>(&record[16]), "index\\list.dat");
    const CString address = DownloadIndexAddress(record);
    EXPECT_EQ(std::string(address),
              std::string("ZovDownIndexCommand\x01&") +
                  std::string(EncodeMarkedBlob(record.data(), static_cast<int>(record.size()))));
    const std::vector<BYTE> longTarget = BuildDownloadIndexRecord(std::string(400, 'x').c_str());
    EXPECT_EQ(longTarget[2], 2);
    EXPECT_EQ(longTarget[275], 'x');
    EXPECT_EQ(longTarget.size(), CUOHtmlDlg::kDownloadIndexRecordSize);
}

} // namespace
