/*
 * Opens real message boxes under a scripted answer and compares what their windows show, what the
 * call returns and what is left in again.ini. ModalAnswers hands the open box to a lambda, which
 * reads or presses its controls; the trailing -5 comes back if the lambda leaves the box open. Two
 * tests skip the modal call and build CZovDialogTemplate directly to check its sizes and bytes. In
 * the remembering test the calls build on each other through one ini section, so their order
 * matters.
 */
#include "common/controls/zov_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/controls/zov_dialog_template.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_box.h"
#include "platform/window/non_client.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

constexpr const char* kCaption = "提示";

class ZovMessageBoxTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override { SetAppPath(""); }
    // Worked out on each call rather than stored, so it follows the user path in force at that
    // moment.
    CString AgainIni() { return GetUserPath(4, 0) + "again.ini"; }
};

// What the user sees of a box, read from its window.
struct BoxLook {
    std::vector<int> buttons; // left to right
    // Stays 0 when no button carries the default style.
    int defaultId = 0;
    bool focusOnDefault = false;
    bool icon = false;
    // Empty when the box has no check box.
    std::string checkText;
    bool closeGreyed = false;
};

// Must run while the box is open. Buttons are gathered with their left edges and sorted, so the
// result gives the order on screen, not the order of creation.
BoxLook lookOf(HWND box) {
    BoxLook look;
    std::vector<std::pair<int, int>> byX;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char className[32];
        GetClassName(c, className, sizeof className);
        DWORD style = GetWindowLong(c, GWL_STYLE);
        int id = GetDlgCtrlID(c);
        // A check box is also of class Button, so it is left out by id; otherwise it would be
        // listed among the closing buttons.
        if (strcasecmp(className, "Button") != 0 || id == kZovBoxCheckId)
            continue;
        RECT r;
        GetWindowRect(c, &r);
        byX.emplace_back(r.left, id);
        // The low four bits hold the button's kind and the higher ones are flags such as the tab
        // stop: 0x50010001 masks to 1, a default push button.
        if ((style & 0xF) == BS_DEFPUSHBUTTON) {
            look.defaultId = id;
            look.focusOnDefault = GetFocus() == c;
        }
    }
    std::sort(byX.begin(), byX.end());
    for (auto& [x, id] : byX)
        look.buttons.push_back(id);
    look.icon = GetDlgItem(box, kZovBoxIconId) != nullptr;
    if (GetDlgItem(box, kZovBoxCheckId)) {
        char text[64] = {};
        GetDlgItemText(box, kZovBoxCheckId, text, sizeof text);
        look.checkText = text;
    }
    // By the Windows convention a missing menu item answers with all bits set, so it would read as
    // greyed too.
    look.closeGreyed = (GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
    return look;
}

struct BoxCase {
    UINT type;
    std::vector<int> buttons;
    int defaultId;
    bool icon;
    std::string checkText;
    // Sets two expectations at once: whether the close item is live and whether IDCANCEL ends the
    // box.
    bool cancelAllowed;
};

