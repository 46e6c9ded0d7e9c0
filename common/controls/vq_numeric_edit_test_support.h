#pragma once
// The window the numeric edit's tests share: a popup parent holding the edit and a second one to
// move the focus to.
#include "common/controls/vq_numeric_edit.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

class VqNumericEditWindowTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "order", WS_POPUP | WS_VISIBLE, 100, 100, 320, 80, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 34), &parent, 5));
        ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 40, 210, 64), &parent, 6));
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        next.DestroyWindow();
        edit.DestroyWindow();
        parent.DestroyWindow();
        platform::testing::RunUntilIdle();
    }
    // What the edit control itself holds and shows.
    CString Shown() {
        char buffer[64] = {};
        edit.DefWindowProc(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    CWnd parent;
    CVqNumericEdit edit;
    CVqNumericEdit next;
};
