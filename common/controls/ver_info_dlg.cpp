/*
 * Runs an about box with two faces, chosen by the template number that the constructor keeps in
 * m_templateId. Both templates are registered during static initialisation from one shared control
 * list, which the picture face creates without the visible style. OnInitDialog fills the text face
 * or sizes the window to the bitmap, PreTranslateMessage sees mouse messages before the controls
 * do, and OnPaint draws the band and the picture. The handlers look only at m_templateId, so the
 * number given to Create has to be the one given to the constructor.
 */
#include "common/controls/ver_info_dlg.h"

#include <cstring>

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "common/controls/shell_dialog_table.h"
#include "platform/base/processes.h"
#include "platform/base/string_table.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

namespace {

constexpr int kAboutIcon = 10111;
constexpr char kOperatorSite[] = "https://www.lumora.cn/";
constexpr COLORREF kAboutBand = RGB(240, 240, 240);
constexpr int kAboutBandHeight = 30;

// The default texts are stored under the ids of the controls that show them, so one number serves
// as control id and as string id.
const platform::StringTableRegistrar aboutStrings{
    {CVerInfoDlg::kTitleField, "Lumora财经"},
    {CVerInfoDlg::kVersionLabel, "版本信息:"},
    {CVerInfoDlg::kAboutField, "本软件提供的行情与资讯仅供参考，不构成投资建议。"},
};

// The argument is WS_VISIBLE or 0 and reaches all controls but the hidden link, which stays
// invisible and disabled on both faces.
std::vector<platform::DialogItem> aboutControls(DWORD shown) {
    const auto style = [shown](long bits) { return static_cast<DWORD>(shown | static_cast<DWORD>(bits)); };
    return {
        {kAboutIcon, "Static", "", style(SS_ICON), 6, 9, 20, 20},
        {CVerInfoDlg::kVersionList, "SysListView32", "", style(0x45), 8, 60, 276, 79},
        {CVerInfoDlg::kTitleField, "Edit", "", style(ES_READONLY | ES_CENTER), 33, 8, 256, 12},
        {CVerInfoDlg::kAboutField, "Edit", "", style(ES_READONLY | ES_CENTER), 34, 22, 255, 12},
        {CVerInfoDlg::kVersionLabel, "Edit", "", style(ES_READONLY), 8, 45, 59, 12},
        {CVerInfoDlg::kHiddenLink, "Static", "", static_cast<DWORD>(WS_DISABLED | SS_CENTER), 0, 0, 0, 0},
        {CVerInfoDlg::kLink, "Static", "", style(SS_CENTER | SS_NOTIFY), 0, 0, 0, 0},
    };
}

const platform::DialogResource aboutTextTemplate(ShellDialogTable(CVerInfoDlg::kTextTemplate, "关于Lumora",
                                                                  WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                                      DS_MODALFRAME,
                                                                  293, 161, aboutControls(WS_VISIBLE)));

// The size given here, in dialog units, lasts only when no bitmap can be loaded; otherwise
// OnInitDialog replaces it with the bitmap's size in pixels.
const platform::DialogResource aboutPictureTemplate([] {
    platform::DialogTemplate table{CVerInfoDlg::kPictureTemplate,
                                   "",
                                   WS_POPUP | WS_SYSMENU | DS_MODALFRAME,
                                   0,
                                   0,
                                   0,
                                   294,
                                   195,
                                   "宋体",
                                   9,
                                   aboutControls(0)};
    table.items.push_back({IDOK, "Button", "关闭", WS_TABSTOP, 120, 170, 50, 14});
    return table;
}());

CString loadedString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The quote channel's server, or the program's name before there is one.
CString quoteServerText() {
    CCommConnection* quotes = GetCommDataManager().GetConnection(1);
    // A connection whose address is still empty counts the same as no connection.
    if (!quotes || !quotes->Record().szAddress[0])
        return "lmr";
    // strnlen stops at the size of the field, so an address that fills it without a closing null
    // is still read within bounds.
    return CString(quotes->Record().szAddress,
                   static_cast<int>(strnlen(quotes->Record().szAddress, sizeof quotes->Record().szAddress)));
}

// Centres the box on the screen.
void centreAboutBox(HWND box) {
    RECT r{};
    ::GetWindowRect(box, &r);
    // On a screen 1920 wide a box 300 wide gets x = (1920 - 300) / 2 = 810. SWP_NOSIZE makes the
    // two zero sizes in the call count for nothing.
    const int w = r.right - r.left, h = r.bottom - r.top;
    ::SetWindowPos(box, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

IMPLEMENT_DYNAMIC(CVerInfoDlg, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CVerInfoDlg, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_CTLCOLORSTATIC, &CVerInfoDlg::OnCtlColorStatic)
END_MESSAGE_MAP()

CVerInfoDlg::CVerInfoDlg(UINT nTemplateId, CWnd* pParentWnd)
    : CZovBaseDialog(nTemplateId, pParentWnd), m_templateId(static_cast<int>(nTemplateId)) {}

BOOL CVerInfoDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (m_templateId == static_cast<int>(kPictureTemplate)) {
        // On failure the box stays open at its template size and is not centred here; OnPaint
        // leaves the picture out when m_picture has no handle.
        if (!CUOTools::LoadBitmapFile(m_picture, GetUserPath(4, 0) + "about.bmp", nullptr))
            return FALSE;
        BITMAP size{};
        m_picture.GetBitmap(&size);
        // The window takes the bitmap's size before it is centred, because centreAboutBox works
        // from the current window rectangle.
        MoveWindow(0, 0, size.bmWidth, size.bmHeight);
        centreAboutBox(m_hWnd);
        return TRUE;
    }
    const CString settings = GetAdvanceFileCfgPath();
    CString title;
    ReadIniString("主程序版本名称", "小标题", title, settings, loadedString(kTitleField));
    SetDlgItemText(kTitleField, title);
    SetDlgItemText(kVersionLabel, loadedString(kVersionLabel));
    CString about;
    ReadIniString("主程序版本名称", "关于", about, settings, loadedString(kAboutField));
    SetDlgItemText(kAboutField, about);
    fillVersionList();
    LOGFONT face{};
    // A negative height asks for the height of the characters, not of the whole text cell.
    face.lfHeight = -9;
    face.lfWeight = FW_BOLD;
    face.lfUnderline = TRUE;
    face.lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed above, so copying at most LF_FACESIZE - 1 bytes always leaves a
    // closing null.
    std::strncpy(face.lfFaceName, "宋体", LF_FACESIZE - 1);
    m_linkFont.CreateFontIndirect(&face);
    if (CWnd* link = GetDlgItem(kLink)) {
        // The control uses the font without owning it, which is why the font is a member and not a
        // local: it has to live as long as the link shows text.
        link->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_linkFont.GetSafeHandle()), TRUE);
        // The link's text is also its target: PreTranslateMessage reads it back and opens it, so
        // changing the text changes what a click opens.
        link->SetWindowText(kOperatorSite);
    }
    centreAboutBox(m_hWnd);
    return TRUE;
}