TEST_F(ZovMessageBoxTest, TypeFlagsGiveButtonsDefaultIconCheckBoxAndTheWayOut) {
    // The 0x100 steps pick the default button. 0x200 picks the third, Cancel, in a Yes/No/Cancel
    // set; 0x300 would be a fourth, which is not there, so the first is used. With 0x4000 the Help
    // button counts as one of the row, so 0x100 lands on it. The unknown set 0x0F falls back to OK
    // alone.
    const BoxCase cases[] = {
        {0x2000030, {IDOK}, IDOK, true, "下次不再提示!", false},
        {0x1000040, {IDOK}, IDOK, true, "下次不再询问!", false},
        {0x3000020, {IDOK}, IDOK, true, "下次不再询问!", false}, // ask wins over remind
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, false, "", true},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, false, "", false},
        {MB_YESNOCANCEL | 0x200, {IDYES, IDNO, IDCANCEL}, IDCANCEL, false, "", true},
        {MB_YESNOCANCEL | 0x300, {IDYES, IDNO, IDCANCEL}, IDYES, false, "", true},
        {MB_YESNO, {IDYES, IDNO}, IDYES, false, "", false},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, false, "", true},
        {8, {11, IDABORT}, 11, false, "", false},
        {0x4000 | 0x100, {IDOK, kZovBoxHelpId}, kZovBoxHelpId, false, "", false},
        {0x0F, {IDOK}, IDOK, false, "", false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
        BoxLook look;
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND box) {
                // Read before any command is sent, since IDCANCEL may close the box.
                look = lookOf(box);
                // Help goes first: had it closed the box, the result could be neither IDCANCEL nor
                // -5.
                SendMessage(box, WM_COMMAND, kZovBoxHelpId, 0);
                SendMessage(box, WM_COMMAND, IDCANCEL, 0);
            },
            -5);
        INT_PTR result = ZovMessageBox(nullptr, "切换到全屏状态后按Esc返回。", kCaption, c.type);
        EXPECT_EQ(look.buttons, c.buttons);
        EXPECT_EQ(look.defaultId, c.defaultId);
        EXPECT_TRUE(look.focusOnDefault);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.checkText, c.checkText);
        EXPECT_EQ(look.closeGreyed, !c.cancelAllowed);
        // Help keeps the box open; Cancel ends it only where the set allows it, else the box is
        // still open when the answer gives up on it (-5).
        EXPECT_EQ(result, c.cancelAllowed ? IDCANCEL : -5);
    }
}

TEST_F(ZovMessageBoxTest, TickedBoxIsRememberedPerSectionAndTheNextCallReturnsUnseen) {
    const char* section = "切换到全屏状态";
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [](HWND box) { SendMessage(box, WM_COMMAND, IDOK, 0); }, -5);
    EXPECT_EQ(ZovMessageBox(nullptr, "全屏", kCaption, 0x2000030, 0, FALSE, section), IDOK);
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(AgainIni().str())))
        << "an unticked box writes nothing";

    answers.Act(
        ModalKind::Dialog,
        [](HWND box) {
            platform::testing::Click(GetDlgItem(box, kZovBoxCheckId), {4, 4});
            platform::testing::Click(GetDlgItem(box, IDOK), {10, 10});
        },
        -5);
    // The remind flag 0x2000000 plus IDOK, which is 1.
    EXPECT_EQ(ZovMessageBox(nullptr, "全屏", kCaption, 0x2000030, 0, FALSE, section), 0x2000001);
    char value[16] = {};
    // The key is the flag written in decimal: 0x2000000 is 33554432.
    GetPrivateProfileString(section, "33554432", "", value, sizeof value, AgainIni());
    EXPECT_STREQ(value, "0");

    // IDCANCEL alone could also come from a box that was shown and cancelled, so the unchanged
    // number of requests is what proves suppression.
    size_t asked = answers.Requests().size();
    EXPECT_EQ(ZovMessageBox(nullptr, "全屏", kCaption, 0x2000030, 0, FALSE, section), IDCANCEL);
    EXPECT_EQ(answers.Requests().size(), asked) << "nothing shown";
    answers.Return(ModalKind::Dialog, -5);
    EXPECT_EQ(ZovMessageBox(nullptr, "全屏", kCaption, 0x1000030, 0, FALSE, section), -5)
        << "the ask kind has its own key";

    // Without a section the tick only comes back in the result.
    answers.Act(
        ModalKind::Dialog,
        [](HWND box) {
            CheckDlgButton(box, kZovBoxCheckId, BST_CHECKED);
            SendMessage(box, WM_COMMAND, IDOK, 0);
        },
        -5);
    EXPECT_EQ(ZovMessageBox(nullptr, "其他", kCaption, 0x2000030), 0x2000001);
}

TEST_F(ZovMessageBoxTest, ErrorIconWithSystemModalUsesTheSystemBoxAndNoCaptionMeansError) {
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    EXPECT_EQ(ZovMessageBox(nullptr, "出错", "", 0x1010), IDOK);
    // Stops the test here if nothing was asked, because the next lines index the first request.
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(answers.Requests()[0].caption, "Error");
}

