#include "rorovozi/change_pwd_dlg.h"

#include <strings.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "rorovozi/dialog_face.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/service_requests.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr size_t kShortestPassword = 6;
constexpr size_t kLongestPassword = 16;

const platform::DialogResource passwordTemplate(platform::DialogTemplate{
    CChangePwdDlg::kTemplateId,
    "",
    WS_POPUP | WS_SYSMENU,
    0,
    0,
    0,
    186,
    124,
    "MS Shell Dlg",
    8,
    {
        {CChangePwdDlg::kAccountField, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 68, 20, 100, 14},
        {CChangePwdDlg::kNewPasswordField, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL,
         68, 43, 100, 14},
        {CChangePwdDlg::kRepeatField, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 68,
         66, 100, 14},
    }});

std::string fieldText(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
}

} // namespace

bool IsPasswordKey(UINT key) {
    return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) ||
           (key >= 'A' && key <= 'Z') || key == VK_TAB || key == VK_BACK || key == VK_DELETE ||
           key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

IMPLEMENT_DYNAMIC(CChangePwdDlg, CSkinDialog)

CChangePwdDlg::CChangePwdDlg() : CSkinDialog(kTemplateId, nullptr) {}

BOOL CChangePwdDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    m_titleImage = DialogTitleImage();
    CRect client;
    GetClientRect(&client);
    auto makeButton = [&](CSkinButton& button, int id, const char* caption, int x) {
        button.Create(caption, WS_CHILD | WS_VISIBLE,
                      CRect(x, client.Height() - 40, x + 86, client.Height() - 10), this,
                      static_cast<UINT>(id));
        button.SetBackImage("Res\\Button\\login_btn_normal.png", "Res\\Button\\login_btn_highlight.png",
                            "Res\\Button\\login_btn_down.png", "Res\\Button\\login_btn_focus.png");
        button.SetButtonType(CSkinButton::kPushButton);
        button.SetParentSkin(this);
    };
    makeButton(m_submit, kSubmit, "提   交", 40);
    makeButton(m_cancel, kCancel, "取   消", 160);
    SetDlgItemText(kAccountField, GetTradingContext().UserId.c_str());
    return TRUE;
}

bool CChangePwdDlg::SubmitPasswordChange() {
    const std::string account = fieldText(*this, kAccountField);
    const std::string password = fieldText(*this, kNewPasswordField);
    const std::string repeated = fieldText(*this, kRepeatField);
    const char* refusal = nullptr;
    if (password.empty() || repeated.empty())
        refusal = "请完成两次新密码的输入！";
    else if (strcasecmp(password.c_str(), repeated.c_str()) != 0)
        refusal = "两次新密码不一致，请重新输入！";
    else if (password.size() < kShortestPassword || password.size() > kLongestPassword)
        refusal = "请输入6-16位字母或数字！";
    if (refusal) {
        MessageBox(refusal, nullptr, MB_OK);
        return false;
    }
    TradingContext& context = GetTradingContext();
    context.Downloader->StartDownload(
        PasswordChangeRequest(context, account + "|" + password + "|" + context.SessionKey));
    return true;
}

BOOL CChangePwdDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kSubmit && SubmitPasswordChange())
        EndDialog(IDOK);
    else if (LOWORD(wParam) == kCancel)
        EndDialog(IDCANCEL);
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CChangePwdDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        HWND target = pMsg->hwnd;
        CWnd* password = GetDlgItem(kNewPasswordField);
        CWnd* repeated = GetDlgItem(kRepeatField);
        const bool passwordField = (password && target == password->GetSafeHwnd()) ||
                                   (repeated && target == repeated->GetSafeHwnd());
        if (passwordField)
            return IsPasswordKey(static_cast<UINT>(pMsg->wParam)) ? CDialog::PreTranslateMessage(pMsg) : TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void CChangePwdDlg::OnDrawClient(CDC* dc, int width, int height) {
    CRenderManager* render = CRenderManager::GetInstance();
    DrawDialogFace(dc, m_titleImage, width, height);
    constexpr UINT kFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    {
        platform::ScopedSelect font(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(0)));
        CRect title(5, 5, width, height);
        ::DrawText(dc->GetSafeHdc(), "修改密码", -1, &title, kFormat);
        ::SelectObject(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(1)));
        const char* labels[] = {"账号", "新密码", "确认新密码"};
        for (int row = 0; row < 3; ++row) {
            CRect box(22, 39 + 35 * row, width, height);
            ::DrawText(dc->GetSafeHdc(), labels[row], -1, &box, kFormat);
        }
    }
    DrawDialogFrame(dc, width, height);
}
