#include "lmr/info/pages/dlg_uo_info_data_browse.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/frame/received_data.h"
#include "lmr/info/pages/dlg_info_search.h"
#include "lmr/info/pages/info_row_text.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/publish/info_publish_support.h"
#include "lmr/info/web/info_browser_owner.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/program_utilities.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

#include <algorithm>

namespace {

using BrowseDlg = CDlgUOInfoDataBrowse;

constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER |
                             WS_TABSTOP | WS_VISIBLE | WS_CHILD;
constexpr DWORD kTitleStyle = SS_LEFT | SS_CENTERIMAGE | WS_VISIBLE | WS_CHILD;
constexpr BYTE kListKind = 21;
constexpr int kToolBarWidth = 112;
constexpr LPARAM kWizardKeyMark = 0x1000;
constexpr const char* kSection = "信息地雷";

const platform::DialogResource kFloatingTemplate(TerminalDialogTable(
    BrowseDlg::kFloatingTemplate, "资讯浏览",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 333, 352,
    {
        {BrowseDlg::kTitleLine, "Static", "", kTitleStyle, 0, 0, 258, 12},
        {BrowseDlg::kTitleList, "SysListView32", "", kListStyle, 0, 12, 333, 66},
    }));

const platform::DialogResource kEmbeddedTemplate(TerminalDialogTable(
    BrowseDlg::kEmbeddedTemplate, "", WS_CHILD | WS_VISIBLE, 333, 352,
    {
        {BrowseDlg::kTitleLine, "Static", "", kTitleStyle, 0, 0, 258, 12},
        {BrowseDlg::kTitleList, "SysListView32", "", kListStyle & ~LVS_NOCOLUMNHEADER, 0, 12, 333, 66},
    }));

const platform::ToolBarResource kButtons(BrowseDlg::kToolBarResource, {23, 22}, {16, 15},
                                         {BrowseDlg::kAddToFavourites, BrowseDlg::kSaveAs, BrowseDlg::kUnused,
                                          BrowseDlg::kDeleteMenu, BrowseDlg::kOpenSearch});

struct Placement {
    const char* key;
    int fallback;
};
constexpr Placement kLeft{"PosInfoMineTopLeftX", 135};
constexpr Placement kTop{"PosInfoMineTopLeftY", 24};
constexpr Placement kWidth{"sizeInfoMineCX", 500};
constexpr Placement kHeight{"sizeInfoMineCY", 528};
constexpr Placement kTopWidth{"sizeTopCtrlCX", 500};
constexpr Placement kTopHeight{"sizeTopCtrlCY", 100};
constexpr Placement kBottomWidth{"sizeBottomCtrlCX", 500};
constexpr Placement kBottomHeight{"sizeBottomCtrlCY", 398};

int ReadPlacementValue(const Placement& placement) {
    return static_cast<int>(AfxGetApp()->GetProfileInt(kSection, placement.key, placement.fallback));
}

void WritePlacementValue(const Placement& placement, int value) {
    AfxGetApp()->WriteProfileInt(kSection, placement.key, value);
}

int LetterHeight(CWnd& window) {
    CClientDC dc(&window);
    const auto font = reinterpret_cast<HFONT>(window.SendMessage(WM_GETFONT));
    platform::ScopedSelect select(dc.GetSafeHdc(), font);
    SIZE size{};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), "A", 1, &size);
    return std::max<int>(1, size.cy);
}

// The first line of each tool-bar button's text, shown as its tip.
const char* ButtonTip(UINT command) {
    switch (command) {
    case CDlgUOInfoDataBrowse::kAddToFavourites:
        return "加入资讯收藏夹";
    case CDlgUOInfoDataBrowse::kSaveAs:
        return "另存为";
    case CDlgUOInfoDataBrowse::kDeleteMenu:
        return "删除";
    case CDlgUOInfoDataBrowse::kOpenSearch:
        return "资讯检索";
    default:
        return nullptr;
    }
}

} // namespace

