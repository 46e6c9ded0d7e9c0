// The information tree page's browse dialog as the program installs it: a list of titles shows in
// the page's dialog, and after the user closed that dialog the next list shows in a new one.
#include "lmr/info/pages/info_tree_browse_dialog.h"

#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/info/pages/dlg_uo_info_data_browse.h"
#include "lmr/info/web/web_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/info_index.h"
#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class InfoTreeBrowseDialogTest : public web_testing::PageTemplateTest {
protected:
    void SetUp() override {
        OpenTemplate(kInfoTreePageId, "CInfoTreeDisp");
        browserMaker = CInfoTreeDisp::BrowserMaker.Fill(&MakeInfoTreeBrowseDialog);
        for (const char* title : {"美元走强", "欧元回落"}) {
            auto* entry = new InfoIndex{};
            std::strncpy(entry->szTitle, title, sizeof entry->szTitle - 1);
            entries.Add(entry);
        }
    }
    void TearDown() override {
        DeleteInfoRecords(entries);
        browserMaker.Reset();
        PageTemplateTest::TearDown();
    }
    // The dialog of the information tree page, null when it shows none.
    static CDlgUOInfoDataBrowse* ShownDialog() {
        CUOChildFrame* frame = OpenPageFrame(kInfoTreePageId, 0);
        auto* page = frame != nullptr ? dynamic_cast<CInfoTreeDisp*>(frame->GetCurrentPage()) : nullptr;
        InfoTreeBrowser* browser = page != nullptr ? page->GetBrowseDialog() : nullptr;
        return browser != nullptr ? dynamic_cast<CDlgUOInfoDataBrowse*>(browser->BrowserWindow()) : nullptr;
    }
    void ShowList() {
        ShowTitleListOnTreePage({"%s特色资讯路径", "期货外汇", "外汇快讯", "InfoTree.ini", &entries});
        platform::testing::RunUntilIdle();
    }

    ServiceHandle browserMaker;
    InfoIndexArray entries;
};

TEST_F(InfoTreeBrowseDialogTest, AListAfterTheUserClosedTheDialogShowsInANewOne) {
    ShowList();
    CDlgUOInfoDataBrowse* first = ShownDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TitleList().GetItemCount(), 2);

    // Esc in the dialog, as its dialog manager gives it: the dialog goes.
    first->SendMessage(WM_COMMAND, IDCANCEL, 0);
    platform::testing::RunUntilIdle();

    ShowList();
    CDlgUOInfoDataBrowse* second = ShownDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(::IsWindow(second->m_hWnd));
    EXPECT_EQ(second->TitleList().GetItemCount(), 2);
}

TEST_F(InfoTreeBrowseDialogTest, APressInTheDialogOrOnItsTitleListIsAPressOnThePage) {
    ShowList();
    CDlgUOInfoDataBrowse* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    CUOChildFrame* frame = OpenPageFrame(kInfoTreePageId, 0);
    ASSERT_NE(frame, nullptr);
    CViewCutPage* page = frame->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    CRect row;
    ASSERT_TRUE(dialog->TitleList().GetItemRect(0, &row, LVIR_LABEL));
    struct Place {
        const char* what;
        HWND window;
        POINT at;
    };
    // The title line lets presses through to the dialog itself.
    for (const Place& place : {Place{"the title line", dialog->m_hWnd, {20, 4}},
                               Place{"the title list", dialog->TitleList().m_hWnd, row.CenterPoint()}}) {
        CViewCutPage::SetLastClickedPage(nullptr);
        platform::testing::Click(place.window, place.at);
        EXPECT_EQ(CViewCutPage::GetLastClickedPage(), page) << place.what;
        EXPECT_EQ(frame->GetActivePage(), page) << place.what;
    }
    CViewCutPage::SetLastClickedPage(nullptr);
}

} // namespace
