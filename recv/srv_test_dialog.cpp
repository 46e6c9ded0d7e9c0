/*
 * Runs a speed test from start to saved result. RunServerSpeedTest stores the request in one
 * shared state, starts a thread and keeps the caller's messages moving; that thread creates the
 * window, which fills its list and starts the test by a posted IDOK. OnOK gives each row a
 * connection of its own, and OnCommData and OnTimer then carry the entries from running to
 * finished. Sorting and saving work on the list's cells, while m_rows owns the data behind them;
 * the list items and m_entries hold plain pointers into it. The thread object's destructor sets
 * the done flag that ends the caller's wait.
 */
#include "recv/srv_test_dialog.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/resting_state.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/login_server_entry.h"
#include "common/config/uo_config_base.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"
#include "recv/idle_pump.h"
#include "recv/in_process_binding.h"
#include "recv/ini_section_rewrite.h"
#include "recv/library_profile.h"
#include "recv/notify_types.h"
#include "recv/text_pieces.h"
#include "recv/uo_communication.h"

#include <strings.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr char kServerSection[] = "行情服务地址";
constexpr char kDefaultPort[] = "9999";
constexpr char kTestText[] = "测试";
constexpr char kStopText[] = "停止";
constexpr char kReadyText[] = "准备测试";
constexpr char kFailedText[] = "连接站点失败";
constexpr char kStoppedText[] = "终止测试";
constexpr DWORD kTestConnectFlags = 0x1000;
constexpr DWORD kTestServerKindMark = 16;
constexpr int kStateRunning = 1;
constexpr int kStateFinished = 2;
// Posted by a second caller: the open window comes to the front on its own thread.
constexpr UINT kRaiseMessage = WM_APP + 1;

// The values are the list's column indexes. SortRows copies cells 0 to 3, so another column has to
// be added to its loops and its Line as well.
enum Column { kNameColumn, kAddressColumn, kPortColumn, kStatusColumn };

// One test at a time; the caller writes these before the test thread starts and then reads only
// the window, the done flag and the running flag, which the test thread changes.
struct SpeedTestState {
    // Held for every access to the other fields except done, which is atomic because the caller's
    // loop polls it without the lock.
    std::mutex lock;
    HWND window = nullptr;
    bool running = false;
    std::atomic<bool> done{false};
    HWND parent = nullptr;
    CString file;
    // The address of the caller's variable, not the combo box itself. It is read through only when
    // results are saved, so the variable has to live at least that long.
    HWND* holder = nullptr;
    int options = 0;
    BYTE channel = 0;
    DWORD callerThread = 0;
};

// The state is built on first use, and both threads reach the same object through this function.
SpeedTestState& testState() {
    static SpeedTestState state;
    return state;
}

// The holder a file-mode caller gave is kept once its test is over: a later call without a file is
// refused while it is.
const platform::RestingState kSpeedTestHolderState(
    "server speed test holder",
    [] {
        // While a test runs the holder is in use and is not reported; only one left behind between
        // tests is.
        SpeedTestState& state = testState();
        std::lock_guard guard(state.lock);
        return state.holder != nullptr && !state.running ? std::string("kept") : std::string();
    },
    [] {
        SpeedTestState& state = testState();
        std::lock_guard guard(state.lock);
        // A running test is left alone, because its window still needs the holder, the parent and
        // the file when it saves.
        if (!state.running) {
            state.holder = nullptr;
            state.parent = nullptr;
            state.file.Empty();
        }
    });

// The first button has to start with kTestText, since OnOK tells start from stop by that caption.
// The last three items have no WS_VISIBLE and are created hidden.
std::vector<platform::DialogItem> speedTestControls() {
    return {
        {IDOK, "Button", kTestText, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 236, 160, 50, 14},
        {IDCANCEL, "Button", "登录", WS_TABSTOP | WS_VISIBLE, 292, 160, 50, 14},
        {CSrvTest::kServerList, "SysListView32", "",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 7, 335,
         146},
        {CSrvTest::kAutoClose, "Button", "站点测试完毕后，自动关闭。",
         BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 162, 120, 10},
        {CSrvTest::kTimeLimitBox, "Button", "超过", BS_AUTOCHECKBOX | WS_TABSTOP, 130, 162, 28, 10},
        {CSrvTest::kTimeLimitEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 160, 160, 30, 12},
        {IDC_STATIC, "Static", "毫秒自动停止测试。", SS_LEFT, 192, 162, 40, 8},
    };
}

