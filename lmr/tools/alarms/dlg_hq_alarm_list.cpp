/*
 * Runs the window that lists fired price alarms and checks incoming quotes against the armed ones.
 * Building the dialog loads the alarm file into the shared list and derives m_conditions from it.
 * Each quote packet is then run over those conditions, and a hit is saved, listed, flashed and
 * sounded. The rows follow the order of the fired messages, so a row number is also an index into
 * them. Requests arrive as one registered message whose first parameter picks the command. Closing
 * only hides the window and checking goes on; its destructor empties the conditions, the messages
 * and the records.
 */
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"

#include "lmr/tools/alarms/hq_alarm_set_sheet.h"

#include "lmr/tools/blocks/list_rows.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/server_clock.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_notify_record.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/sound_api.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_template.h"
#include "platform/window/flash_window.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

namespace {

// Set by the dialog's constructor, which also hands its address to SetExtraData. Instance casts it
// back to the derived class, which holds because nothing but that constructor stores a window
// here.
CZovBaseDialog* g_alarmList = nullptr;

constexpr int kAlarmSoundOption = 26197;
// Both texts are compared with the stored option value, so they have to match it character by
// character. Any other value plays no sound.
constexpr char kSoundOnce[] = "预警一次";
constexpr char kSoundLooping[] = "连续预警";
constexpr char kSoundFile[] = "AlarmSound.wav";
constexpr char kUnknownName[] = "___";
// Distances in pixels from the bottom edge. In a client area 300 high the list ends at 260, the
// buttons start at 268 and the hint at 274.
constexpr int kButtonBand = 40;
constexpr int kButtonsAbove = 32;
constexpr int kHintBelowButtons = 6;
constexpr UINT kMainWindowFlashes = 2;
constexpr DWORD kMainWindowFlashMillis = 1000;
constexpr int kRowImageSide = 16;
constexpr int kRowImagesGrow = 3;
// White in the row bitmap is drawn as transparent.
constexpr COLORREF kRowImagesMask = 0xFFFFFF;
// What the status bar is told when the list comes up.
constexpr WPARAM kStatusAlarmsSeen = 1;

const platform::RestingState kAlarmMessageState(
    "fired price alarms",
    [] { return AlarmMessages().empty() ? std::string() : std::string("fired alarms are kept"); },
    [] { AlarmMessages().clear(); });

// Positions and sizes are in dialog units and hold only until LayoutAlarmList places the controls
// in pixels. The settings button has no WS_VISIBLE, so it starts hidden.
const platform::DialogResource alarmListTemplate(TerminalDialogTable(
    CDlgHQAlarmList::kTemplateId, "预警列表", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 343, 134,
    {
        {CDlgHQAlarmList::kAlarmList, "SysListView32", "",
         LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 0, 343, 110},
        {CDlgHQAlarmList::kSettingsButton, "Button", "设置", WS_TABSTOP, 180, 116, 40, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 116, 45, 14},
        {CDlgHQAlarmList::kHint, "Static", "注意:双击商品看走势!", WS_VISIBLE | SS_LEFT, 6, 119, 120, 10},
        {CDlgHQAlarmList::kClearButton, "Button", "清空", WS_VISIBLE | WS_TABSTOP, 240, 116, 45, 14},
    }));

CString StockName(const CodeInfo& code) {
    // A code the tables do not know gives no stock, and its row then shows the placeholder.
    const StockUserInfo* stock = GetStockByCodeInfo(&code, FALSE);
    return stock != nullptr ? stock->GetName() : CString(kUnknownName);
}

CString MessageTime(int seconds) {
    // The seconds count from 1970 and are shown in the machine's time zone, without the year.
    return CTime(static_cast<time_t>(seconds)).Format("%m-%d %H:%M:%S");
}

void SendToActiveFrame(WPARAM kind, LPARAM data) {
    // Without an active frame the request is dropped and the caller is not told, so a caller that
    // has to report it tests the frame first, as kRequestQuotes does.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(messages::CompileDataMessage(), kind, data);
}

} // namespace

