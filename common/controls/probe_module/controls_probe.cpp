// A module built as the program's libraries are (hidden symbols, bound to its own copies, one
// export), holding its own copy of the control library: its tests show that the dialogs, sheets,
// wizards and message boxes of a library run from inside it and carry the library's own identity.
#include <cstring>

#include "common/controls/terminal_dialog_table.h"
#include "common/controls/uo_property_sheet_base.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_message_box.h"
#include "common/controls/zov_new_wiz_dialog.h"
#include "common/controls/zov_property_page.h"
#include "platform/window/message_box.h"
#include "platform/window/dialog_template.h"

namespace {

constexpr UINT kProbeDialog = 309;
constexpr UINT kProbePage = 40002;
constexpr UINT kProbeWizard = 40003;
constexpr UINT kProbeWizardPage = 40004;
constexpr int kProbePlaceholder = 1100;

platform::DialogTemplate probePopup(UINT id, const char* caption, std::vector<platform::DialogItem> items) {
    return TerminalDialogTable(id, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 120,
                               std::move(items));
}

platform::DialogTemplate probeChild(UINT id, const char* caption) {
    return TerminalDialogTable(id, caption, WS_CHILD | DS_CONTROL, 180, 80,
                               {{100, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 100, 12}});
}

const platform::DialogResource probeDialog(
    probePopup(kProbeDialog, "探测",
               {{IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 95, 40, 14}}));
const platform::DialogResource probePage(probeChild(kProbePage, "页"));
const platform::DialogResource
    probeWizard(probePopup(kProbeWizard, "向导",
                           {{kProbePlaceholder, "Static", "", WS_VISIBLE, 10, 10, 180, 80},
                            {kWizardBackId, "Button", "上一步(&B)", WS_VISIBLE | WS_TABSTOP, 10, 95, 40, 14},
                            {kWizardNextId, "Button", "下一步(&N)", WS_VISIBLE | WS_TABSTOP, 55, 95, 40, 14},
                            {kWizardFinishId, "Button", "完成(&F)", WS_VISIBLE | WS_TABSTOP, 100, 95, 40, 14},
                            {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 145, 95, 40, 14}}));
const platform::DialogResource probeWizardPage(probeChild(kProbeWizardPage, ""));

void copyOut(const CString& text, char* out, int size) {
    if (!out || size <= 0)
        return;
    std::strncpy(out, text, static_cast<size_t>(size) - 1);
    out[size - 1] = '\0';
}

} // namespace

enum ProbeRun { kProbeIdentity = 0, kProbeModal = 1, kProbeSheet = 2, kProbeWizardRun = 3, kProbeBox = 4 };

// Runs one kind of window from inside the module; the text out is the dialog's identity, or the
// identity the module's own dialog reports.
extern "C" __attribute__((visibility("default"))) INT_PTR ZovProbeRun(int nWhat, char* pszOut, int nOut) {
    switch (nWhat) {
    case kProbeIdentity: {
        CZovBaseDialog dialog(kProbeDialog, nullptr);
        copyOut(dialog.DialogIdentity(), pszOut, nOut);
        return 0;
    }
    case kProbeModal: {
        CZovBaseDialog dialog(kProbeDialog, nullptr);
        return dialog.DoModal();
    }
    case kProbeSheet: {
        CUOPropertySheetBase sheet("探测");
        CZovPropertyPage page(kProbePage);
        sheet.AddPage(&page);
        return sheet.DoModal();
    }
    case kProbeWizardRun: {
        CZovNewWizDialog wizard(kProbeWizard, nullptr);
        wizard.SetPlaceholderId(kProbePlaceholder);
        wizard.AddPage(new CZovNewWizPage, kProbeWizardPage);
        return wizard.DoModal();
    }
    case kProbeBox:
        return ZovMessageBox(nullptr, "探测", "提示", MB_OKCANCEL);
    default:
        return -1;
    }
}