const platform::DialogResource speedTestTemplate(TerminalDialogTable(CSrvTest::kTemplateId, "优选服务器",
                                                                     WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                                         WS_MINIMIZEBOX | DS_MODALFRAME,
                                                                     349, 181, speedTestControls()));

time_t now() {
    return CTime::GetCurrentTime().GetTime();
}

// The name a row shows: the text after the first "-" of the server's name.
CString shownName(const CString& name) {
    // Only the first dash counts: "A-b-c" gives "b-c", and a name without a dash stays whole.
    // saveToCommIni puts a channel prefix back in front, while saveToServerFile writes the short
    // name as the key.
    const int dash = name.Find('-');
    return dash < 0 ? name : name.Mid(dash + 1);
}

class CSrvTestThread : public CWinThread {
    // RunServerSpeedTest starts the thread from its runtime class, and the framework can create
    // the object that way only with dynamic creation.
    DECLARE_DYNCREATE(CSrvTestThread)
public:
    ~CSrvTestThread() override;
    BOOL InitInstance() override;
};

IMPLEMENT_DYNCREATE(CSrvTestThread, CWinThread)

// The last thing the test thread does: the caller may go on.
CSrvTestThread::~CSrvTestThread() {
    SpeedTestState& state = testState();
    DWORD caller = 0;
    {
        // The caller's id is copied while the lock is held: once running is false, a new call may
        // store the id of another caller.
        std::lock_guard guard(state.lock);
        state.running = false;
        state.window = nullptr;
        caller = state.callerThread;
    }
    // Set before the message is posted. WM_NULL carries nothing and only wakes a caller blocked in
    // GetMessage; posted first, it could find done still false and the caller would block again.
    state.done = true;
    ::PostThreadMessage(caller, WM_NULL, 0, 0);
}

BOOL CSrvTestThread::InitInstance() {
    auto* window = new CSrvTest;
    // Without a window the thread ends at once, and its destructor still releases the waiting
    // caller.
    if (!window->Create(CSrvTest::kTemplateId, nullptr)) {
        delete window;
        return FALSE;
    }
    m_pMainWnd = window;
    {
        SpeedTestState& state = testState();
        std::lock_guard guard(state.lock);
        // From here on a second call can find the window and raise it.
        state.window = window->m_hWnd;
    }
    window->ShowWindow(SW_SHOW);
    // Works like a press of the test button. It is posted, so the test starts from the thread's
    // message loop, after InitInstance has returned.
    window->PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

// comm.ini's site settings as read now, with the current server of one channel (1 to 6; any other
// number stands for the first).
struct ChannelSite {
    // Channel 2 uses slot 1; channels 0 and 7 both fall back to slot 0.
    explicit ChannelSite(int channel) : slot(channel >= 1 && channel <= 6 ? channel - 1 : 0) {
        // The whole record is read, because saveToCommIni changes one name in it and then writes
        // the whole record back.
        ClearSiteRecord(site);
        config.ReadSitePublicInfo(site, commIni);
    }
    CString CurrentServer() const {
        return FixedFieldText(site.szCurServer[slot], sizeof site.szCurServer[0]);
    }
    void SetCurrentServer(const CString& name) {
        SetFixedFieldText(site.szCurServer[slot], sizeof site.szCurServer[0], name);
    }

    const CString commIni = LibraryProfileFile();
    CUOConfigBase config;
    SiteRecord site;
    const int slot;
};

} // namespace

// Defined where CCommDataManager is a complete type, which the unique_ptr needs to delete it. An
// entry has no manager until StartServerTest hands it one.
SpeedTestEntry::~SpeedTestEntry() {
    if (manager)
        manager->RemoveAllChannels();
}

// The limits are checked in rising order, so one comparison per step is enough: 6 fails "<= 5" and
// meets "<= 10". A negative time, as after the clock was set back, counts as fastest.
LPCSTR SpeedRatingText(int nSeconds) {
    if (nSeconds <= 0)
        return "最快 (<=0)";
    if (nSeconds <= 5)
        return "较快 (>0 <=5)";
    if (nSeconds <= 10)
        return "一般 (>5 <=10)";
    if (nSeconds <= 15)
        return "较慢 (>10 <=15)";
    return "最慢 (>15)";
}

