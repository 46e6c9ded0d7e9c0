/*
 * Gives tests a live grid under a parent window whose notices are captured. SetUp installs the
 * parent's answer function, which copies each end-of-edit notice into a list, and only then
 * creates the window; MakeGrid puts a grid on that parent. The open cell editor is found through
 * the keyboard focus, not through the grid's own state. TearDown destroys the grid's window, lets
 * pending messages run and only then frees the grid object.
 */
#pragma once
// Test support of the editor's windows: a parent window that records the end-of-edit notices its
// grid passes on, and a grid on it.
#include "formix/editor/grid_ctrl.h"

#include "common/config/config_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl_test_support.h"
#include "platform/window/message_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace editor_testing {

// An end-of-edit notice as the parent saw it.
struct EndedEdit {
    HWND from;
    int row;
    int column;
    std::string text;
    UINT lastKey;
};

class EditorWindowTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        UseTestProgramFolder();
        parent.answer = [this](NMHDR* header) -> LRESULT {
            if (header->code == GVN_ENDLABELEDIT) {
                auto* info = reinterpret_cast<GV_DISPINFO*>(header);
                // Copies the fields out, so the record stays valid after the sender's notice
                // structure is gone.
                ended.push_back(
                    {header->hwndFrom, info->row, info->column, info->text.GetString(), info->lastKey});
            }
            return 0;
        };
        parent.Create({0, 0, 500, 400});
    }
    void TearDown() override {
        if (grid && grid->GetSafeHwnd())
            grid->DestroyWindow();
        platform::testing::RunUntilIdle();
        grid.reset();
    }

    CGridCtrl& MakeGrid(int rows, int columns, RECT rect = {10, 10, 410, 210}) {
        grid = std::make_unique<CGridCtrl>();
        EXPECT_TRUE(
            grid->Create(rect, CWnd::FromHandle(parent.hwnd), 1025, WS_CHILD | WS_VISIBLE | WS_BORDER));
        // The counts go first because the fixed counts are clamped to them: on an empty grid a
        // fixed row count of 1 would become 0.
        grid->SetRowCount(rows);
        grid->SetColumnCount(columns);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        platform::testing::RunUntilIdle();
        return *grid;
    }

    // The open cell editor, null when none.
    CEdit* Editor() {
        // Null also when the focus is outside the grid's direct children, so a test must not move
        // the focus before asking.
        HWND focus = ::GetFocus();
        return focus && ::GetParent(focus) == grid->m_hWnd ? static_cast<CEdit*>(CWnd::FromHandle(focus))
                                                           : nullptr;
    }
    // Needs an open editor, as the pointer from Editor() is used unchecked.
    std::string EditorText() {
        CString text;
        Editor()->GetWindowText(text);
        return text.GetString();
    }

    platform::testing::NotifyParent parent;
    std::unique_ptr<CGridCtrl> grid;
    std::vector<EndedEdit> ended;
};

} // namespace editor_testing
