// The chart label dialog in its three modes: the functions it offers, what OK needs and stores, and
// which picture files it takes.
#include "lmr/tools/chart/dlg_label_add.h"

#include "common/config/user_path.h"

#include "platform/controls/list_view.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// Runs the real dialog against real folders on disk, because the folder check resolves paths
// through the file system.
class DlgLabelAddTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(platform::testing::InProgramFolder("ObjectButtomDir"));
        platform::testing::WriteTestFile("ObjectButtomDir/放大.bmp", "BM");
        // Its name begins with the button folder's full name, so a check that compared only
        // leading text would wrongly accept x.bmp.
        std::filesystem::create_directories(platform::testing::InProgramFolder("ObjectButtomDirX"));
        platform::testing::WriteTestFile("ObjectButtomDirX/x.bmp", "BM");
    }
    // Runs the dialog; act works it; then OK is pressed and a dialog still open is cancelled.
    int Run(LabelObject& record, int mode, const std::function<void(CDlgLabelAdd& dialog)>& act,
            CListCtrl* excluded = nullptr) {
        // Set up before DoModal, which blocks until the dialog ends; the trailing IDOK is what
        // closes it in tests that expect success.
        modals.Act(ModalKind::Dialog, [&](HWND window) {
            auto* dialog = dynamic_cast<CDlgLabelAdd*>(CWnd::FromHandle(window));
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        });
        CDlgLabelAdd dialog(nullptr, &record, mode);
        // Has to precede DoModal, because the rows are built while the dialog opens.
        dialog.SetExcludedList(excluded);
        return static_cast<int>(dialog.DoModal());
    }
    // Returns the texts of all rows in order and puts the selected one in *selected, or an empty
    // string if no row is selected.
    static std::vector<std::string> Offered(CDlgLabelAdd& dialog, std::string* selected) {
        auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(CDlgLabelAdd::kFunction));
        std::vector<std::string> names;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString name;
            list->GetLBText(i, name);
            names.push_back(name.GetString());
        }
        *selected = "";
        if (list->GetCurSel() >= 0) {
            CString name;
            list->GetLBText(list->GetCurSel(), name);
            *selected = name.GetString();
        }
        return names;
    }
    // Setting the row from code sends no selection notice; the dialog needs none, as it reads the
    // selection on OK.
    static void Choose(CDlgLabelAdd& dialog, int row) {
        static_cast<CComboBox*>(dialog.GetDlgItem(CDlgLabelAdd::kFunction))->SetCurSel(row);
    }
    void Browse(CDlgLabelAdd& dialog, const std::string& path) {
        // The answer is queued first, since the click below returns only after the file dialog has
        // closed.
        modals.Choose(ModalKind::OpenFile, {path});
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgLabelAdd::kBrowse, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(CDlgLabelAdd::kBrowse)->m_hWnd));
    }
    static std::string Picture(CDlgLabelAdd& dialog) {
        return platform::testing::DialogItemText(dialog.m_hWnd, CDlgLabelAdd::kPicture);
    }

    platform::testing::ModalAnswers modals;
};

// Row 19 of the label table is the drawing toolbar, kind 512 and id 29797. The first OK must be
// refused for want of a picture; the second, sent by Run after browsing, must succeed.
TEST_F(DlgLabelAddTest, ANewLabelNeedsAPictureOfTheButtonFolder) {
    LabelObject record;
    std::string before, after;
    const int result = Run(record, CDlgLabelAdd::kNewLabel, [&](CDlgLabelAdd& dialog) {
        Choose(dialog, 19);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        before = Picture(dialog);
        Browse(dialog, std::string(GetUserPath(31, 0).GetString()) + "放大.bmp");
        after = Picture(dialog);
    });
    EXPECT_EQ(before, "") << "OK without a picture keeps the dialog open";
    EXPECT_EQ(after, "放大.bmp");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.picture, "放大.bmp");
    EXPECT_EQ(record.kind, 512);
    EXPECT_EQ(record.id, 29797);
    EXPECT_EQ(record.functionName, "画线工具条");
}