bool ParseServerLine(const CString& strName, const CString& strValue, ConnectRecord& record) {
    CStringArray pieces;
    // Empty pieces are not counted: "::host::80:" gives "host" and "80", while ":::" gives none.
    // On false the record has not been touched.
    if (SplitText(strValue, ":", pieces) == 0)
        return false;
    ClearServerRecord(record);
    SetFixedFieldText(record.szName, sizeof record.szName, strName);
    SetFixedFieldText(record.szAddress, sizeof record.szAddress, pieces[0]);
    // Pieces after the second are ignored. The cast keeps the low 16 bits, so "65616" becomes port
    // 80, and a text that does not start with a number gives 0.
    record.wPort = static_cast<WORD>(atoi(pieces.GetSize() > 1 ? pieces[1].GetString() : kDefaultPort));
    return true;
}

BEGIN_MESSAGE_MAP(CSrvTest, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CSrvTest::OnCommData)
ON_WM_TIMER()
ON_WM_CLOSE()
ON_MESSAGE(kRaiseMessage, &CSrvTest::OnRaise)
END_MESSAGE_MAP()

CSrvTest::CSrvTest() : CZovBaseDialog(kTemplateId, nullptr) {
    SpeedTestState& state = testState();
    // The window is constructed on the test thread, so the channel comes from the shared state;
    // afterwards m_channel is used without the lock.
    std::lock_guard guard(state.lock);
    m_channel = state.channel;
}

CSrvTest::~CSrvTest() = default;

BOOL CSrvTest::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(kServerList, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(kNameColumn, "服务器名称", LVCFMT_LEFT, 248);
    m_list.InsertColumn(kAddressColumn, "服务器地址", LVCFMT_LEFT, 104);
    m_list.InsertColumn(kPortColumn, "端口", LVCFMT_LEFT, 36);
    m_list.InsertColumn(kStatusColumn, "测试状态", LVCFMT_LEFT, 90);
    if (m_images.Create(kIconBitmap, 16, 1, RGB(255, 255, 255))) {
        m_list.SetImageList(&m_images, LVSIL_SMALL);
        m_list.SetImageList(&m_images, LVSIL_NORMAL);
    }
    SpeedTestState& state = testState();
    CString file;
    HWND* holder = nullptr;
    int options = 0;
    {
        // Copied out so that the lock is not held while the files are read and the rows are added.
        std::lock_guard guard(state.lock);
        file = state.file;
        holder = state.holder;
        options = state.options;
    }
    int selected = -1;
    // A holder selects the caller's file, and without one options 0 selects comm.ini. With other
    // options and no holder the list stays empty. SaveResults makes the same choice and has to
    // stay in step with this one.
    if (holder) {
        CStringArray names;
        ReadIniKeyNames(kServerSection, names, file);
        for (int i = 0; i < names.GetSize(); ++i) {
            CString value;
            ReadIniString(kServerSection, names[i], value, file, "");
            ConnectRecord record;
            if (!ParseServerLine(names[i], value, record))
                continue;
            // The empty section marks a row that does not come from a comm.ini section. Each
            // accepted line also moves the selection, so the last one ends up selected.
            AddServerRow(record, CString());
            selected = m_list.GetItemCount() - 1;
        }
    } else if (options == 0) {
        ChannelSite comm(m_channel);
        const CString current = comm.CurrentServer();
        CStringArray sections;
        // With a null section the names read are those of the file's sections.
        ReadIniKeyNames(nullptr, sections, comm.commIni);
        for (int i = 0; i < sections.GetSize(); ++i) {
            ConnectRecord record;
            // A section that is not a server of this channel gives false and gets no row.
            if (!comm.config.ReadServerRecord(sections[i], record, m_channel, comm.commIni))
                continue;
            AddServerRow(record, sections[i]);
            // The full name is compared, with its channel prefix, not the shortened one in the
            // cell. Without a match nothing is selected.
            if (FixedFieldText(record.szName, sizeof record.szName).CompareNoCase(current) == 0)
                selected = m_list.GetItemCount() - 1;
        }
    }
    if (selected >= 0) {
        m_list.EnsureVisible(selected, FALSE);
        m_list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetSelectionMark(selected);
    }
    CenterWindow();
    // Channel 1 gives "优选：行情服务器". The channel word can be empty, as for channel 3, and the title
    // is then "优选：服务器".
    SetWindowText(CString("优选：") + MarketChannelWord(m_channel) + "服务器");
    return TRUE;
}

