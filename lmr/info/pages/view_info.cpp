/*
 * Shows information either as plain text in a text view or as a web page in one browser that is
 * shared by the pages of this class. Text that arrives is sorted into plain text, an address or
 * markup; markup is written to a file in the "html" folder and then opened by its address like any
 * other page. Navigation attaches the shared browser to the calling page, so a page must give it
 * up when its window is destroyed. The window procedure passes keys and menu commands to the text
 * view while there is one.
 */
#include "lmr/info/pages/view_info.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/zov_cool_tab.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"

#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CViewInfo, CViewCutPage)

namespace {

// Built at the first call, so it does not depend on the order in which static objects are
// initialised.
SharedBrowser& Shared() {
    static SharedBrowser browser("GB2312");
    return browser;
}

const platform::RestingState kSharedBrowserState(
    "information page browser", [] { return Shared().Describe(); }, [] { Shared().Reset(); });

constexpr int kShortAddress = 256;
// Commands the page takes without doing anything.
constexpr UINT kIgnoredCommands[] = {16130, 16131, 16132, 16133, 33161, 33162, 33165, 33166};
// A key whose repeat count and flags add up to this marks the display flag.
constexpr UINT kDisplayFlagKey = 0x1000;
// The page text handed back is a page, never more.
constexpr ULONGLONG kMostShownFile = 16u << 20;

// At least 4 characters, "<" and then "P" or "p".
bool LooksLikeHtml(const CString& text) {
    // "<p>x" and "<pre>" pass; "<p>" is too short and "<html>" has the wrong second letter.
    return text.GetLength() >= 4 && text[0] == '<' && (text[1] == 'P' || text[1] == 'p');
}

bool LooksLikeAddress(const CString& text) {
    // Only the beginning is compared, ignoring case, so a longer text that merely starts with
    // "www" counts too.
    return text.GetLength() >= 5 &&
           (StartsWithNoCase(text.GetString(), "http") || StartsWithNoCase(text.GetString(), "www"));
}

bool IsOneLine(const CString& text) {
    return text.FindOneOf("\r\n") < 0;
}

// The settings' information font, when one is set, is the base font of a written page.
CString BaseFontTag() {
    // Missing settings, a missing entry or a font that cannot be read all give an empty tag, and
    // the page is then written without a base font.
    CPublicData* settings = GetPublicData();
    const FontProperty* entry =
        settings != nullptr ? settings->GetBuiltInFont(CInfoTextCtrl::kInfoFont) : nullptr;
    CFont* font = entry != nullptr ? GetEntryOwnFont(*entry) : nullptr;
    LOGFONT look{};
    if (font == nullptr || font->GetLogFont(&look) == 0)
        return CString();
    CString tag;
    // lfHeight may be negative, hence the abs: a height of -16 gives size 4.
    tag.Format("<BASEFONT face=%s size=%d >", look.lfFaceName, std::abs(look.lfHeight) - 12);
    return tag;
}

CString ColourTriple(COLORREF colour) {
    CString text;
    text.Format("RGB(%i,%i,%i)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

} // namespace

CViewInfo::CViewInfo() = default;

CViewInfo::~CViewInfo() = default;

platform::WebView* CViewInfo::SharedBrowser() {
    return Shared().Browser();
}

CString CViewInfo::HtmlFilePath() {
    // A page id of 123 gives "123.htm"; an id of zero or less falls back to "content.htm". Writing
    // again for the same id replaces the earlier file.
    CString name = "content.htm";
    if (const LONG page = GetPageId(); page > 0)
        name.Format("%ld.htm", static_cast<long>(page));
    return GetAppPath() + "html\\" + name;
}

int CViewInfo::OpenUrl(const CString& address, int headerSource) {
    m_headerSource = headerSource;
    // The record is turned into a web page record, so the page counts as the browser tab from now
    // on. A page marked kHostFilledWebPage keeps its mark.
    StockLinkParam* record = GetPageRecord();
    record->type = kWebTypeCode;
    if (record->flags != kHostFilledWebPage)
        record->flags = kBrowserTabCommand;
    NavigateBrowser(address);
    return 1;
}

bool CViewInfo::IsReceivedPage(const CString& address) {
    CString path = address;
    if (path.Left(7).CompareNoCase("file://") == 0)
        path = path.Mid(7);
    // The folder is compared in both spellings, because ShowInfoText opens its file by the native
    // path while other callers may pass the program's own form. Case is ignored.
    const CString folder = GetAppPath() + "html\\";
    const CString nativeFolder = platform::NativePath(static_cast<LPCSTR>(folder)).c_str();
    return path.Left(folder.GetLength()).CompareNoCase(folder) == 0 ||
           path.Left(nativeFolder.GetLength()).CompareNoCase(nativeFolder) == 0;
}

CWnd* CViewInfo::NavigateBrowser(const char* address) {
    CRect draw;
    GetDrawRect(&draw);
    // What the servers sent is shown from the "html" folder: such pages run no scripts.
    Shared().Navigate(this, draw, address, address == nullptr || !IsReceivedPage(address));
    return nullptr;
}

void CViewInfo::PlaceBrowser(const RECT& rect) {
    Shared().Place(rect);
}

void CViewInfo::LayoutBrowser(const RECT& rect) {
    // An empty rectangle stands for the whole drawing area, which is how SetHeaderSource asks for
    // a fresh layout.
    if (!IsRectEmpty(&rect)) {
        PlaceBrowser(rect);
        return;
    }
    CRect client;
    GetDrawRect(&client);
    PlaceBrowser(client);
}

void CViewInfo::SetHeaderSource(int source) {
    m_headerSource = source;
    // Before the window exists the value is just stored, as there is nothing to lay out.
    if (m_hWnd != nullptr)
        LayoutBrowser(RECT{});
}

void CViewInfo::ShowInfoText(const CString& text, int mode, const char* title) {
    // Markup, or a short one-line address, forces mode 1 whatever the caller asked; -1 leaves the
    // choice to the text, and any other mode stands. A 300-character address is thus plain text
    // with mode -1, but is opened as an address with mode 1.
    const bool address = LooksLikeAddress(text);
    const bool html = LooksLikeHtml(text) || (address && text.GetLength() < kShortAddress && IsOneLine(text));
    if (html || mode == -1)
        mode = html ? 1 : 0;
    m_webMode = mode;
    if (mode == 0) {
        ShowPlainText(text);
        return;
    }
    if (address) {
        OpenUrl(text, 0);
        return;
    }
    const CString path = HtmlFilePath();
    ::CreateDirectory(GetAppPath() + "html", nullptr);
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return;
    CString page = BaseFontTag() + "</HEAD>";
    if (title != nullptr)
        page += CString("<title>") + title + "</title>";
    page += "<BODY text=" + ColourTriple(ChartColor("资讯前景颜色")) +
            " bgColor=" + ColourTriple(ChartColor("资讯背景颜色")) + " ></body>";
    page += text;
    file.Write(page.GetString(), static_cast<UINT>(page.GetLength()));
    // Closed before the browser is sent to it, so that the whole page is on disk when it is read.
    file.Close();
    OpenUrl(CString("file://") + platform::NativePath(static_cast<LPCSTR>(path)).c_str(), 0);
}

void CViewInfo::GetDisplayedText(CString& text, int* webMode) {
    if (webMode != nullptr)
        *webMode = m_webMode;
    if (m_webMode == 0) {
        text = PlainText();
        return;
    }
    // Emptied first, so the caller gets an empty text when the file is missing, empty or larger
    // than kMostShownFile.
    text.Empty();
    CFile file;
    if (!file.Open(GetUserPath(kUserPathSettings, 0) + "temp.htm", CFile::modeRead | CFile::typeBinary))
        return;
    const ULONGLONG length = file.GetLength();
    if (length == 0 || length > kMostShownFile)
        return;
    // The size limit above keeps the length within UINT and int. The text takes the count really
    // read, which may be smaller than the length asked for.
    std::string bytes(static_cast<size_t>(length), '\0');
    const UINT read = file.Read(bytes.data(), static_cast<UINT>(length));
    text = CString(bytes.data(), static_cast<int>(read));
}

CString CViewInfo::GetTitle() {
    // The analysis state wins over the browser tab, and both win over a title that was set.
    if (TestState(kAnalysisState) != 0)
        return "基本面分析";
    if (GetPageId() == kBrowserTabCommand)
        return "浏览器";
    return m_title.IsEmpty() ? CString("信息浏览") : m_title;
}

int CViewInfo::OnCompileDragData(WPARAM code, LPARAM data) {
    if (data == 0)
        return 0;
    if (code == CUOChildFrame::kDragInfoItem) {
        OpenUrl(messages::DragRecordOf(data)->name, 0);
        return 1;
    }
    return CViewCutPage::OnCompileDragData(code, data);
}

void CViewInfo::SerializePageState(CArchive& ar) {
    CViewCutPage::SerializePageState(ar);
    if (ar.IsStoring()) {
        // The low byte holds the mode and the high byte the display flag: mode 1 with flag 1 is
        // stored as 0x0101. Loading splits the word the same way, so a change to one side must be
        // made to both.
        ar << static_cast<WORD>((m_displayFlag << 8) | (m_webMode & 0xFF));
        return;
    }
    WORD word = 0;
    ar >> word;
    m_webMode = word & 0xFF;
    m_displayFlag = static_cast<BYTE>(word >> 8);
}

void CViewInfo::OnKeyMessage(WPARAM key, LPARAM flags) {
    if (key == VK_ESCAPE) {
        OnEscape(static_cast<int>(key));
        return;
    }
    // Needs a live text view; WindowProc checks HasTextView before it calls this.
    m_textCtrl->SetFocus();
    m_textCtrl->SendMessage(WM_KEYDOWN, key, flags);
    // The low word is the repeat count and the high word the key flags: a count of 1 with flags
    // 0x0FFF adds up to 0x1000.
    if (LOWORD(flags) + HIWORD(flags) == kDisplayFlagKey)
        m_displayFlag = 1;
}

void CViewInfo::SetPageRecord(const StockLinkParam* record) {
    CViewCutPage::SetPageRecord(record);
    RefreshPageTabs();
    ClearTextView();
}

BOOL CViewInfo::TabBarTakesSpace() {
    CViewTabBar* bar = GetTabBar();
    return bar != nullptr && bar->m_hWnd != nullptr && bar->IsWindowVisible();
}

void CViewInfo::RefreshPageTabs() {
    auto* bar = dynamic_cast<CZovCoolTab*>(GetTabBar());
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return;
    // The tabs are built once. A later record finds them in place and just clears the selection.
    if (bar->GetItemCount() > 0) {
        bar->SetCurSel(-1);
        return;
    }
    // The page's tabs are those of its menu: the instrument's trend and analysis, the browser, the memo.
    BuildTabMenuFromResource(kPageTabMenu, bar);
    // A menu that gives no tabs leaves the bar hidden and disabled.
    const BOOL shown = bar->GetItemCount() > 0;
    bar->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    bar->EnableWindow(shown);
}

void CViewInfo::OnSizeMessage(int cx, int cy) {
    PlaceBrowser(CRect(0, 0, cx, cy));
    PlaceTextView();
}

LRESULT CViewInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // The base must handle the creation first, because the tab bar becomes a child of this
        // window; -1 makes the creation fail. The page then owns the bar through the unique_ptr.
        if (CViewCutPage::WindowProc(message, wParam, lParam) == -1)
            return -1;
        // The page's tab bar waits hidden until a record gives it its tabs.
        if (CZovCoolTab* bar = CZovCoolTab::CreateCoolTab(this, kPageTabStyle, "")) {
            bar->ShowWindow(SW_HIDE);
            bar->EnableWindow(FALSE);
            SetTabBar(std::unique_ptr<CViewTabBar>(bar));
        }
        return 0;
    }
    case WM_SIZE: {
        // The base lays out first; the browser and the text view are then placed from the new
        // client size, and the base's result is returned.
        const LRESULT result = CViewCutPage::WindowProc(message, wParam, lParam);
        OnSizeMessage(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_KEYDOWN:
        // Return is left to the base class even when a text view is present.
        if (wParam != VK_RETURN && HasTextView()) {
            OnKeyMessage(wParam, lParam);
            return 0;
        }
        break;
    case WM_COMMAND:
        // The text menu's commands are the text view's own.
        if (kIndexMenuCommands.Contains(LOWORD(wParam))) {
            if (HasTextView())
                m_textCtrl->SendMessage(WM_COMMAND, LOWORD(wParam), 0);
            return 0;
        }
        for (UINT ignored : kIgnoredCommands)
            if (LOWORD(wParam) == ignored)
                return 0;
        if (RunPrintCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_DESTROY:
        // The shared browser may live in this window: it goes with it, and the next page makes another.
        Shared().Forget(this);
        DeleteInfoRecords(m_categories);
        // The control is destroyed while its parent window still exists, and the pointer is
        // cleared so that later messages do not use it. The base class then handles the message as
        // well.
        if (HasTextView())
            m_textCtrl->DestroyWindow();
        m_textCtrl = nullptr;
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