AlarmMessageList& AlarmMessages() {
    static AlarmMessageList messages;
    return messages;
}

BEGIN_MESSAGE_MAP(CDlgHQAlarmList, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgHQAlarmList::OnAlarmListCommand)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgHQAlarmList::OnAlarmQuotes)
ON_COMMAND(CDlgHQAlarmList::kClearButton, &CDlgHQAlarmList::OnClear)
ON_COMMAND(CDlgHQAlarmList::kSettingsButton, &CDlgHQAlarmList::OnSettings)
ON_NOTIFY(NM_DBLCLK, CDlgHQAlarmList::kAlarmList, &CDlgHQAlarmList::OnRowDoubleClick)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgHQAlarmList::CDlgHQAlarmList(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    // Set before Create, which already sends messages to the dialog while the constructor is still
    // running.
    g_alarmList = this;
    SetExtraData(&g_alarmList);
    // The records come first, then the conditions made from them. The window registers for data
    // last, so the first quote packet finds both ready. The result is not needed here: without a
    // file the window starts with the list as it is.
    LoadAlarmStocks(PriceAlarmFilePath());
    RebuildConditions(m_conditions, AlarmStocks());
    Create(kTemplateId, parent);
    SetAlarmListWindow(this);
    RegisterDataWindow(this);
}

CDlgHQAlarmList::~CDlgHQAlarmList() {
    // The conditions go before the records they were built from.
    m_conditions.clear();
    AlarmMessages().clear();
    AlarmStocks().clear();
}

CDlgHQAlarmList* CDlgHQAlarmList::Instance() {
    return static_cast<CDlgHQAlarmList*>(g_alarmList);
}

CDlgHQAlarmList* EnsureAlarmList(CWnd* parent) {
    // There is one list window at a time: a further call gives back the existing one and does not
    // use its parent argument.
    if (CDlgHQAlarmList* list = CDlgHQAlarmList::Instance())
        return list;
    return new CDlgHQAlarmList(parent); // freed with its window
}

BOOL CDlgHQAlarmList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The member takes over the control made from the template; OnDestroy detaches it again before
    // the base class finishes.
    m_list.Attach(GetDlgItem(kAlarmList)->GetSafeHwnd());
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_rowImages.Create(kRowImagesBitmap, kRowImageSide, kRowImagesGrow, kRowImagesMask);
    m_list.SetImageList(&m_rowImages, LVSIL_SMALL);
    SetDlgItemText(kHint, "注意:双击商品看走势!");
    // The order fixes the column numbers AddMessageRow writes to: code 0, name 1, time 2, price 3,
    // volume 4, reason 5.
    static const struct {
        LPCSTR title;
        int width;
    } kColumns[] = {{"代  码", 67}, {"名  称", 100}, {"时  间", 100},
                    {"价  格", 80}, {"手  数", 50},  {"预警原因", 100}};
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].title, LVCFMT_CENTER, kColumns[i].width);
    // Messages kept from before the window was ready get rows without the mark for new ones.
    RefreshAlarmMessages(false);
    LayoutAlarmList();
    return TRUE;
}

void CDlgHQAlarmList::OnDestroy() {
    // Done first, so no more quote packets are directed to a window that is being taken down.
    UnregisterDataWindow(this);
    // The pointer is cleared only while it still names this window, so another window registered
    // since then stays.
    if (GetAlarmListWindow() == this)
        SetAlarmListWindow(nullptr);
    m_list.Detach();
    CZovBaseDialog::OnDestroy();
}