void CSrvTest::AddServerRow(const ConnectRecord& record, const CString& section) {
    const int row = m_list.InsertItem(m_list.GetItemCount(),
                                      shownName(FixedFieldText(record.szName, sizeof record.szName)));
    m_list.SetItemText(row, kAddressColumn, FixedFieldText(record.szAddress, sizeof record.szAddress));
    CString port;
    port.Format("%i", static_cast<int>(record.wPort));
    m_list.SetItemText(row, kPortColumn, port);
    m_list.SetItemText(row, kStatusColumn, kReadyText);
    // m_rows owns the row data and the list item keeps its plain address. That address stays valid
    // when the vector grows, because only the unique_ptr moves, and when SortRows gives it to
    // another item.
    auto owned = std::make_unique<SpeedTestRow>();
    owned->section = section;
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(owned.get()));
    m_rows.push_back(std::move(owned));
}

SpeedTestRow* CSrvTest::rowAt(int nRow) const {
    return reinterpret_cast<SpeedTestRow*>(m_list.GetItemData(nRow));
}

// Searches the list, because the entry's own row field holds the index at the start of the test
// and SortRows may have moved the line since. Gives -1 when no row holds the entry.
int CSrvTest::rowOf(const SpeedTestEntry* pEntry) const {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (SpeedTestRow* data = rowAt(row); data && data->entry.get() == pEntry)
            return row;
    return -1;
}

SpeedTestEntry* CSrvTest::entryOfHandle(DWORD dwHandle) const {
    auto found = m_entries.find(dwHandle);
    return found == m_entries.end() ? nullptr : found->second;
}

void CSrvTest::OnOK() {
    CWnd* button = GetDlgItem(IDOK);
    CString text;
    if (button)
        button->GetWindowText(text);
    // Any caption other than kTestText means a test is running, so this press stops it.
    if (button && text.CompareNoCase(kTestText) != 0) {
        button->SetWindowText(kTestText);
        KillTimer(kTestTimer);
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            SpeedTestEntry* entry = rowAt(row) ? rowAt(row)->entry.get() : nullptr;
            // Only running entries are marked as stopped; finished ones keep their rating. The
            // text given to ShowTestStatus also sets elapsed to kSpeedTestFailed, which sorts the
            // stopped rows behind the rated ones.
            if (entry && entry->state == kStateRunning) {
                entry->state = kStateFinished;
                ShowTestStatus(entry, kStoppedText);
            }
        }
        SortRows();
        // Only a stopped test is saved at once; one that ends by itself is saved when the window
        // closes.
        SaveResults();
        return;
    }
    if (button)
        button->SetWindowText(kStopText);
    SetTimer(kTestTimer, 1, nullptr);
    // Entries of an earlier run, with their managers and sessions, have to go before the rows get
    // new ones.
    releaseEntries();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        ConnectRecord target;
        ClearServerRecord(target);
        // The cells are the source of address and port: SpeedTestRow does not hold them, and the
        // cells have moved along with any sorting.
        SetFixedFieldText(target.szAddress, sizeof target.szAddress, m_list.GetItemText(row, kAddressColumn));
        target.wPort = static_cast<WORD>(atoi(m_list.GetItemText(row, kPortColumn)));
        StartServerTest(row, m_channel, target);
    }
}

