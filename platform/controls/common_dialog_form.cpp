#include "platform/controls/common_dialog_form.h"

#include "platform/window/dialog_manager.h"

namespace platform {
namespace {

constexpr int kFirstField = 0x480;

struct Form {
    std::vector<FormField>* fields;
};

INT_PTR CALLBACK formProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        form = reinterpret_cast<Form*>(lParam);
        for (size_t i = 0; i < form->fields->size(); ++i)
            SetDlgItemText(dialog, kFirstField + static_cast<int>(i), (*form->fields)[i].value.c_str());
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK)
            for (size_t i = 0; i < form->fields->size(); ++i) {
                char text[1024];
                GetDlgItemText(dialog, kFirstField + static_cast<int>(i), text, sizeof text);
                (*form->fields)[i].value = text;
            }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

bool RunCommonDialogForm(HWND owner, const std::string& caption, std::vector<FormField>& fields) {
    DialogTemplate t;
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.face = "宋体";
    t.pointSize = 9;
    t.cx = 220;
    short y = 7;
    for (size_t i = 0; i < fields.size(); ++i) {
        t.items.push_back(
            {-1, WC_STATIC, fields[i].label, WS_VISIBLE | SS_LEFT, 7, static_cast<short>(y + 2), 60, 10});
        t.items.push_back({kFirstField + static_cast<int>(i), WC_EDIT, "",
                           WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, y, 143, 12});
        y = static_cast<short>(y + 18);
    }
    t.items.push_back(
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 106, y, 50, 14});
    t.items.push_back({IDCANCEL, WC_BUTTON, "取消", WS_VISIBLE | WS_TABSTOP, 163, y, 50, 14});
    t.cy = static_cast<short>(y + 21);
    Form form{&fields};
    return RunDialogFromTable(t, owner, formProc, reinterpret_cast<LPARAM>(&form), std::nullopt) == IDOK;
}

} // namespace platform