LRESULT CDlgHQAlarmList::OnAlarmListCommand(WPARAM command, LPARAM argument) {
    // The argument is a path only for kLoad, kSave and kSyncAndSave; for kArmedCodes the same
    // value points to a code list. Either pointer has to stay valid until the call returns.
    const auto path = reinterpret_cast<LPCSTR>(argument);
    switch (command) {
    case kRequestQuotes:
    case kRequestQuotesToo:
        // -1 tells the caller that there was no frame to pass the request to, as distinct from the
        // 0 of an unknown command.
        if (GetActiveChildFrame() == nullptr)
            return -1;
        SendToActiveFrame(compile_code::AlarmQuotes, -1);
        return 1;
    case kTakesQuotes:
        return 1;
    case kArmedCodes:
        // The codes are added to what the caller's list already holds. Two armed alarms on one
        // code add it twice.
        if (auto* codes = reinterpret_cast<AlarmCodeList*>(argument); codes != nullptr)
            for (const auto& condition : m_conditions)
                if (condition->stock != nullptr && condition->stock->active != 0)
                    codes->push_back(condition->stock->code);
        return 0;
    case kLoad:
        return path != nullptr && LoadAlarmStocks(path) ? (RebuildConditions(m_conditions, AlarmStocks()), 1)
                                                        : 0;
    case kSave:
        return path != nullptr && SaveAlarmStocks(path) ? 1 : 0;
    case kRebuild:
        RebuildAlarmConditions(true);
        return 0;
    case kShowInCorner:
        // A window that is already shown stays where the user put it.
        if (!IsWindowVisible()) {
            MoveToWorkAreaCorner();
            ShowWindow(SW_SHOW);
        }
        return 0;
    case kSyncArmed:
        SyncArmedFlags(m_conditions, AlarmStocks());
        return 0;
    case kSyncAndSave:
        // The file is written from the records, so their armed flags are brought in line with the
        // conditions before the save.
        SyncArmedFlags(m_conditions, AlarmStocks());
        return path != nullptr && SaveAlarmStocks(path) ? 1 : 0;
    default:
        return 0;
    }
}

// The flag decides on the quote request as well as on the file: with false the conditions are made
// anew and nothing else happens. With true the active frame is also asked for quotes, since the
// set of watched codes may have changed.
void CDlgHQAlarmList::RebuildAlarmConditions(bool save) {
    RebuildConditions(m_conditions, AlarmStocks());
    if (!save)
        return;
    SaveAlarmStocks(PriceAlarmFilePath());
    SendToActiveFrame(compile_code::AlarmQuotes, -1);
}

LRESULT CDlgHQAlarmList::OnAlarmQuotes(WPARAM, LPARAM lParam) {
    int length = 0;
    const BYTE* packet = WholePacketOf(reinterpret_cast<const void*>(lParam), &length);
    // The length is tested before the type word is read. 0 means the packet was not for this
    // window, 1 that it was taken, with or without a hit.
    if (packet == nullptr || length < static_cast<int>(sizeof(WORD)) ||
        BoundedBytes(packet, static_cast<size_t>(length)).Field<WORD>(0) != kAlarmQuotesType)
        return 0;
    // Alarms are stamped on the server's clock, not the machine's, which may be set wrong.
    const int now = static_cast<int>(GetServerClock());
    const CString path = PriceAlarmFilePath();
    int hits = 0;
    for (const auto& condition : m_conditions) {
        if (condition->stock == nullptr || condition->stock->active == 0)
            continue;
        // Each hit is kept at once, so the file never holds an alarm armed that already fired.
        if (EvaluateAlarmPacket(*condition, packet, length, now, AlarmMessages(), [&] {
                // Sent and not posted, so the file is written before the next condition is looked
                // at and while the local path still exists.
                SendMessage(messages::CompileDataMessage(), kSyncAndSave,
                            reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)));
                AlertUser();
            }) != 0)
            ++hits;
    }
    // What follows runs once a packet, however many conditions were hit, so several hits start the
    // sound only once.
    if (hits == 0)
        return 1;
    SyncArmedFlags(m_conditions, AlarmStocks());
    // The rows have to be filled before the window is shown: OnShowWindow then finds as many rows
    // as messages and leaves the marks alone. The other way round, it would fill them itself and
    // this call would find nothing new to mark.
    RefreshAlarmMessages(true);
    if (!IsWindowVisible()) {
        MoveToWorkAreaCorner();
        ShowWindow(SW_SHOW);
    }
    RefreshAlarmSettingsSheet();
    PlayAlarmSound();
    return 1;
}

