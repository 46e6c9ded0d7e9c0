#include "lmr/info/pages/uo_float_wnd.h"
#include "lmr/info/pages/info_tree_browse_dialog.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/file_name_check.h"
#include "common/config/hq_time_man.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_text.h"
#include "common/store/data_manager_base.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <cstdlib>
#include <cstring>

namespace {

// A pop-up with caption, system menu and sizing border, in 9-point "宋体".
const platform::DialogResource kCommentaryTemplate(TerminalDialogTable(CUOFloatWnd::kTemplateId, "",
                                                                       0x80CC0000, 96, 128, {}));

constexpr const char* kProfileSection = "UserData";
constexpr const char* kOpenKey = "RealtimeInfoOpen";
constexpr const char* kKindsOffKey = "实时解盘";
constexpr const char* kFavouritesFolder = "实时解盘";
constexpr const char* kBandButtons = "查看 设置 关闭";
constexpr int kBandTextMargin = 3;
// The zones' extents, in pixels left of the band's right edge.
constexpr int kCloseWidth = 26;
constexpr int kSettingsFrom = 58;
constexpr int kSettingsTo = 32;
constexpr int kViewFrom = 90;
constexpr int kViewTo = 64;

CZovBaseDialog* g_window = nullptr;
// The sheet page the settings zone asks for; the sheet holds no such page and shows its first one.
constexpr int kCommentarySettingsPage = 10161;

const platform::RestingState kCommentaryState(
    "commentary window", [] { return g_window != nullptr ? std::string("window kept") : std::string(); },
    [] {
        if (g_window != nullptr && ::IsWindow(g_window->m_hWnd))
            g_window->DestroyWindow();
        g_window = nullptr;
    });

CString BoundedName(const CString& title) {
    return title.IsEmpty() ? CString("none") : title;
}

} // namespace

CUOFloatWnd::CUOFloatWnd(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

CUOFloatWnd::~CUOFloatWnd() = default;

bool CUOFloatWnd::IsKindEnabled(WORD kind, bool force) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return true;
    if (app->GetProfileInt(kProfileSection, kOpenKey, 1) == 0 && !force)
        return false;
    CStringArray pieces;
    SplitStringToArray(app->GetProfileString(kProfileSection, kKindsOffKey, ""), ";", pieces);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        CString piece = pieces[i];
        piece.Trim(" ");
        if (std::atoi(piece) == kind)
            return false;
    }
    return true;
}

int CUOFloatWnd::AddCommentary(const BYTE* packet, size_t length) {
    if (packet == nullptr)
        return 0;
    WORD type = 0;
    if (length >= sizeof(type))
        std::memcpy(&type, packet, sizeof(type));
    if (type != kCommentaryAnswer)
        return 1;
    CommentaryPacket read;
    if (!ReadCommentaryPacket(packet, length, &read) || read.items.empty() ||
        !IsKindEnabled(read.kind, false))
        return 0;
    for (const CommentaryPacketItem& item : read.items)
        AddItem(item);
    CString name;
    CDataManagerBase::ReadServerSetting(name, read.kind, nullptr, nullptr);
    m_title = name.IsEmpty() ? CString(kDefaultTitle) : name;
    Invalidate();
    return 1;
}

void CUOFloatWnd::AddItem(const CommentaryPacketItem& item) {
    if (!m_list)
        return;
    auto entry = std::make_unique<CommentaryEntry>();
    entry->date = item.date;
    entry->time = item.time;
    entry->heading = CHQTimeMan::FormatDateTimeText(item.date, item.time) + "\r\n";
    entry->more = item.more;
    if (item.more == 1)
        entry->body.Format("%s...\r\n(点击查看更多)\r\n", item.title.GetString());
    else
        entry->body.Format("%s\r\n", item.text.GetString());
    m_list->AddEntry(std::move(entry));
}

void CUOFloatWnd::OpenCommentaryItem(const CommentaryEntry& entry) {
    // The kind's name comes from the servers and names a file: it must stay one name.
    const CString name = BoundedName(m_title);
    if (!IsSafeFileName(name))
        return;
    const CString file = GetFavoritesPath(kFavouritesFolder) + "\\" + name + ".fav";
    int count = 0;
    const std::unique_ptr<InfoFavouriteRecord[]> read(ReadFavouriteRecords(count, file));
    if (read == nullptr || count <= 0)
        return;
    std::vector<InfoFavouriteRecord> records(read.get(), read.get() + count);
    int selected = -1;
    for (int i = 0; i < count && selected < 0; ++i)
        if (records[i].info.lGroupKey == entry.date && records[i].info.lSecondKey == entry.time)
            selected = i;
    if (InfoTreePageOpener)
        InfoTreePageOpener(name, records, selected);
    else
        ShowFavouritesOnTreePage(name, records, selected);
}