SpeedTestEntry* CSrvTest::StartServerTest(int nRow, int nChannel, const ConnectRecord& target) {
    SpeedTestRow* row = rowAt(nRow);
    if (!row)
        return nullptr;
    auto manager = std::make_unique<CCommDataManager>();
    manager->m_bReconnectTimer = 0;
    LoginServerEntry server{};
    // Copies the full width of the target field, so szAddress in ConnectRecord must not be smaller
    // than the one in LoginServerEntry.
    std::memcpy(server.szAddress, target.szAddress, sizeof server.szAddress);
    server.nPort = target.wPort;
    manager->AddChannels(m_hWnd, 0, 1, 0, 1, 1, 1, 1, TRUE, &server, kTestServerKindMark);
    int options = 0;
    {
        SpeedTestState& state = testState();
        std::lock_guard guard(state.lock);
        options = state.options;
    }
    auto entry = std::make_unique<SpeedTestEntry>();
    // Taken before ConnectChannel, so the measured time covers the whole connect.
    entry->start = now();
    entry->state = kStateRunning;
    entry->row = nRow;
    SpeedTestEntry* pEntry = entry.get();
    // Notifications during the connect already find the entry.
    row->entry = std::move(entry);
    pEntry->manager = std::move(manager);
    CCommDataManager* pManager = pEntry->manager.get();
    pManager->ConnectChannel(nChannel, FALSE, 0, &server, static_cast<DWORD>(options) | kTestConnectFlags);
    CCommConnection* connection = pManager->GetConnection(nChannel);
    // Without a connection the row loses its entry again: its status stays kReadyText, OnTimer
    // does not wait for it and SortRows cannot compare it.
    if (!connection) {
        row->entry.reset();
        return nullptr;
    }
    pEntry->handle = connection->GetHandle();
    if (pEntry->state == kStateRunning) {
        // An entry without a handle cannot be found by a notification. Left running, it would stay
        // pending and the timer would never stop.
        if (pEntry->handle)
            m_entries[pEntry->handle] = pEntry;
        else
            finishEntry(pEntry, kFailedText); // refused before it started
    }
    return pEntry;
}

void CSrvTest::finishEntry(SpeedTestEntry* pEntry, LPCSTR lpszText) {
    pEntry->state = kStateFinished;
    pEntry->end = now();
    ShowTestStatus(pEntry, lpszText);
}

// The state has to be set before the call, since it picks the case. A text means failed or
// stopped. Without one a finished entry is rated by its seconds, so start 100 and end 103 give 3
// and "较快 (>0 <=5)", and a running entry shows its tick count and raises it.
void CSrvTest::ShowTestStatus(SpeedTestEntry* pEntry, LPCSTR lpszText) {
    const int row = rowOf(pEntry);
    CString text;
    if (lpszText && *lpszText) {
        pEntry->elapsed = kSpeedTestFailed;
        text = lpszText;
    } else if (pEntry->state == kStateFinished) {
        pEntry->elapsed = static_cast<int>(pEntry->end - pEntry->start);
        text = SpeedRatingText(pEntry->elapsed);
    } else {
        text.Format("%i ", pEntry->elapsed);
        ++pEntry->elapsed;
    }
    // The elapsed value is already stored, so a missing row loses only the display.
    if (row >= 0)
        m_list.SetItemText(row, kStatusColumn, text);
}

LRESULT CSrvTest::OnCommData(WPARAM wParam, LPARAM lParam) {
    if (wParam != 0 || !lParam)
        return 0;
    const auto& record = *reinterpret_cast<const CommNotifyRecord*>(lParam);
    SpeedTestEntry* entry = entryOfHandle(record.dwHandle);
    switch (record.dwType) {
    case kCommNotifyConnected: {
        if (!entry)
            return 1;
        // Finished is set before the disconnect below, so a closed notice that follows does not
        // turn the rating into a failure.
        entry->state = kStateFinished;
        entry->end = now();
        ShowTestStatus(entry, nullptr);
        if (CCommConnection* connection = entry->manager->FindConnectedChannel(m_channel))
            connection->Disconnect();
        return 1;
    }
    case kNotifyFailed: {
        if (!entry)
            return 0;
        const auto* text = static_cast<LPCSTR>(record.pData);
        // An empty text would make ShowTestStatus rate the server as connected, so kFailedText
        // takes its place.
        finishEntry(entry, text && *text ? text : kFailedText);
        return 0;
    }
    case kCommNotifyClosed:
        if (entry && entry->state != kStateFinished)
            finishEntry(entry, kFailedText);
        return 0;
    case kNotifyIdle:
        return PumpOneMessage(m_idleCount);
    default:
        return 0;
    }
}