void CDlgHQAlarmList::AlertUser() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    // Flashes the taskbar button twice, a second apart.
    FLASHWINFO flash{sizeof(FLASHWINFO), main->m_hWnd, FLASHW_TRAY, kMainWindowFlashes,
                     kMainWindowFlashMillis};
    ::FlashWindowEx(&flash);
    // A hidden main window has no taskbar button to flash, so the tray icon blinks in its place.
    if (!main->IsWindowVisible())
        main->SetTrayBlink(TRUE);
}

void CDlgHQAlarmList::PlayAlarmSound() {
    const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kAlarmSoundOption);
    // Without the option in the settings the sound is played once.
    const CString choice = option != nullptr ? option->m_value : CString(kSoundOnce);
    const CString file = GetUserPath(kUserPathSettings, 0) + kSoundFile;
    // Asynchronous play returns at once, so the handling of quotes does not wait for the sound.
    // The looping form goes on until StopAlert.
    if (choice == kSoundOnce)
        ::PlaySound(file, nullptr, SND_ASYNC | SND_FILENAME);
    else if (choice == kSoundLooping)
        ::PlaySound(file, nullptr, SND_ASYNC | SND_FILENAME | SND_LOOP);
}

// Undoes both AlertUser and PlayAlarmSound: it ends the flashing, stills the tray icon, and by
// playing a null name stops the sound, a looping one included.
void CDlgHQAlarmList::StopAlert() {
    if (CMainFrame* main = GetMainFrameObject(); main != nullptr && main->m_hWnd != nullptr) {
        FLASHWINFO flash{sizeof(FLASHWINFO), main->m_hWnd, FLASHW_STOP, 0, 0};
        ::FlashWindowEx(&flash);
        main->SetTrayBlink(FALSE);
    }
    ::PlaySound(nullptr, nullptr, 0);
}

void CDlgHQAlarmList::OnCancel() {
    // The base class is not called, as the window has to live on to receive quotes.
    ShowWindow(SW_HIDE);
    StopAlert();
}

void CDlgHQAlarmList::AddMessageRow(const HqAlarmData& message, bool marked) {
    // Inserted at the end, so row i belongs to message i; OnRowDoubleClick relies on that.
    const int row = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, m_list.GetItemCount(),
                                      AlarmCodeText(message.code), 0, 0, marked ? kNewRowImage : 0, 0);
    m_list.SetItemText(row, 1, StockName(message.code));
    m_list.SetItemText(row, 2, MessageTime(message.time));
    m_list.SetItemText(row, 3, FormatPriceText(message.price, GetCodeDecimals(&message.code)));
    CString hands;
    hands.Format("%d", message.volume);
    m_list.SetItemText(row, 4, hands);
    m_list.SetItemText(row, 5, message.reason);
}

void CDlgHQAlarmList::RefreshAlarmMessages(bool markNew) {
    const AlarmMessageList& messages = AlarmMessages();
    // The number of rows already there, taken before they are deleted; messages from that index on
    // are new. With 3 rows and 5 messages, rows 3 and 4 get the mark. Without markNew it equals
    // the message count, so no row does.
    const int shown = markNew ? m_list.GetItemCount() : static_cast<int>(messages.size());
    m_list.DeleteAllItems();
    for (size_t i = 0; i < messages.size(); ++i)
        AddMessageRow(*messages[i], static_cast<int>(i) >= shown);
    const int count = m_list.GetItemCount();
    // Goes to the first new row when several came in, otherwise to the last row. With 5 messages,
    // 3 shown before selects row 3, while 4 or 5 shown before selects row 4, which also keeps the
    // index in range when nothing is new.
    if (count > 0)
        SelectListRow(m_list, markNew && shown < count - 1 ? shown : count - 1);
    if (CWnd* clear = GetDlgItem(kClearButton))
        clear->EnableWindow(!messages.empty());
}