CDlgUOInfoDataBrowse::CDlgUOInfoDataBrowse(CWnd* parent, CDlgUOInfoDataBrowse** ownerSlot, void* creator,
                                           UINT templateId, BOOL listEnabled)
    : CZovBaseDialog(templateId, parent), m_templateId(templateId), m_listEnabled(listEnabled),
      m_creator(creator), m_ownerSlot(ownerSlot) {
    (void)kFloatingTemplate;
    (void)kEmbeddedTemplate;
    (void)kButtons;
    if (m_templateId == kEmbeddedTemplate)
        m_owner = dynamic_cast<InfoBrowserOwner*>(parent);
    if (m_ownerSlot != nullptr)
        *m_ownerSlot = this;
    Create(templateId, parent);
    if (m_templateId == kEmbeddedTemplate && m_hWnd != nullptr)
        RegisterDataWindow(this);
}

CDlgUOInfoDataBrowse::~CDlgUOInfoDataBrowse() = default;

BOOL CDlgUOInfoDataBrowse::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetListKind(kListKind);
    m_list.SubclassDlgItem(kTitleList, this);
    m_titleLine.SubclassDlgItem(kTitleLine, this);
    if (m_templateId == kEmbeddedTemplate)
        m_list.ModifyStyle(LVS_NOCOLUMNHEADER, LVS_SINGLESEL);
    ReadPlacement();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.SetBkColor(ChartColor("资讯背景颜色"));
    m_list.SetTextBkColor(ChartColor("资讯背景颜色"));
    m_list.SetTextColor(ChartColor("资讯前景颜色"));
    m_content = new CViewInfo;
    if (!m_content->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kContentPane,
                           nullptr)) {
        m_content = nullptr;
        return TRUE;
    }
    m_content->OnInitialUpdate();
    m_content->SetHeaderSource(0);
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS) ||
        !m_toolBar.LoadToolBar(kToolBarResource))
        return TRUE;
    SetButton(kUnused, false);
    LayOut();
    return TRUE;
}

void CDlgUOInfoDataBrowse::ReadPlacement() {
    m_topHeight = ReadPlacementValue(kTopHeight);
    if (m_topHeight <= 0)
        m_topHeight = kTopHeight.fallback;
    if (m_templateId == kEmbeddedTemplate)
        return;
    MoveWindow(ReadPlacementValue(kLeft), ReadPlacementValue(kTop), ReadPlacementValue(kWidth),
               ReadPlacementValue(kHeight), FALSE);
}

void CDlgUOInfoDataBrowse::WritePlacement() {
    if (!m_listEnabled || m_templateId == kEmbeddedTemplate)
        return;
    CRect window;
    GetWindowRect(&window);
    WritePlacementValue(kLeft, window.left);
    WritePlacementValue(kTop, window.top);
    WritePlacementValue(kWidth, window.Width());
    WritePlacementValue(kHeight, window.Height());
    CRect list;
    m_list.GetWindowRect(&list);
    WritePlacementValue(kTopWidth, list.Width());
    WritePlacementValue(kTopHeight, list.Height());
    if (m_content != nullptr) {
        CRect content;
        m_content->GetWindowRect(&content);
        WritePlacementValue(kBottomWidth, content.Width());
        WritePlacementValue(kBottomHeight, content.Height());
    }
}

void CDlgUOInfoDataBrowse::PlaceMaximised() {
    // Maximised, the floating window covers the page frame the user works in, not the whole screen.
    CPageFrameBase* frame = GetActiveChildFrame();
    if (m_templateId == kEmbeddedTemplate || frame == nullptr || frame->m_hWnd == nullptr)
        return;
    CRect place;
    frame->GetWindowRect(&place);
    place.left += 4;
    place.top += 2;
    CRect now;
    GetWindowRect(&now);
    // The move sizes the window again, still maximised; placed once, it stays.
    if (now != place)
        MoveWindow(&place, TRUE);
}

