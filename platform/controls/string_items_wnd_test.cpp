// The class library's combo box and list box answer the same item calls, each through its own
// control's messages (a combo box's reaching the list it owns).
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/window_test_support.h"

namespace {

template <typename Box> class StringItemsTest : public platform::testing::WindowTest {
protected:
    // Picks, at compile time, the style and the method names that differ between the two classes.
    static constexpr bool kCombo = std::is_same_v<Box, CComboBox>;

    void SetUp() override {
        // The base fixture is set up first, before any window is made.
        platform::testing::WindowTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                                  nullptr, nullptr));
        // No sort style is given, so items stay in the order in which they are added, and the
        // indices below rely on that.
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | (kCombo ? CBS_DROPDOWNLIST : 0),
                               CRect(0, 0, 120, 150), &host, 3));
    }
    // Destroying the host destroys the box as well, since it is a child window.
    void TearDown() override { host.DestroyWindow(); }

    // An item's text and its length, under the names each class gives them.
    std::string TextOf(int index) const {
        CString text;
        // The branch not taken is discarded for each class, so neither has to offer the other's
        // method names.
        if constexpr (kCombo)
            box.GetLBText(index, text);
        else
            box.GetText(index, text);
        return std::string(text);
    }
    int LengthOf(int index) const {
        if constexpr (kCombo)
            return box.GetLBTextLen(index);
        else
            return box.GetTextLen(index);
    }

    CWnd host;
    Box box;
};

using Boxes = ::testing::Types<CComboBox, CListBox>;
TYPED_TEST_SUITE(StringItemsTest, Boxes);

TYPED_TEST(StringItemsTest, ItemCallsReachTheControlsItems) {
    // The fixture is a template base here, so its members are reached through this.
    auto& box = this->box;
    EXPECT_EQ(box.AddString("乙"), 0);
    EXPECT_EQ(box.AddString("丙丁"), 1);
    // Pushes the two earlier items down: they are now at 1 and 2.
    EXPECT_EQ(box.InsertString(0, "甲"), 0);
    EXPECT_EQ(box.GetCount(), 3);
    EXPECT_GBK_EQ("甲", this->TextOf(0));
    EXPECT_GBK_EQ("丙丁", this->TextOf(2));
    EXPECT_EQ(this->LengthOf(2), 4); // GBK bytes
    // Reaches the error path of ItemText, which empties the string.
    EXPECT_EQ(this->TextOf(7), "") << "past the last item";

    int payload = 0;
    EXPECT_NE(box.SetItemDataPtr(1, &payload), -1);
    EXPECT_EQ(box.GetItemDataPtr(1), &payload);
    EXPECT_NE(box.SetItemData(2, 42), -1);
    EXPECT_EQ(box.GetItemData(2), 42u);

    // The text is only the beginning of item 2, so FindString finds it and FindStringExact does
    // not.
    EXPECT_EQ(box.FindString(-1, "丙"), 2);
    EXPECT_EQ(box.FindStringExact(-1, "丙"), -1);
    EXPECT_EQ(box.FindStringExact(-1, "乙"), 1);
    EXPECT_EQ(box.SelectString(-1, "丙"), 2);
    EXPECT_EQ(box.GetCurSel(), 2);
    box.SetCurSel(0);
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_EQ(box.GetTopIndex(), 0);

    EXPECT_EQ(box.DeleteString(0), 2); // the items left
    EXPECT_GBK_EQ("乙", this->TextOf(0));
    // The data moved with its item, from index 1 to 0.
    EXPECT_EQ(box.GetItemDataPtr(0), &payload);
    box.ResetContent();
    EXPECT_EQ(box.GetCount(), 0);
}

} // namespace
