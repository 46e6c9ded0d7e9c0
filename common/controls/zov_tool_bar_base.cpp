#include "common/controls/zov_tool_bar_base.h"

#include <cstring>

#include "common/controls/gbk_text_cut.h"
#include "platform/base/registry.h"
#include "platform/base/string_table.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

namespace {

constexpr int kToolBarStringMax = 512;

CString commandString(UINT nCommandId) {
    char text[kToolBarStringMax] = {};
    LoadString(AfxGetResourceHandle(), nCommandId, text, sizeof text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CZovToolBarBase, CToolBarCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CZovToolBarBase::CZovToolBarBase() = default;

CZovToolBarBase::~CZovToolBarBase() {
    FreeButtons();
}

BOOL CZovToolBarBase::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, UINT nBitmapId,
                             int nBitmapWidth, int nBitmapHeight, int nButtonWidth, int nButtonHeight) {
    if (!CToolBarCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    LoadButtons(nBitmapId, nBitmapWidth, nBitmapHeight, nButtonWidth, nButtonHeight);
    return TRUE;
}

int CZovToolBarBase::LoadButtons(UINT nBitmapId, int nBitmapWidth, int nBitmapHeight, int nButtonWidth,
                                 int nButtonHeight) {
    SetBitmapSize(CSize(nBitmapWidth, nBitmapHeight));
    SetButtonSize(CSize(nButtonWidth, nButtonHeight));
    m_bitmap.DeleteObject();
    int count = static_cast<int>(m_commandIds.GetSize());
    if (m_bitmap.LoadBitmap(nBitmapId))
        AddBitmap(count, &m_bitmap);
    m_buttons.assign(static_cast<size_t>(count), TBBUTTON{});
    for (int i = 0; i < count; ++i) {
        TBBUTTON& button = m_buttons[static_cast<size_t>(i)];
        button.iBitmap = i;
        button.idCommand = static_cast<int>(m_commandIds[i]);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = TBSTYLE_BUTTON;
        AddButtons(1, &button);
        OnButtonAdded(nBitmapId, i, button.fsState);
    }
    return 1;
}

int CZovToolBarBase::OnButtonAdded(UINT, int, BYTE) {
    return 0;
}

int CZovToolBarBase::HitTestButton(int x, int y) {
    for (int i = 0; i < GetButtonCount(); ++i) {
        CRect item;
        TBBUTTON button{};
        if (GetItemRect(i, &item) && item.PtInRect(CPoint(x, y)) && GetButton(i, &button))
            return button.idCommand;
    }
    return -1;
}

LRESULT CZovToolBarBase::SendButtonCommand(UINT nCommandId, LPARAM lValue) {
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd ? main->SendMessage(WM_COMMAND, nCommandId, lValue) : 0;
}

void CZovToolBarBase::FreeButtons() {
    m_buttons.clear();
    m_commandIds.RemoveAll();
    m_bitmap.DeleteObject();
}

CString CZovToolBarBase::TipTextOf(UINT nCommandId) {
    CString text = commandString(nCommandId);
    int lineEnd = text.Find('\n');
    if (lineEnd >= 0)
        text = text.Left(lineEnd);
    return CutGbkText(static_cast<LPCTSTR>(text), kMaxTipLength).c_str();
}

void CZovToolBarBase::OnNeedTextA(UINT nCommandId, NMTTDISPINFOA* pInfo, LRESULT* pResult) {
    CString tip = TipTextOf(nCommandId);
    std::strncpy(pInfo->szText, tip, sizeof pInfo->szText - 1);
    pInfo->szText[sizeof pInfo->szText - 1] = '\0';
    if (pResult)
        *pResult = 0;
}

// Wide tips get no text; the bars only ask for the ANSI ones.
void CZovToolBarBase::OnNeedTextW(UINT, NMHDR*, LRESULT* pResult) {
    if (pResult)
        *pResult = 0;
}

void CZovToolBarBase::OnLButtonDown(UINT, CPoint point) {
    Default();
    int command = HitTestButton(point.x, point.y);
    if (command != -1)
        SendButtonCommand(static_cast<UINT>(command), 0);
}

BOOL CZovToolBarBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_NOTIFY)
        return CToolBarCtrl::OnChildNotify(message, wParam, lParam, pResult);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    switch (header->code) {
    case TBN_GETBUTTONINFOA: {
        auto* info = reinterpret_cast<NMTOOLBAR*>(lParam);
        if (info->iItem >= 0 && info->iItem < static_cast<int>(m_buttons.size())) {
            CString text = commandString(m_buttons[static_cast<size_t>(info->iItem)].idCommand);
            if (info->pszText && info->cchText > 0) {
                std::strncpy(info->pszText, text, static_cast<size_t>(info->cchText) - 1);
                info->pszText[info->cchText - 1] = '\0';
            }
            info->tbButton = m_buttons[static_cast<size_t>(info->iItem)];
            result = 1;
        }
        break;
    }
    case TBN_BEGINDRAG:
        return FALSE;
    case TBN_BEGINADJUST:
        SaveState(HKEY_CURRENT_USER, kLayoutKey, kLayoutValue);
        break;
    case TBN_RESET:
        RestoreState(HKEY_CURRENT_USER, kLayoutKey, kLayoutValue);
        result = 1;
        break;
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE:
        result = 1;
        break;
    case TBN_CUSTHELP:
        ::MessageBox(m_hWnd, "Help not implemented!", nullptr, MB_OK);
        break;
    case TBN_ENDDRAG:
    case TBN_ENDADJUST:
    case TBN_TOOLBARCHANGE:
        break;
    default:
        return CToolBarCtrl::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
