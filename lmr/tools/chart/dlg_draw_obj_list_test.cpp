// The list of a figure's drawing lines over a K-line figure of seeded bars: what it lists and what
// its buttons leave in the figure.
#include "lmr/tools/chart/dlg_draw_obj_list.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"
#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"

#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// Adds to the line fixture a real parent window for the dialog and scripted answers to modal
// windows, so each test can compare the rows on screen with the lines left in the host.
class DrawObjListTest : public line_testing::LineFigureTest {
protected:
    void SetUp() override {
        LineFigureTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "view", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override {
        parent.DestroyWindow();
        LineFigureTest::TearDown();
    }
    // Appends one line in the given colour. The order of calls is the order the tests expect in
    // the list. The tool name is set by hand because the rows and Lines() are compared by it.
    void AddLine(int tool, COLORREF colour) {
        CDrawLine* line = CreateLine(host, tool, RECT{100, 100, 200, 150});
        ASSERT_NE(line, nullptr);
        line->InitTool();
        if (const LineToolInfo* info = FindLineTool(tool))
            line->SetToolName(info->name);
        line->pen.lopnColor = colour;
        host->AppendLine(line);
    }
    // Runs the dialog; act works it, then it is closed.
    void Run(const std::function<void(CDlgDrawObjList& dialog)>& act) {
        // Registered before DoModal, which does not return until the dialog has ended.
        modals.Act(ModalKind::Dialog, [&](HWND window) {
            // The cast succeeds only if the handle maps to the dialog object itself; a temporary
            // CWnd wrapper would give null.
            auto* dialog = dynamic_cast<CDlgDrawObjList*>(CWnd::FromHandle(window));
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            dialog->EndDialog(IDCANCEL);
        });
        CDlgDrawObjList dialog(&figure, &lineView, &parent);
        dialog.DoModal();
    }
    // One string per row, name and then colour as a decimal number, such as "线段 255".
    static std::vector<std::string> Rows(CDlgDrawObjList& dialog) {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.List().GetCount(); ++i) {
            const CUOListBox::ListData* record = dialog.List().GetRecord(i);
            rows.push_back(std::string(record->text.GetString()) + " " + std::to_string(record->value1));
        }
        return rows;
    }
    // Reads the figure's side, so a test can tell a removed line from a row that merely vanished.
    std::vector<std::string> Lines() const {
        std::vector<std::string> names;
        for (const CDrawLine* line : host->lines)
            names.push_back(line->GetToolName());
        return names;
    }
    // SendMessage returns after the handler has run, so the caller can check the result on its
    // next line.
    static void Press(CDlgDrawObjList& dialog, UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }

    CWnd parent;
    platform::testing::ModalAnswers modals;
};

// Deleting row 1 of three must leave rows 0 and 2 and the same two lines in the host. A COLORREF
// keeps red in the low byte, so pure red reads 255, green 255 * 256 = 65280 and blue 255 * 65536 =
// 16711680.
TEST_F(DrawObjListTest, TheLinesAreListedWithTheirColoursAndDeletingTheMiddleOneKeepsPositionsInStep) {
    AddLine(30134, RGB(255, 0, 0));
    AddLine(30137, RGB(0, 255, 0));
    AddLine(30145, RGB(0, 0, 255));
    std::vector<std::string> listed, afterDelete;
    Run([&](CDlgDrawObjList& dialog) {
        listed = Rows(dialog);
        dialog.List().SetCurSel(1);
        Press(dialog, CDlgDrawObjList::kDeleteButton);
        afterDelete = Rows(dialog);
        EXPECT_EQ(dialog.List().GetCurSel(), -1);
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"线段 255", "黄金分割线 65280", "矩形 16711680"}));
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"线段 255", "矩形 16711680"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"线段", "矩形"}));
}

// The alarm line is listed and deleted like the others.
TEST_F(DrawObjListTest, DeletingAllTakesTheWarningLineTooAndAnEmptyFigureListsNothing) {
    AddLine(30134, RGB(255, 0, 0));
    AddLine(kAlarmLineToolCommand, RGB(255, 255, 0));
    Run([&](CDlgDrawObjList& dialog) {
        Press(dialog, CDlgDrawObjList::kDeleteAllButton);
        EXPECT_EQ(dialog.List().GetCount(), 0);
    });
    EXPECT_TRUE(host->lines.empty());
    // Reopened on no lines, the list has no selection, so both buttons must return without
    // reaching the host.
    Run([&](CDlgDrawObjList& dialog) {
        EXPECT_EQ(dialog.List().GetCount(), 0);
        Press(dialog, CDlgDrawObjList::kDeleteButton);
        Press(dialog, CDlgDrawObjList::kPropertiesButton);
    });
    EXPECT_TRUE(host->lines.empty());
}

TEST_F(DrawObjListTest, PropertiesOpensTheSelectedLinesSheet) {
    AddLine(30134, RGB(255, 0, 0));
    AddLine(30145, RGB(0, 0, 255));
    int sheets = 0;
    // Stands in for the property sheet: it counts the openings and answers as if cancelled.
    lineView.sheet = [&](const LinePropertyTags&) {
        ++sheets;
        return kLineSheetCancelled;
    };
    Run([&](CDlgDrawObjList& dialog) {
        dialog.List().SetCurSel(1);
        Press(dialog, CDlgDrawObjList::kPropertiesButton);
    });
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(host->selLine, host->lines[1]);
}

} // namespace
