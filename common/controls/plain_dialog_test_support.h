#pragma once
// A plain dialog for the control library's tests that need any dialog at all: "设置" with its one OK
// button, registered while the test program runs.
#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"

inline constexpr UINT kPlainDialogTemplate = 309;

inline const platform::DialogResource plainDialogTemplate(TerminalDialogTable(
    kPlainDialogTemplate, "设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 60,
    {
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 40, 14},
    }));
