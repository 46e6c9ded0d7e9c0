// The formula library's keyboard wizard as windows open it with a typed key or character: the real
// library shows its sprite with the character at the window's lower edge.
#include "lmr/frame/keyboard_wizard.h"

#include "lmr/frame/api_compile.h"
#include "lmr/frame/code_entry_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/keyboard_order.h"

#include "common/formula/express_request.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/mdi_frame_wnd.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

class KeyboardWizardTest : public frame_testing::FormulaSpritePageTest {
protected:
    // Only the two fields StartKeyboardWizardOnChar reads are set. The target window goes to it as
    // a separate argument, so the zeroed handle in the message plays no part.
    static MSG Message(UINT message, WPARAM key) {
        MSG msg{};
        msg.message = message;
        msg.wParam = key;
        return msg;
    }
    // The sprite's typed text, empty when no sprite opened.
    static std::string TypedText(HWND sprite) {
        // Zeroed so that a null sprite reads as an empty text. An empty wizard reads the same, so
        // a test that expects "" has to check the handle first.
        char text[32] = {};
        if (sprite != nullptr)
            ::GetDlgItemText(sprite, frame_testing::kCodeEntryEditId, text, sizeof text);
        return text;
    }
};

TEST_F(KeyboardWizardTest, ATypedKeyOpensTheSpriteWithItsCharacterAtTheWindowsLowerEdge) {
    MSG typed = Message(WM_KEYDOWN, 'P');
    const auto sprite = reinterpret_cast<HWND>(StartKeyboardWizardOnChar(frame->m_hWnd, &typed));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(TypedText(sprite), "P");
    CRect at;
    CRect below;
    ::GetWindowRect(sprite, &at);
    frame->GetWindowRect(&below);
    // The placement is the frame's rectangle with its top moved to its bottom, and the right and
    // bottom edges are kept, so the two windows share the lower right corner.
    EXPECT_EQ(at.bottom, below.bottom);
    EXPECT_EQ(at.right, below.right);
}

TEST_F(KeyboardWizardTest, ANumberPadKeyBecomesItsDigit) {
    // VK_NUMPAD7 is 0x67; taking away VK_NUMPAD0 - '0' (0x60 - 0x30) leaves 0x37, which is '7'.
    MSG typed = Message(WM_KEYDOWN, VK_NUMPAD7);
    const auto sprite = reinterpret_cast<HWND>(StartKeyboardWizardOnChar(frame->m_hWnd, &typed));
    EXPECT_EQ(TypedText(sprite), "7");
    EXPECT_EQ(typed.wParam, WPARAM{'7'});
}

TEST_F(KeyboardWizardTest, KeysAndCharactersTheWindowsUseNeverOpenIt) {
    const struct {
        UINT message;
        WPARAM key;
    } refused[] = {
        {WM_KEYDOWN, VK_F5},     {WM_KEYDOWN, VK_F1},  {WM_KEYDOWN, VK_RETURN},
        {WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_LEFT},
        {WM_KEYDOWN, VK_NEXT},   {WM_KEYDOWN, 91},     {WM_CHAR, '+'},
        {WM_CHAR, '-'},          {WM_CHAR, '*'},       {WM_CHAR, '/'},
        {WM_CHAR, 13},           {WM_CHAR, 27},        {WM_CHAR, 8},
        {WM_LBUTTONDOWN, 'P'},
    };
    for (const auto& c : refused) {
        // The mouse message carries 'P', a key that opens the wizard from WM_KEYDOWN, so its
        // message type alone refuses it.
        MSG typed = Message(c.message, c.key);
        EXPECT_EQ(StartKeyboardWizardOnChar(frame->m_hWnd, &typed), 0) << c.message << " " << c.key;
    }
    MSG typed = Message(WM_KEYDOWN, 'P');
    // Shift is read with GetKeyState, not from the message, so the key has to be down while the
    // call runs.
    KeyDown(VK_SHIFT);
    EXPECT_EQ(StartKeyboardWizardOnChar(frame->m_hWnd, &typed), 0) << "with Shift held";
    KeyUp(VK_SHIFT);
    EXPECT_EQ(StartKeyboardWizardOnChar(nullptr, &typed), 0);
    EXPECT_EQ(StartKeyboardWizardOnChar(frame->m_hWnd, nullptr), 0);
}

TEST_F(KeyboardWizardTest, TypedCharactersOpenItAsTheyWereTyped) {
    // As characters, letters late in the alphabet and small letters are what they are.
    for (const char* text : {"p", "z", "a", "x"}) {
        // Read as key codes these would go wrong: 'p' (112), 'x' (120) and 'z' (122) equal F1, F9
        // and F11, and 'a' (97) equals VK_NUMPAD1 and would turn into '1'.
        MSG typed = Message(WM_CHAR, static_cast<WPARAM>(text[0]));
        const auto sprite = reinterpret_cast<HWND>(StartKeyboardWizardOnChar(frame->m_hWnd, &typed));
        ASSERT_NE(sprite, nullptr) << text;
        EXPECT_EQ(TypedText(sprite), text);
        PressKey(VK_ESCAPE);
        RunUntilIdle();
    }
    // The refused control characters start at 1, so 0 passes and becomes a string of length zero.
    MSG empty = Message(WM_CHAR, 0);
    const auto sprite = reinterpret_cast<HWND>(StartKeyboardWizardOnChar(frame->m_hWnd, &empty));
    ASSERT_NE(sprite, nullptr) << "the add buttons open it with nothing typed";
    EXPECT_EQ(TypedText(sprite), "");
}

TEST(KeyboardWizardUnboundTest, WithoutTheLibraryNothingOpens) {
    // No window is created for this object: the binding is checked before the window's rectangle
    // is asked for.
    CWnd window;
    EXPECT_EQ(OpenKeyboardWizardUnder(&window, 'P', 0), 0);
    ExpressRequest request;
    request.Init(0x600);
    EXPECT_EQ(CallFormulaExpress(5, &request), 0);
}

} // namespace