void CSrvTest::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTestTimer) {
        CZovBaseDialog::OnTimer(nIDEvent);
        return;
    }
    int pending = 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        SpeedTestEntry* entry = rowAt(row) ? rowAt(row)->entry.get() : nullptr;
        // Rows without an entry were never tested and do not hold up the end.
        if (!entry || entry->state == kStateFinished)
            continue;
        if (entry->state == kStateRunning)
            ShowTestStatus(entry, nullptr);
        ++pending;
    }
    int open = 0;
    // Once nothing is pending, connections still open are closed and the timer runs on. The test
    // ends only with a tick that finds neither a pending entry nor an open connection.
    if (pending == 0) {
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            SpeedTestEntry* entry = rowAt(row) ? rowAt(row)->entry.get() : nullptr;
            if (!entry || !entry->manager)
                continue;
            CCommConnection* connection = entry->manager->FindConnectedChannel(m_channel);
            if (connection && connection->GetHandle()) {
                connection->Disconnect();
                ++open;
            }
        }
    }
    if (pending || open)
        return;
    KillTimer(kTestTimer);
    SortRows();
    SetDlgItemText(IDOK, kTestText);
    // Closing goes through OnCancel, so the results are saved. OnCancel ends in the deletion of
    // this object, and nothing may use it afterwards.
    if (IsDlgButtonChecked(kAutoClose) == BST_CHECKED)
        OnCancel();
}

// A stable insertion sort by elapsed; a row without an entry is equal to every row and keeps its
// place against it.
void CSrvTest::SortRows() {
    struct Line {
        CString texts[4];
        DWORD_PTR data;
    };
    std::vector<Line> lines;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        Line line{{}, m_list.GetItemData(row)};
        for (int column = 0; column < 4; ++column)
            line.texts[column] = m_list.GetItemText(row, column);
        lines.push_back(line);
    }
    const auto before = [](const Line& a, const Line& b) {
        const auto* rowA = reinterpret_cast<const SpeedTestRow*>(a.data);
        const auto* rowB = reinterpret_cast<const SpeedTestRow*>(b.data);
        // Being equal to every row is not transitive, which std::sort and std::stable_sort do not
        // allow, hence the comparison of neighbours below.
        if (!rowA || !rowB || !rowA->entry || !rowB->entry)
            return false;
        return rowA->entry->elapsed < rowB->entry->elapsed;
    };
    // A row without an entry also stops the others from passing it: 5, none, 1 stays as it is,
    // while 5, 3, 1 becomes 1, 3, 5.
    for (size_t i = 1; i < lines.size(); ++i)
        for (size_t j = i; j > 0 && before(lines[j], lines[j - 1]); --j)
            std::swap(lines[j], lines[j - 1]);
    for (size_t row = 0; row < lines.size(); ++row) {
        for (int column = 0; column < 4; ++column)
            m_list.SetItemText(static_cast<int>(row), column, lines[row].texts[column]);
        // The item data moves with the texts, so rowAt and rowOf still lead to the entry the line
        // shows. The selection is not moved and stays at its position.
        m_list.SetItemData(static_cast<int>(row), lines[row].data);
    }
}

void CSrvTest::SaveResults() {
    SpeedTestState& state = testState();
    HWND* holder = nullptr;
    int options = 0;
    {
        std::lock_guard guard(state.lock);
        holder = state.holder;
        options = state.options;
    }
    // The count is checked because saveToCommIni takes row 0 as the fastest server.
    if (holder)
        saveToServerFile();
    else if (options == 0 && m_list.GetItemCount() > 0)
        saveToCommIni();
}

void CSrvTest::saveToServerFile() {
    SpeedTestState& state = testState();
    CString file;
    HWND combo = nullptr;
    {
        // The lock is released before the messages are sent. The combo box can belong to the
        // caller's thread, which answers from its waiting loop and may itself need the lock if it
        // handles a new call there.
        std::lock_guard guard(state.lock);
        file = state.file;
        combo = *state.holder;
    }
    // Without the combo box's window the file is left unchanged too.
    if (!::IsWindow(combo))
        return;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    std::vector<std::pair<CString, CString>> keys;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const CString name = m_list.GetItemText(row, kNameColumn);
        keys.emplace_back(name, m_list.GetItemText(row, kAddressColumn) + ":" +
                                    m_list.GetItemText(row, kPortColumn));
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    }
    // The section is replaced as a whole, so lines that gave no row disappear from the file.
    ReplaceIniSection(file, kServerSection, keys);
    if (::SendMessage(combo, CB_GETCOUNT, 0, 0) > 0)
        ::SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void CSrvTest::saveToCommIni() {
    // The site record is read again here, so changes made to it while the window was open are
    // kept.
    ChannelSite comm(m_channel);
    // The fastest server becomes the channel's current one.
    comm.SetCurrentServer(CString(ChannelName(m_channel)) + "-" + m_list.GetItemText(0, kNameColumn));
    comm.config.WriteSitePublicInfo(comm.site, comm.commIni);
    HWND parentCombo = nullptr;
    {
        SpeedTestState& state = testState();
        std::lock_guard guard(state.lock);
        if (state.parent)
            parentCombo = ::GetDlgItem(state.parent, kParentCombo);
    }
    if (parentCombo)
        ::SendMessage(parentCombo, CB_RESETCONTENT, 0, 0);
    std::vector<CString> order;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        SpeedTestRow* data = rowAt(row);
        if (!data || data->section.IsEmpty())
            continue;
        order.push_back(data->section);
        if (parentCombo) {
            const CString shown =
                m_list.GetItemText(row, kNameColumn) + "(" + m_list.GetItemText(row, kAddressColumn) + ")";
            ::SendMessage(parentCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.GetString()));
        }
    }
    // The sections are moved in list order and end up last in the file, fastest first; the other
    // sections keep their order.
    MoveIniSectionsToEnd(comm.commIni, order);
    if (parentCombo && ::SendMessage(parentCombo, CB_GETCOUNT, 0, 0) > 0)
        ::SendMessage(parentCombo, CB_SETCURSEL, 0, 0);
}