void CDlgHQAlarmList::LayoutAlarmList() {
    CWnd* clear = GetDlgItem(kClearButton);
    // A size message can come before OnInitDialog has attached the list. Nothing is laid out then,
    // and OnInitDialog calls this again at its end.
    if (m_list.m_hWnd == nullptr || clear == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // In a client area lower than the button band the height stops at 0 and does not turn
    // negative.
    m_list.MoveWindow(client.left, client.top, client.Width(), std::max(0, client.Height() - kButtonBand));
    CRect button;
    clear->GetWindowRect(&button);
    const int w = button.Width();
    const int top = client.bottom - kButtonsAbove;
    // Measured from the right edge: in a client area 400 wide with buttons of 80, this one starts
    // at 120 and the close button at 312.
    clear->SetWindowPos(nullptr, client.right - 3 * w - 40, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (CWnd* close = GetDlgItem(IDCANCEL))
        close->SetWindowPos(nullptr, client.right - w - 8, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (CWnd* hint = GetDlgItem(kHint))
        hint->SetWindowPos(nullptr, client.left + 8, top + kHintBelowButtons, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER);
}

void CDlgHQAlarmList::MoveToWorkAreaCorner() {
    CRect area;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    CRect window;
    GetWindowRect(&window);
    // The work area leaves out the taskbar. With its right edge at 1920 a window 500 wide starts
    // at 1420. The flags keep size, stacking order and activation as they are.
    SetWindowPos(nullptr, area.right - window.Width(), area.bottom - window.Height(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgHQAlarmList::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    LayoutAlarmList();
}

void CDlgHQAlarmList::OnShowWindow(BOOL show, UINT status) {
    CZovBaseDialog::OnShowWindow(show, status);
    if (!show)
        return;
    // The alarms are seen to: the status bar stops calling the user to them.
    TellStatusWindow(kStatusAlarmsSeen);
    // Only alarms the rows do not show yet come in marked: the rows of an alarm that brought the
    // window up keep their mark.
    if (m_list.m_hWnd != nullptr && m_list.GetItemCount() != static_cast<int>(AlarmMessages().size()))
        RefreshAlarmMessages(true);
}

void CDlgHQAlarmList::OnClear() {
    // The list is emptied after the answer, so messages that come in while the question is open
    // are cleared with the rest.
    if (::MessageBox(m_hWnd, "确实在清空所有预警信息吗？", "提示", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Only the fired messages go; the alarm records and their conditions stay.
    AlarmMessages().clear();
    RefreshAlarmMessages(false);
}

void CDlgHQAlarmList::OnSettings() {
    SendToActiveFrame(compile_code::AlarmSettings, reinterpret_cast<LPARAM>(m_hWnd));
}

void CDlgHQAlarmList::OnRowDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CPageFrameBase* frame = GetActiveChildFrame();
    // -1 when no row is selected. The number is used as an index into the messages, so it is
    // tested against their count as well.
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    const AlarmMessageList& messages = AlarmMessages();
    if (frame == nullptr || row < 0 || row >= static_cast<int>(messages.size()))
        return;
    // A minimised main window is restored; otherwise it is shown without being activated.
    if (CWnd* main = AfxGetMainWnd(); main != nullptr)
        main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOWNOACTIVATE);
    CViewCutPage* page = frame->GetCurrentPage();
    const CodeInfo code = messages[static_cast<size_t>(row)]->code;
    // Without a current page, or for a code the tables do not know, nothing is opened.
    if (const StockUserInfo* stock = GetStockByCodeInfo(&code, FALSE); page != nullptr && stock != nullptr)
        page->OpenCode(stock, 0, frame);
}