TEST_F(ZovMessageBoxTest, LayoutFollowsTheTextIconAndButtonRow) {
    ZovMessageBoxState state;
    // A negative height asks for 12-pixel characters rather than a 12-pixel cell.
    state.hFont = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 2, "宋体");
    const char* text = "这是一段足够长的提示文字，用来确定对话框的宽度。";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, state.hFont);
    SIZE extent{};
    GetTextExtentPoint32(dc, text, static_cast<int>(strlen(text)), &extent);
    // The font has to leave the device context before that is deleted, as the layouts below still
    // use it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_GT(extent.cx, 107) << "wider than the button row";

    CZovDialogTemplate layout(text, MB_ICONEXCLAMATION, FALSE, state);
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    // With a 32-pixel icon this is the text width plus 76.
    EXPECT_EQ(layout.ClientSize().cx, extent.cx + 12 + 16 + cx + 8 + 8);
    RECT textRect = layout.TextRect();
    // The row starts 8 below the lower of text and icon. With a 32-pixel icon and short text that
    // is 42 + 8 = 50, giving a client height of 50 + 23 + 10 = 83.
    int rowTop = std::max<int>(textRect.bottom, 8 + cy + 2) + 8;
    EXPECT_EQ(layout.ClientSize().cy, rowTop + 23 + 10);
    LONG units = GetDialogBaseUnits();
    // A dialog unit is a quarter of the base width and an eighth of the base height, rounded down:
    // 137 pixels at base width 8 make 68 units.
    EXPECT_EQ(layout.Header().cx, layout.ClientSize().cx * 4 / LOWORD(units));
    EXPECT_EQ(layout.Header().cy, layout.ClientSize().cy * 8 / HIWORD(units));
    const ZovDialogItem& ok = *layout.Items().back();
    EXPECT_EQ(ok.header.id, IDOK);
    // Centred in pixels first, then converted, each step rounding down: a width of 137 gives 31
    // pixels, or 15 units at base width 8.
    EXPECT_EQ(ok.header.x, ((layout.ClientSize().cx - 75) / 2) * 4 / LOWORD(units));
    EXPECT_EQ(ok.header.style, 0x50010001u);

    // A check box widens a narrow box to 137 and lowers it.
    ZovMessageBoxState narrow;
    narrow.hFont = state.hFont;
    CZovDialogTemplate small("好", 0x1000000, FALSE, narrow);
    EXPECT_EQ(small.ClientSize().cx, 137);
    DeleteObject(state.hFont);
}

TEST_F(ZovMessageBoxTest, InMemoryTemplateBytesReadBackAsTheBox) {
    ZovMessageBoxState state;
    std::string longText;
    // Far more than an item can hold. The 1022 bytes expected below are 511 two-byte characters;
    // one more would make 1024.
    for (int i = 0; i < 600; ++i)
        longText += "中";
    CZovDialogTemplate layout(longText.c_str(), MB_OKCANCEL | 0x1000, FALSE, state);
    std::vector<BYTE> bytes = layout.Build(kCaption);

    DWORD style;
    memcpy(&style, bytes.data(), 4);
    // A visible popup with caption, system menu and modal frame, centred; the final 2 is the
    // system-modal bit, matching 0x1000 in the type.
    EXPECT_EQ(style, 0x90C80882u);
    WORD words[5];
    // The fixed template header takes 18 bytes: two style DWORDs, the item count and four WORDs of
    // position and size. The caption follows as UTF-16.
    memcpy(words, bytes.data() + 18, sizeof words); // menu, class, "提示" and its zero
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], 0x63D0);
    EXPECT_EQ(words[3], 0x793A);
    EXPECT_EQ(words[4], 0);

    platform::DialogTemplate table;
    ASSERT_TRUE(platform::ParseDialogTemplate(bytes.data(), &table));
    EXPECT_EQ(table.caption, kCaption);
    // Text, OK and Cancel; without an icon flag there is no icon item.
    ASSERT_EQ(table.items.size(), 3u);
    EXPECT_EQ(table.items[0].id, kZovBoxTextId);
    EXPECT_EQ(table.items[0].text.size(), 1022u) << "cut before the character that would pass 1023 bytes";
    EXPECT_EQ(table.items[1].id, IDOK);
    EXPECT_EQ(table.items[1].text, "OK");
    EXPECT_EQ(table.items[2].id, IDCANCEL);
    EXPECT_EQ(table.items[2].style & 0xF, static_cast<DWORD>(BS_PUSHBUTTON));
}

} // namespace
