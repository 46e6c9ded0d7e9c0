// The indicator templates of the K-line page as a user manages them in the running program: the
// template list of the page's tab bar, clicked, opens the dialogs the program's start installs.
#include "lmr/runners/demo_program_road_test_support.h"
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/ui/dlg_indicator_templates.h"
#include "lmr/ui/install_indicator_templates.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "platform/testing/modal_answer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using runners_testing::ShownPage;

// The section holds one key per template name, so a rename shows in the file as one key gone and
// another present.
constexpr char kTechSection[] = "技术-Tab公式分组";

// The template is on file before the program starts, and the test reaches it with injected mouse
// input, not by calling the bar's handlers.
class IndicatorTemplatesRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void BeforeStart() override {
        InstallIndicatorTemplateDialogs(services);
        WriteIniString(kTechSection, "均线组", "MA;VOL;|0,4353,600000", GetAdvanceFileCfgPath());
    }
    // The rect is taken by value because ClientToScreen rewrites it in place, and the injected
    // mouse needs screen coordinates. A dialog opened by the click runs inside this call, so its
    // answers have to be queued beforehand.
    void Click(CZovCoolTab* bar, CRect item) {
        bar->ClientToScreen(&item);
        platform::InjectMouse(WM_LBUTTONDOWN, item.CenterPoint());
        platform::InjectMouse(WM_LBUTTONUP, item.CenterPoint());
        platform::testing::RunUntilIdle();
    }
};

TEST_F(IndicatorTemplatesRoadTest, RenamingATemplateInTheManageDialogAsksTheNewNameAndMovesItInTheFile) {
    ASSERT_TRUE(runners_testing::RunUntilKLineBars(10));
    CZovCoolTab* bar = ShownPage()->GetAnalysisBar();
    ASSERT_NE(bar, nullptr);
    const ZovTCItem* templates = nullptr;
    // A null item ends the loop.
    for (int i = 0; const ZovTCItem* item = bar->GetLeadingItem(i); ++i)
        if (item->text == "模板")
            templates = item;
    ASSERT_NE(templates, nullptr);
    Click(bar, templates->rect);
    ASSERT_NE(bar->FindItemByText("均线组", 0), -1) << "the general template is listed";
    const int manage = bar->FindItemByText("管理模板", 0);
    ASSERT_NE(manage, -1);

    ModalAnswers answers;
    CString askedCaption;
    // Queued first although it comes up second: the manage dialog's action below presses the
    // rename button, and the template ids tell the two answers apart.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            ::GetWindowText(dialog, askedCaption.GetBuffer(64), 64);
            // GetBuffer leaves the length unset; ReleaseBuffer takes it from the terminator,
            // before the text is compared.
            askedCaption.ReleaseBuffer();
            ::SetDlgItemText(dialog, CDlgNewBlockNameSet::kNameEdit, "量价组");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgNewBlockNameSet::kTemplateId);
    std::vector<std::string> rows;
    std::vector<int> images;
    CImageList* icons = nullptr;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            // FromHandlePermanent gives only an object already attached to the window, never a
            // temporary wrapper, so the cast can check its class. A failed assertion here leaves
            // just the lambda.
            auto* dialog = dynamic_cast<CDlgInputNameSet*>(CWnd::FromHandlePermanent(window));
            ASSERT_NE(dialog, nullptr);
            CListCtrl& list = dialog->List();
            for (int row = 0; row < list.GetItemCount(); ++row)
                if (list.GetItemText(row, 0) == "均线组")
                    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ::SendMessage(::GetDlgItem(window, CDlgInputNameSet::kRenameButton), BM_CLICK, 0, 0);
            // BM_CLICK was sent, not posted, so the name dialog has been answered by now and the
            // rows read here are those after the rename.
            for (int row = 0; row < list.GetItemCount(); ++row) {
                rows.emplace_back(list.GetItemText(row, 0).GetString());
                // GetItem fills only the fields named in the mask; without LVIF_IMAGE the image
                // index would stay zero.
                LVITEM item{};
                item.mask = LVIF_IMAGE;
                item.iItem = row;
                list.GetItem(&item);
                images.push_back(item.iImage);
            }
            icons = list.GetImageList(LVSIL_SMALL);
            ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDlgInputNameSet::kTemplateId);
    Click(bar, bar->GetTCItem(manage)->rect);

    EXPECT_EQ(answers.Pending(), 0u) << "both dialogs came up";
    EXPECT_STREQ(askedCaption, "模板重命名");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "量价组"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "均线组"), rows.end());
    ASSERT_NE(GetPublicData()->m_toolImages.get(), nullptr);
    EXPECT_EQ(icons, GetPublicData()->m_toolImages.get()) << "the settings' small icons";
    // One 12 is expected per row, so three rows must give {12, 12, 12}.
    EXPECT_EQ(images, std::vector<int>(rows.size(), 12)) << "the indicator icon, the renamed row too";
    const CString file = GetAdvanceFileCfgPath();
    // The default passed is empty, so a key that is gone reads as empty; the next check wants its
    // value unchanged under the new name.
    EXPECT_STREQ(ReadIniText(kTechSection, "均线组", "", file), "");
    EXPECT_STREQ(ReadIniText(kTechSection, "量价组", "", file), "MA;VOL;|0,4353,600000");
    EXPECT_NE(bar->FindItemByText("量价组", 0), -1) << "the page lists the renamed template";
    EXPECT_EQ(bar->FindItemByText("均线组", 0), -1);
}

} // namespace
