// The export file dialog as a user fills it: the tabs offered, the name typed, and the path and kind
// its caller gets, or the message that keeps it open.
#include "lmr/tools/data/data_output.h"

#include "common/config/config_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ModalKind;

struct Outcome {
    INT_PTR result = 0;
    std::vector<std::string> tabs;
    std::string shownName;
    std::string path;
    int kind = -1;
    std::vector<std::string> boxes;
};

class DataOutputTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        folder = std::string(UseTestProgramFolder());
    }
    // Opens the page's chooser for the kinds, selects the tab (when not -1), types the name (when given) and
    // presses OK; a dialog still open after that is cancelled.
    Outcome Run(int kinds, int tab, const char* typed) {
        Outcome outcome;
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                HWND tabs = ::GetDlgItem(dialog, CDataOutput::kTabs);
                const int count = static_cast<int>(::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    char text[32] = {};
                    TCITEM item{};
                    item.mask = TCIF_TEXT;
                    item.pszText = text;
                    item.cchTextMax = sizeof text;
                    ::SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                    outcome.tabs.push_back(text);
                }
                if (tab >= 0) {
                    ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
                    NMHDR change{tabs, CDataOutput::kTabs, static_cast<UINT>(TCN_SELCHANGE)};
                    ::SendMessage(dialog, WM_NOTIFY, CDataOutput::kTabs, reinterpret_cast<LPARAM>(&change));
                }
                char shown[MAX_PATH] = {};
                ::GetDlgItemText(dialog, CDataOutput::kName, shown, sizeof shown);
                outcome.shownName = shown;
                if (typed != nullptr)
                    ::SetDlgItemText(dialog, CDataOutput::kName, typed);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDataOutput::kTemplateId);
        // Through the chooser the pages call, which hands on what the dialog collected.
        CString path;
        outcome.result = ChooseDataOutput(nullptr, kinds, &path, &outcome.kind) ? IDOK : IDCANCEL;
        outcome.path = path;
        for (const auto& request : answers.Requests())
            if (request.kind == ModalKind::MessageBox)
                outcome.boxes.push_back(request.caption + ":" + request.text);
        return outcome;
    }
    std::string folder;
};

TEST_F(DataOutputTest, TheTabsFollowTheMaskInTextSpreadsheetPictureOrder) {
    const struct {
        int kinds;
        std::vector<std::string> tabs;
        const char* defaultName;
    } cases[] = {
        {7, {"文本文件", "Excel文件", "图形文件"}, "UO.txt"},
        {6, {"Excel文件", "图形文件"}, "UO.xls"},
        {4, {"图形文件"}, "UO.bmp"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.kinds, -1, nullptr);
        EXPECT_EQ(c.tabs, outcome.tabs) << c.kinds;
        EXPECT_EQ(folder + c.defaultName, outcome.shownName) << c.kinds;
        EXPECT_EQ(IDOK, outcome.result) << c.kinds;
        EXPECT_EQ(folder + c.defaultName, outcome.path) << c.kinds;
        EXPECT_EQ(0, outcome.kind) << c.kinds;
    }
}

TEST_F(DataOutputTest, TheNameTypedDecidesThePathOrKeepsTheDialogOpen) {
    const struct {
        int tab;
        const char* typed;
        INT_PTR result;
        std::string path;
        const char* box;
    } cases[] = {
        {1, nullptr, IDOK, "UO.xls", nullptr},
        {1, "report", IDOK, "UO.xls", nullptr},
        {2, "report", IDOK, "UO.bmp", nullptr},
        {0, "a.b.txt", IDOK, "a.b.txt", nullptr},
        {0, "data.TXT", IDOK, "data.TXT", nullptr},
        {2, "chart.xls", IDOK, "chart.xls", nullptr},
        {0, "sub\\x.txt", IDOK, "sub\\x.txt", nullptr},
        {0, "data.csv", IDCANCEL, "", "提示:请输入合法文件名"},
        {0, "a.txt.doc", IDCANCEL, "", "提示:请输入合法文件名"},
        {0, "", IDCANCEL, "", "提示:请输入文件名"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(7, c.tab, c.typed);
        EXPECT_EQ(c.result, outcome.result) << c.typed;
        if (c.result == IDOK) {
            EXPECT_EQ(folder + c.path, outcome.path) << c.typed;
            EXPECT_EQ(c.tab, outcome.kind) << c.typed;
        }
        EXPECT_EQ(c.box != nullptr ? std::vector<std::string>{c.box} : std::vector<std::string>{},
                  outcome.boxes)
            << c.typed;
    }
}

TEST_F(DataOutputTest, ANameGivenInFullStaysWhereItPoints) {
    for (const char* typed : {"D:\\export\\day.txt", "\\export\\day.xls", "/tmp/day.bmp"}) {
        const Outcome outcome = Run(7, -1, typed);
        EXPECT_EQ(IDOK, outcome.result) << typed;
        EXPECT_EQ(typed, outcome.path);
    }
}

TEST_F(DataOutputTest, BrowsingChoosesThePathOfTheSelectedKind) {
    platform::testing::ModalAnswers answers;
    const std::string chosen = folder + "picked.bmp";
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            HWND tabs = ::GetDlgItem(dialog, CDataOutput::kTabs);
            ::SendMessage(tabs, TCM_SETCURSEL, 2, 0);
            NMHDR change{tabs, CDataOutput::kTabs, static_cast<UINT>(TCN_SELCHANGE)};
            ::SendMessage(dialog, WM_NOTIFY, CDataOutput::kTabs, reinterpret_cast<LPARAM>(&change));
            ::SendMessage(dialog, WM_COMMAND, CDataOutput::kBrowse, 0);
            char shown[MAX_PATH] = {};
            ::GetDlgItemText(dialog, CDataOutput::kName, shown, sizeof shown);
            EXPECT_EQ(chosen, shown);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDataOutput::kTemplateId);
    answers.Choose(ModalKind::SaveFile, {chosen});
    CString path;
    int type = -1;
    EXPECT_TRUE(ChooseDataOutput(nullptr, 7, &path, &type));
    EXPECT_EQ(chosen, std::string(path));
    EXPECT_EQ(2, type);
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_EQ(ModalKind::SaveFile, answers.Requests()[1].kind);
}

} // namespace