// Connections still open are closed with their managers, and the sessions they leave behind in
// this thread's list are released.
void CSrvTest::releaseEntries() {
    // Cleared first because the map points to entries destroyed below; a notification sent
    // meanwhile finds no entry and is ignored.
    m_entries.clear();
    for (auto& row : m_rows) {
        if (!row->entry)
            continue;
        // Kept because the reset destroys the entry. The session is released only after the
        // manager that used it is gone.
        const DWORD handle = row->entry->handle;
        row->entry.reset();
        if (handle)
            GetThreadCommunication()->SendFile(handle, 0);
    }
}

void CSrvTest::OnCancel() {
    KillTimer(kTestTimer);
    // Saves the rows in the order the list shows at this moment; no sorting is done here.
    SaveResults();
    releaseEntries();
    // Has to come last, because PostNcDestroy deletes the object during this call.
    DestroyWindow();
}

void CSrvTest::OnClose() {
    OnCancel();
}

LRESULT CSrvTest::OnRaise(WPARAM, LPARAM) {
    ShowWindow(SW_RESTORE);
    return 0;
}

// The test thread ends with its window.
void CSrvTest::PostNcDestroy() {
    // The thread must not keep a pointer to the window that is deleted next. The quit message
    // after that uses no member and ends the thread's loop.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
    delete this;
    ::PostQuitMessage(0);
}

int RunServerSpeedTest(HWND hParent, LPCSTR lpszServerFile, int nOptions, HWND* pHolder, int nChannel) {
    SpeedTestState& state = testState();
    {
        std::lock_guard guard(state.lock);
        // A second call returns at once instead of waiting. The window can still be null just
        // after the start, and then there is nothing to raise.
        if (state.running) {
            if (state.window)
                ::PostMessage(state.window, kRaiseMessage, 0, 0);
            return 1;
        }
        if (!lpszServerFile && state.holder)
            return 0;
        state.parent = hParent;
        // Still true from the test before; if it stayed so, the loop below would end at once.
        state.done = false;
        state.holder = pHolder;
        if (lpszServerFile)
            state.file = lpszServerFile;
        state.options = nOptions;
        // Only the low byte counts, so 0x103 means channel 3.
        state.channel = static_cast<BYTE>(nChannel & 0xFF);
        state.callerThread = GetCurrentThreadId();
        state.running = true;
    }
    UseOwnExportsForChannels();
    if (!AfxBeginThread(RUNTIME_CLASS(CSrvTestThread), THREAD_PRIORITY_HIGHEST)) {
        std::lock_guard guard(state.lock);
        state.running = false;
        return 0;
    }
    CWinThread* caller = AfxGetThread();
    LONG idle = 0;
    while (!state.done) {
        MSG msg;
        // Idle work runs while the queue is empty, until OnIdle wants no more; GetMessage then
        // blocks until the next message. done is checked on each pass because the test thread can
        // finish at any moment.
        while (!state.done && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!caller || !caller->OnIdle(idle++))
                break;
        if (state.done)
            break;
        // GetMessage gives 0 for WM_QUIT, whose exit code becomes the result.
        if (!GetMessage(&msg, nullptr, 0, 0))
            return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        idle = 0;
    }
    return 1;
}