void CVerInfoDlg::fillVersionList() {
    // A wrapper that only borrows the dialog's list control while the rows are filled in.
    CListCtrl face;
    if (!face.Attach(::GetDlgItem(m_hWnd, kVersionList)))
        return;
    CListCtrl* list = &face;
    list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, "程序名称", LVCFMT_LEFT, 200, 0);
    list->InsertColumn(1, "版本号", LVCFMT_LEFT, 120, 1);
    CString server;
    server.Format("行情服务器\t%s", static_cast<LPCTSTR>(quoteServerText()));
    const CString rows[] = {"Lumora财经\t" + GetProductVersionText(), server};
    for (int i = 0; i < 2; ++i) {
        // A row is a name and a value joined by a tab. "行情服务器\tlmr" at index 1 becomes the item
        // "2、行情服务器" with "lmr" in the second column.
        const int tab = rows[i].Find('\t');
        CString item;
        item.Format("%i、%s", i + 1, static_cast<LPCTSTR>(rows[i].Left(tab)));
        list->InsertItem(i, item);
        list->SetItemText(i, 1, rows[i].Mid(tab + 1));
    }
    // Letting go of the handle before the wrapper is destroyed keeps the list control alive in the
    // dialog.
    face.Detach();
}

bool CVerInfoDlg::overControl(int id, const MSG& msg) const {
    CWnd* control = GetDlgItem(id);
    if (!control)
        return false;
    // The message's point and GetWindowRect both use screen coordinates, so nothing is converted.
    // An empty rectangle contains no point, so a control of zero size is never hit.
    CRect place;
    control->GetWindowRect(&place);
    return place.PtInRect(msg.pt) != FALSE;
}

BOOL CVerInfoDlg::PreTranslateMessage(MSG* pMsg) {
    if (m_templateId == static_cast<int>(kPictureTemplate)) {
        // Handled before dispatch, so a right click closes the picture whichever child window lies
        // under the mouse. The left click arrives through OnLButtonDown.
        if (pMsg->message == WM_RBUTTONDOWN) {
            OnCancel();
            return TRUE;
        }
    } else if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN) {
        // Moves and presses over either link end here and are not dispatched. Over the hidden link
        // a press is swallowed without opening anything.
        for (int id : {kHiddenLink, kLink}) {
            if (!overControl(id, *pMsg))
                continue;
            if (pMsg->message == WM_MOUSEMOVE) {
                ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            } else if (id == kLink) {
                CString target;
                GetDlgItemText(kLink, target);
                CWnd* main = AfxGetMainWnd();
                ::ShellExecute(main ? main->GetSafeHwnd() : nullptr, nullptr, target, nullptr, nullptr,
                               SW_SHOWNORMAL);
            }
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CVerInfoDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    CZovBaseDialog::OnLButtonDown(nFlags, point);
    if (m_templateId == static_cast<int>(kPictureTemplate))
        OnCancel();
}

void CVerInfoDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    HBRUSH band = ::CreateSolidBrush(kAboutBand);
    // The band covers the lowest 30 pixels and starts 5 pixels from the left: in a client area 300
    // high it runs from y 270 to 300. The picture is drawn afterwards and covers it where they
    // overlap.
    const CRect bottom(5, client.bottom - kAboutBandHeight, client.right, client.bottom);
    ::FillRect(dc, &bottom, band);
    ::DeleteObject(band);
    if (m_templateId == static_cast<int>(kPictureTemplate) && m_picture.GetSafeHandle()) {
        BITMAP size{};
        m_picture.GetBitmap(&size);
        HDC picture = ::CreateCompatibleDC(dc);
        {
            // The inner block puts the DC's old bitmap back before the DC is deleted. A bitmap can
            // be selected into only one DC at a time, so m_picture must be free again for the next
            // paint.
            platform::ScopedSelect selected(picture, m_picture.GetSafeHandle());
            ::BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, picture, 0, 0, SRCCOPY);
        }
        ::DeleteDC(picture);
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CVerInfoDlg::OnCtlColorStatic(WPARAM wParam, LPARAM) {
    // The default handling comes first because it may set colours of its own; the blue set
    // afterwards is what counts. Read-only edits send this message too, so the title and about
    // lines are blue like the link.
    const LRESULT brush = Default();
    ::SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
    return brush;
}