TEST_F(DlgLabelAddTest, APictureIsTakenOnlyFromTheButtonFolderItself) {
    const std::string folder = GetUserPath(31, 0).GetString();
    // Cuts the last 16 characters, the 15 of "ObjectButtomDir" and its separator, to reach the
    // parent folder.
    const std::string program = GetUserPath(31, 0).Left(GetUserPath(31, 0).GetLength() - 16).GetString();
    // The last two paths both contain "..": one leads out to the look-alike folder and is refused,
    // the other goes through "sub" and comes back, so it is taken. An empty string means the
    // picture box stayed as it was.
    const struct {
        std::string path;
        const char* taken;
    } cases[] = {
        {folder + "放大.bmp", "放大.bmp"},
        {program + "ObjectButtomDirX\\x.bmp", ""},
        {folder + "..\\ObjectButtomDirX\\x.bmp", ""},
        {folder + "sub\\..\\放大.bmp", "放大.bmp"},
    };
    for (const auto& c : cases) {
        LabelObject record;
        std::string shown;
        Run(record, CDlgLabelAdd::kNewLabel, [&](CDlgLabelAdd& dialog) {
            Browse(dialog, c.path);
            shown = Picture(dialog);
            // Cancelled here because no function was chosen, so OK alone would not close the
            // dialog.
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(shown, c.taken) << c.path;
    }
    // The same rule asked directly, without a dialog in between.
    EXPECT_TRUE(CDlgLabelAdd::IsInFolder((folder + "放大.bmp").c_str(), folder.c_str()));
    EXPECT_FALSE(CDlgLabelAdd::IsInFolder((program + "ObjectButtomDirX\\x.bmp").c_str(), folder.c_str()));
}

// The id 29797 selects its row with kind 512 but nothing with kind 0, while 0 and 7 select the
// second row. A comparison by id alone would fail the middle case.
TEST_F(DlgLabelAddTest, AnExistingLabelOpensOnItsFunctionOnlyWhenKindAndIdBothMatch) {
    const struct {
        int kind;
        int id;
        const char* selected;
    } cases[] = {{512, 29797, "画线工具条"}, {0, 29797, ""}, {0, 7, "后一走势"}};
    for (const auto& c : cases) {
        LabelObject record;
        record.kind = c.kind;
        record.id = c.id;
        record.picture = "放大.bmp";
        std::string selected;
        size_t offered = 0;
        Run(record, CDlgLabelAdd::kEditLabel, [&](CDlgLabelAdd& dialog) {
            offered = Offered(dialog, &selected).size();
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(selected, c.selected) << c.kind << " " << c.id;
        // The whole label table: no list of exclusions was given.
        EXPECT_EQ(offered, 25u);
    }
}

// The two rows name 40001 and 40034, so "笔" and "值" drop out of the ten tab functions and eight
// remain. Row 0 is then "价", the second table entry. Getting 40002 back shows that OK follows the
// row's pointer and not its number.
TEST_F(DlgLabelAddTest, ATabLeavesOutTheCallersFunctionsAndNeedsNoPicture) {
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    CListCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 200, 100), &owner, 5));
    tabs.InsertColumn(0, "id", LVCFMT_LEFT, 60);
    // One row has text after the id and one has the id alone; both forms must exclude.
    tabs.InsertItem(0, "40001 笔");
    tabs.InsertItem(1, "40034");
    LabelObject record;
    std::vector<std::string> offered;
    std::string selected;
    // Starts as true so that the check below fails if the dialog code never ran.
    bool pictureShown = true;
    const int result = Run(
        record, CDlgLabelAdd::kNewTab,
        [&](CDlgLabelAdd& dialog) {
            offered = Offered(dialog, &selected);
            pictureShown = dialog.GetDlgItem(CDlgLabelAdd::kPicture)->IsWindowVisible() != FALSE;
            Choose(dialog, 0);
        },
        &tabs);
    EXPECT_EQ(offered, (std::vector<std::string>{"价", "势", "指", "成", "财", "配", "预", "选"}));
    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.id, 40002);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.functionName, "价");
    tabs.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