void CDlgUOInfoDataBrowse::LayOut() {
    if (m_list.m_hWnd == nullptr || m_titleLine.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int lineHeight = LetterHeight(m_list) + 6 + 3;
    m_titleLine.MoveWindow(0, 0, std::max(0, client.Width() - kToolBarWidth), lineHeight, TRUE);
    if (m_toolBar.m_hWnd != nullptr)
        m_toolBar.MoveWindow(std::max(0, client.Width() - kToolBarWidth), 0, kToolBarWidth, lineHeight, TRUE);
    const int listHeight =
        m_listEnabled ? std::min(m_topHeight, std::max(0, client.Height() - lineHeight)) : 0;
    m_list.MoveWindow(0, lineHeight, client.Width(), listHeight, TRUE);
    if (m_content != nullptr)
        m_content->MoveWindow(0, lineHeight + listHeight, client.Width(),
                              std::max(0, client.Height() - lineHeight - listHeight), TRUE);
    if (!m_listEnabled)
        return;
    const int columns = m_list.GetHeaderCtrl() != nullptr ? m_list.GetHeaderCtrl()->GetItemCount() : 0;
    if (columns == 1) {
        m_list.SetColumnWidth(0, std::max(0, client.Width() - 30));
    } else if (columns > 1) {
        const int letter = InfoListCharWidth(&m_list);
        for (int column = 1; column < columns; ++column)
            m_list.SetColumnWidth(column, 12 * letter);
        m_list.SetColumnWidth(0, std::max(12 * letter, client.Width() - 30 - (columns - 1) * 12 * letter));
    }
}

BOOL CDlgUOInfoDataBrowse::AttachPanes() {
    SetHost(this);
    SetFirstPane(&m_list);
    SetSecondPane(m_content);
    return m_list.m_hWnd != nullptr && m_content != nullptr && m_content->m_hWnd != nullptr;
}

void CDlgUOInfoDataBrowse::OnListMoved(int offset) {
    m_topHeight = std::max(0, m_topHeight + offset);
    LayOut();
}

CString CDlgUOInfoDataBrowse::TitleLineText() const {
    CString text;
    if (m_titleLine.m_hWnd != nullptr)
        m_titleLine.GetWindowText(text);
    return text;
}

void CDlgUOInfoDataBrowse::SetButton(UINT command, bool enabled) {
    if (m_toolBar.m_hWnd != nullptr)
        m_toolBar.GetToolBarCtrl().EnableButton(static_cast<int>(command), enabled ? TRUE : FALSE);
}

void CDlgUOInfoDataBrowse::OnCancel() {
    // The embedded window belongs to its display, which decides what closing means there.
    if (m_owner != nullptr)
        m_owner->CloseBrowser();
    else
        DestroyWindow();
}

void CDlgUOInfoDataBrowse::PostNcDestroy() {
    if (m_ownerSlot != nullptr && *m_ownerSlot == this)
        *m_ownerSlot = nullptr;
    delete this;
}

bool CDlgUOInfoDataBrowse::TakeKey(MSG* msg) {
    if (msg->message != WM_KEYDOWN)
        return false;
    const bool functionKey = msg->wParam >= VK_F1 && msg->wParam <= VK_F12;
    if (!functionKey && msg->lParam != kWizardKeyMark)
        return false;
    WPARAM key = msg->wParam;
    if (msg->lParam == kWizardKeyMark && key == VK_RETURN) {
        // A shortcut typed in the keyboard wizard: "01" to "06" are F1 to F6, anything else is
        // dropped.
        const CString typed = GetKeyWizardTypedText();
        const int number = typed.GetLength() == 2 ? atoi(typed) : 0;
        if (number < 1 || number > 6)
            return true;
        key = VK_F1 + static_cast<WPARAM>(number - 1);
    }
    if (key == VK_F12) {
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kTradeCommand, 0);
        return true;
    }
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main != this)
        main->SendMessage(WM_KEYDOWN, key, msg->lParam);
    return true;
}

BOOL CDlgUOInfoDataBrowse::PreTranslateMessage(MSG* msg) {
    if (TakeKey(msg))
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(msg);
}

void CDlgUOInfoDataBrowse::PopUpDeleteMenu() {
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, 1, "删除选中");
    menu.AppendMenu(MF_STRING, 2, "删除所有数据");
    CPoint cursor;
    ::GetCursorPos(&cursor);
    const UINT chosen =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y, this);
    if (chosen == 1)
        DeleteSelectedRows();
    else if (chosen == 2)
        DeleteAllRows();
}

