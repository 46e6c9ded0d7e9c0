/*
 * Shows the kept expert history in a text view that fills the page, and exports it as a picture or
 * a file copy. Creation, the request calls and the reload message all end in Reload, which goes
 * back to the file. The text view lives from the page's WM_CREATE to its WM_DESTROY and may fail
 * to be made, so its users test HasLiveWindow first.
 */
#include "lmr/info/pages/view_export_online.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/info/pages/expert_history.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_box.h"

IMPLEMENT_DYNCREATE(CViewExportOnline, CViewCutPage)

namespace {
constexpr DWORD kContextHelpOption = 0x10000000;

CString HistoryFile() {
    return GetUserPath(kUserPathSettings, 0) + kExpertHistoryFile;
}

} // namespace

CViewExportOnline::CViewExportOnline() = default;

CViewExportOnline::~CViewExportOnline() = default;

void CViewExportOnline::Reload(LONG dateFilter) {
    if (!HasLiveWindow(m_text))
        return;
    m_text->SetText(ExpertHistoryFor(HistoryFile(), dateFilter));
    m_text->Invalidate();
}

int CViewExportOnline::Export(LPCSTR target, int kind) {
    // Only the picture kind draws the page; any other kind copies the file unchanged. FALSE lets
    // the copy replace an existing target.
    const bool written = kind == kPictureExport ? RenderToImageFile(target, this, kind) != 0
                                                : ::CopyFile(HistoryFile(), target, FALSE) != 0;
    if (written)
        return 0;
    ::MessageBox(m_hWnd, "导出文件失败!", "提示", MB_OK | MB_ICONWARNING);
    return -1;
}

int CViewExportOnline::ExportData() {
    CString path;
    int kind = 0;
    if (!ChooseExportFile(kExportEveryKind, &path, &kind))
        return 0;
    // Turns Export's 0 for success into 1. A cancelled choice and a failed export both give 0.
    return Export(path, kind) == 0 ? 1 : 0;
}

void CViewExportOnline::RedrawAll(UINT kind, void* extra) {
    CViewCutPage::RedrawAll(kind, extra);
    // After a settings change the text takes the information font and colours again.
    if (HasLiveWindow(m_text))
        m_text->ApplyColours();
}

void CViewExportOnline::OnViewRButtonUp(UINT, int, int) {
    // The tab has no menu: a right release is context help in help mode, else the focus goes home.
    if (!InContextHelpMode()) {
        ReturnFocusToMainWindow(this);
        return;
    }
    // The main window gets the command if there is one. Without it nobody would answer, so the
    // help mode bit is cleared here.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kContextHelpCommand, 0);
    else
        GetPublicData()->ClearOptionBits(kContextHelpOption, 0);
}

BYTE* CViewExportOnline::MakeAsk(StockUserInfo**, BYTE, int* outLength, int, std::vector<StockUserInfo*>*,
                                 AskPacketList*, std::vector<int>*) {
    // Length 0 and a null result mean there is no packet to send; the page is refreshed from the
    // file instead.
    if (outLength != nullptr)
        *outLength = 0;
    Reload(-1);
    return nullptr;
}

void CViewExportOnline::SendRequests() {
    Reload(-1);
}

void CViewExportOnline::PlaceText() {
    if (!HasLiveWindow(m_text))
        return;
    CRect content;
    GetContentRect(&content);
    m_text->MoveWindow(&content, TRUE);
}

LRESULT CViewExportOnline::OnInfoModuleOperate(WPARAM wParam, LPARAM lParam) {
    // -1 means the text could not be changed: no live view, or an append without a text. An
    // unknown operation still answers 0.
    if (!HasLiveWindow(m_text))
        return -1;
    switch (wParam) {
    case kReloadOperation:
        Reload(static_cast<LONG>(lParam));
        return 0;
    case kAppendOperation: {
        if (lParam == 0)
            return -1;
        CString text;
        m_text->GetWindowText(text);
        // The addition lives in the view alone, so the next Reload replaces it.
        m_text->SetText(text + "\r\n" + reinterpret_cast<LPCSTR>(lParam));
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CViewExportOnline::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return OnInfoModuleOperate(wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        if (CViewCutPage::WindowProc(message, wParam, lParam) == -1)
            return -1;
        auto* text = new CInfoTextCtrl;
        // A text view whose window fails deletes itself as its window goes.
        if (text->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTextId,
                         nullptr)) {
            m_text = text;
            m_text->ApplyColours();
        }
        // Runs even when the text view failed; Reload then does nothing and the page is still
        // created.
        Reload(-1);
        return 0;
    }
    case WM_SIZE: {
        // The base handles the new size first, then the text is fitted to the content area.
        const LRESULT result = CViewCutPage::WindowProc(message, wParam, lParam);
        PlaceText();
        return result;
    }
    case WM_DESTROY:
        if (HasLiveWindow(m_text))
            m_text->DestroyWindow();
        // Cleared before the base sees the message, so later calls find no view.
        m_text = nullptr;
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