int CUOFloatWnd::HitTestCaptionZone(CPoint screen) {
    CPoint point = screen;
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (point.y < client.top || point.y >= client.top + kListTop || point.x < client.left ||
        point.x >= client.right)
        return kNoZone;
    const int fromRight = client.right - point.x;
    if (fromRight <= kCloseWidth)
        return kCloseZone;
    if (fromRight >= kSettingsTo && fromRight <= kSettingsFrom)
        return kSettingsZone;
    if (fromRight >= kViewTo && fromRight <= kViewFrom)
        return kViewZone;
    return kNoZone;
}

BOOL CUOFloatWnd::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    MoveWindow(desktop.right - kRightOffset, desktop.bottom - kBottomOffset, kWidth, kHeight, FALSE);
    CRect client;
    GetClientRect(&client);
    client.left += kListLeft;
    client.top += kListTop;
    auto list = std::make_unique<CRealTimeInfoListBox>();
    if (list->CreateIn(this, client)) {
        list->SetExcerptOpener([this](const CommentaryEntry& entry) { OpenCommentaryItem(entry); });
        m_list = std::move(list);
    }
    return TRUE;
}

LRESULT CUOFloatWnd::OnNcHitTest(CPoint point) {
    CPoint inside = point;
    ScreenToClient(&inside);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(inside) && inside.y < client.top + kDragBand)
        return HTCAPTION;
    return CZovBaseDialog::OnNcHitTest(point);
}

void CUOFloatWnd::PaintBand(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, CRealTimeInfoListBox::kBlockColour);
    CRect band(client.left, client.top, client.right - kBandTextMargin, client.top + kListTop);
    CFont* previous =
        dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    dc->SetTextColor(CRealTimeInfoListBox::kTextColour);
    dc->SetBkMode(TRANSPARENT);
    ::DrawText(dc->GetSafeHdc(), m_title, -1, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::DrawText(dc->GetSafeHdc(), kBandButtons, -1, &band,
               DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
}

void CUOFloatWnd::PressZone(int zone) {
    switch (zone) {
    case kCloseZone:
        PostMessage(WM_CLOSE);
        return;
    case kViewZone:
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kCommentaryCommand, 0);
        return;
    case kSettingsZone:
        if (CPageFrameBase* frame = GetActiveChildFrame(); frame != nullptr && CommentarySettingsOpener)
            CommentarySettingsOpener(frame, kCommentarySettingsPage);
        return;
    default:
        return;
    }
}

LRESULT CUOFloatWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        PaintBand(&dc);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        if (m_list && m_list->m_hWnd != nullptr) {
            CRect client;
            GetClientRect(&client);
            client.left += kListLeft;
            client.top += kListTop;
            m_list->MoveWindow(&client, TRUE);
            m_list->ShowWindow(SW_SHOW);
        }
        break;
    case WM_NCLBUTTONDOWN: {
        const int zone = HitTestCaptionZone(CPoint(lParam));
        if (zone != kNoZone && (zone != kViewZone || GetActiveChildFrame() != nullptr)) {
            PressZone(zone);
            return 0;
        }
        break;
    }
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        if (HitTestCaptionZone(CPoint(lParam)) != kNoZone)
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        break;
    case WM_DESTROY:
        if (m_list)
            m_list->RemoveEntries();
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

CUOFloatWnd* GetCommentaryWindow() {
    return dynamic_cast<CUOFloatWnd*>(g_window);
}

CUOFloatWnd* ShowCommentary(CWnd* frame, const BYTE* packet, size_t length) {
    HWND focused = ::GetFocus();
    const bool made = g_window == nullptr;
    if (made) {
        auto* window = new CUOFloatWnd(frame);
        window->SetExtraData(&g_window);
        g_window = window;
        if (!window->Create(CUOFloatWnd::kTemplateId, frame)) {
            delete window;
            g_window = nullptr;
            return nullptr;
        }
    }
    CUOFloatWnd* window = GetCommentaryWindow();
    if (window == nullptr)
        return nullptr;
    if (window->AddCommentary(packet, length) != 1) {
        if (made) {
            window->SendMessage(WM_CLOSE);
            return nullptr;
        }
    } else {
        // Shown and raised without taking the activation: a window manager hands the keyboard to an
        // activated window after the focus below is given back, and the user typing a code over the
        // chart would lose the rest of it to the commentary.
        window->ShowWindow(window->IsIconic() ? SW_RESTORE : SW_SHOWNOACTIVATE);
        ::SetWindowPos(window->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (focused != nullptr && ::IsWindow(focused))
        ::SetFocus(focused);
    return GetCommentaryWindow();
}