void CDlgUOInfoDataBrowse::OpenSearch() {
    if (m_search == nullptr)
        new CDlgInfoSearch(this, &m_search);
    else
        m_search->ShowWindow(SW_SHOW);
}

BOOL CDlgUOInfoDataBrowse::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kAddToFavourites:
        AddSelectedToFavourites();
        return TRUE;
    case kSaveAs:
        if (m_templateId == kEmbeddedTemplate) {
            ::MessageBox(m_hWnd, "无权保存。", "提示", MB_OK | MB_ICONWARNING);
        } else if (const InfoListEntry* entry = RowEntry(SelectedRow())) {
            CString name = HeadTitle(entry->head);
            MakeValidFileName(name);
            CFileDialog picker(FALSE, nullptr, name, OFN_OVERWRITEPROMPT, "All files(*.*)|*.*||", this);
            if (picker.DoModal() == IDOK)
                SaveSelectedAs(picker.GetPathName());
        }
        return TRUE;
    case kUnused:
        return TRUE;
    case kDeleteMenu:
        PopUpDeleteMenu();
        return TRUE;
    case kOpenSearch:
        OpenSearch();
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CDlgUOInfoDataBrowse::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kListEvent) {
        if (wParam == kEmbeddedTemplate)
            return static_cast<LRESULT>(m_templateId);
        if (wParam == kDownloadEvent) {
            DownloadAttachment(static_cast<int>(lParam));
            return 0;
        }
        if (wParam == kOwnerEvent) {
            if (m_owner != nullptr)
                m_owner->OnBrowserPressed();
            return 0;
        }
        ShowEntry(reinterpret_cast<const Row*>(lParam));
        return 0;
    }
    if (message == messages::CommDataMessage()) {
        OnCommData(reinterpret_cast<const CommNotifyRecord*>(lParam));
        return 0;
    }
    if (message == messages::HtmlClickUrlMessage()) {
        if (wParam == 0 && lParam != 0)
            OnLinkClicked(reinterpret_cast<LPCSTR>(lParam));
        return 0;
    }
    if (message == kWebListArrivedMessage) {
        TakeWebListText();
        return 0;
    }
    if (message == kOffsetMessage) {
        OnListMoved(static_cast<int>(lParam));
        return 0;
    }
    switch (message) {
    case WM_SIZE:
        CZovBaseDialog::WindowProc(message, wParam, lParam);
        if (wParam == SIZE_MAXIMIZED)
            PlaceMaximised();
        LayOut();
        return 0;
    case WM_NOTIFY:
        if (const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            header != nullptr && header->idFrom == kTitleList &&
            header->code == static_cast<UINT>(LVN_COLUMNCLICK)) {
            SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            return 0;
        }
        if (auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
            tip != nullptr && tip->hdr.code == static_cast<UINT>(TTN_NEEDTEXT)) {
            if (const char* text = ButtonTip(static_cast<UINT>(tip->hdr.idFrom))) {
                tip->lpszText = const_cast<LPSTR>(text);
                return 0;
            }
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (message == WM_LBUTTONDOWN && m_owner != nullptr)
            m_owner->OnBrowserPressed();
        if (m_listEnabled && AttachPanes()) {
            CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            if (message == WM_MOUSEMOVE)
                CUOSplitterBase::OnMouseMove(static_cast<UINT>(wParam), &point, this);
            else if (message == WM_LBUTTONDOWN)
                CUOSplitterBase::OnLButtonDown(static_cast<UINT>(wParam), &point, this);
            else
                CUOSplitterBase::OnLButtonUp(static_cast<UINT>(wParam), &point, this);
        }
        break;
    case WM_DESTROY:
        EndWebListDownload();
        WritePlacement();
        if (m_search != nullptr)
            m_search->DestroyWindow();
        if (m_templateId == kEmbeddedTemplate)
            UnregisterDataWindow(this);
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}
