#pragma once
// The one place every modal dialog, message box, pop-up menu and file, folder, colour, font or print
// chooser asks before it runs, so a test can answer it instead of a user. Production code only asks;
// the answers come from platform/testing/modal_answer.h.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/win_messages.h"

namespace platform {

enum class ModalKind {
    Dialog,
    MessageBox,
    PropertySheet,
    OpenFile,
    SaveFile,
    Folder,
    Color,
    Font,
    Print,
    Menu
};

struct ModalRequest {
    ModalKind kind = ModalKind::Dialog;
    UINT templateId = 0;  // dialogs from a registered template; 0 otherwise
    std::string caption;  // GBK
    std::string text;     // GBK: a message box's message
    UINT type = 0;        // a message box's MB_* flags
    HWND owner = nullptr; // a pop-up menu's owner, which hears of its pop-ups opening
};

struct ModalAnswer {
    // What the dialog returns (IDOK, IDYES ...) when it ends without act ending it; for a menu, the
    // command chosen (0: dismissed).
    INT_PTR result = 0;
    // When set, the dialog is really created and shown, and act runs inside its modal loop with the
    // dialog's handle (a menu: the window of its first pop-up, which answers MN_GETHMENU). Input act injects
    // (platform/window/input_injection.h) is handled by that loop, so the dialog manager sees its keys. A
    // dialog still open when act is done and the loop is idle ends with result.
    std::function<void(HWND dialog)> act;
    // File and folder choosers: the chosen paths (GBK). Colour: color. Font: the face and point size.
    std::vector<std::string> paths;
    COLORREF color = 0;
    std::string face;
    int pointSize = 0;
};

using ModalAnswerHook = std::function<std::optional<ModalAnswer>(const ModalRequest&)>;

// The answer for a modal about to run, or none: then it runs for the user.
std::optional<ModalAnswer> AskModalAnswer(const ModalRequest& request);
// Installs the hook (an empty function removes it); returns the previous one.
ModalAnswerHook SetModalAnswerHook(ModalAnswerHook hook);

} // namespace platform
