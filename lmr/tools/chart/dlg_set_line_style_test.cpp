// The line style dialog over a colour entry: what it shows and what OK keeps.
#include "lmr/tools/chart/dlg_set_line_style.h"

#include "common/formula/output_line.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::ModalKind;

class DlgSetLineStyleTest : public platform::testing::WindowTest {
protected:
    // Registers what to do with the dialog before opening it, because DoModal blocks until the
    // dialog ends. The callback runs on the live dialog, and the IDOK command then goes through
    // OnOK and closes it; the result is EditLineStyle's 1 or 0.
    int Run(ColorProperty& entry, const std::function<void(CDlgSetLineStyle& dialog)>& act) {
        modals.Act(ModalKind::Dialog, [&](HWND window) {
            auto* dialog = dynamic_cast<CDlgSetLineStyle*>(CWnd::FromHandle(window));
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        });
        return EditLineStyle(nullptr, &entry);
    }
    platform::testing::ModalAnswers modals;
};

TEST_F(DlgSetLineStyleTest, TheStylesShowAsAddedAndTheEntrysStyleAndWidthAreSelected) {
    ColorProperty entry(RGB(255, 0, 0), 3, PS_DASH);
    std::vector<int> styles;
    // Both start at values the test does not expect, so a read that failed would show.
    int width = 0, style = -1;
    EXPECT_EQ(Run(entry,
                  [&](CDlgSetLineStyle& dialog) {
                      for (int i = 0; i < dialog.StyleList().GetCount(); ++i)
                          styles.push_back(dialog.StyleList().ItemAt(i)->value);
                      dialog.WidthList().SelectedValue(width);
                      dialog.StyleList().SelectedValue(style);
                      // Only the width is changed, from 3 to 5, after both selections were read.
                      // The style must then come back through OK as the same PS_DASH.
                      dialog.WidthList().SelectByValue(5);
                  }),
              1);
    EXPECT_EQ(styles, (std::vector<int>{PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT}));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(style, PS_DASH);
    EXPECT_EQ(entry.width, 5);
    EXPECT_EQ(entry.penStyle, PS_DASH);
}

TEST_F(DlgSetLineStyleTest, AWidthNoListHoldsOpensUnselectedAndIsKept) {
    ColorProperty entry(RGB(255, 0, 0), 9, PS_SOLID);
    // Starts at 0, a valid index, so the -1 checked below can only come from the list.
    int selected = 0;
    EXPECT_EQ(Run(entry, [&](CDlgSetLineStyle& dialog) { selected = dialog.WidthList().GetCurSel(); }), 1);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(entry.width, 9);
}

} // namespace
