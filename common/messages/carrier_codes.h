#pragma once
// The sub-codes of the registered messages that carry many services. A receiver answers 0 to a code
// it does not know (the information views answer -1), and the sender takes 0 as a refusal.
#include "platform/base/win_types.h"

struct MSG;

// "Compile Drag Data": wParam; lParam a PageOpenParam unless the comment says otherwise.
namespace drag_code {
inline constexpr WPARAM MakeCurrent = 0x1000; // also runs typed shortcuts
inline constexpr WPARAM OfferToSubViews = 0x1002;
inline constexpr WPARAM ChartViewOnly = 0x1003; // to the current view of kind 3, 4 or 5
inline constexpr WPARAM ChartViewOnlyToo = 0x1004;
inline constexpr WPARAM OfferToSubViewsToo = 0x1005;
inline constexpr WPARAM OfferToSubViewsAlso = 0x1006;
inline constexpr WPARAM OpenLinkPage = 0x1007;
inline constexpr WPARAM ApplyIndicatorSet = 0x1008;
inline constexpr WPARAM IndicatorList = 0x1009; // lParam: the keyboard wizard's data array
inline constexpr WPARAM OpenConfiguredPage = 0x100A;
inline constexpr WPARAM OpenAddress = 0x100B;
inline constexpr WPARAM FormulaChanged = 0x100C; // lParam: the formula, to the formula library
inline constexpr WPARAM DailyPeriod = 0x100D;
inline constexpr WPARAM ShowTip = 0x100E;
inline constexpr WPARAM BrokerList = 0x100F;
inline constexpr WPARAM OpenInOwnPage = 0x1012;
inline constexpr WPARAM ChartCommand = 0x1013;
inline constexpr WPARAM PeriodByName = 0x1014;
inline constexpr WPARAM OpenAddressHere = 0x1015;
inline constexpr WPARAM PeriodByWideName = 0x1017;
inline constexpr WPARAM PassToView = 0x1018;
inline constexpr WPARAM MarketClassPage = 0x101A;
// From the list control to its parent.
inline constexpr WPARAM ListDragging = 0; // lParam: the cursor position
inline constexpr WPARAM ListDropped = 1;
inline constexpr WPARAM ListDoubleClick = 515;
// To the trading bar: a 100-byte quote record for the simulated-trading program.
inline constexpr WPARAM ForwardQuote = 3344;
// 0x100B and 0x1015 page ids: 2 opens the address with the shell, 3 does nothing.
inline constexpr int kAddressWithShell = 2;
inline constexpr int kAddressIgnored = 3;
} // namespace drag_code

// "Compile Data": wParam; code 0 is answered by the main window, every other by the active frame.
namespace compile_code {
inline constexpr WPARAM HostContext = 0;
inline constexpr WPARAM BlockManager = 1;
inline constexpr WPARAM IncludeStock = 2;
inline constexpr WPARAM CopyRecord = 6; // lParam: a 28-byte record; the copy is freed with 7
inline constexpr WPARAM FreeRecord = 7;
inline constexpr WPARAM SelectionToBlock = 8; // the selection result's instruments into a chosen block
inline constexpr WPARAM Yield = 9;
inline constexpr WPARAM BlockTable = 10;
inline constexpr WPARAM BlockBatch = 11;
inline constexpr WPARAM FreeBlockTable = 12;
inline constexpr WPARAM BlockProgress = 13;
inline constexpr WPARAM BlockProgressDialog = 14;
inline constexpr WPARAM BlockResult = 15;
inline constexpr WPARAM StartCalculation = 16;
inline constexpr WPARAM CalculationProgress = 17;
inline constexpr WPARAM EndCalculation = 18;
inline constexpr WPARAM StockOfCode = 19; // the default record for an unknown code
inline constexpr WPARAM RefillSelection = 21;
inline constexpr WPARAM RegisterBlockReport = 22;
inline constexpr WPARAM KeyTyped = 23;
inline constexpr WPARAM SystemBlockNames = 24;
inline constexpr WPARAM StartAlarms = 25;
inline constexpr WPARAM StatusBar = 26;
inline constexpr WPARAM AlarmFired = 27;
inline constexpr WPARAM RegisterAlarmWindow = 28;
inline constexpr WPARAM StopAlarmSound = 29;
inline constexpr WPARAM ReadBlock = 30;
inline constexpr WPARAM BlockSize = 31;
inline constexpr WPARAM PageStocks = 32;
inline constexpr WPARAM RefreshAlarms = 33;
inline constexpr WPARAM RegisterBlockListWindow = 34;
inline constexpr WPARAM ImportProgress = 36;
inline constexpr WPARAM SelectionGrid = 37;
inline constexpr WPARAM AlwaysOne = 39;
inline constexpr WPARAM AlarmListCommand = 40;
inline constexpr WPARAM AlarmList = 41;
inline constexpr WPARAM AlarmSettings = 42;
inline constexpr WPARAM AlarmQuotes = 43;
inline constexpr WPARAM AlarmQuotesNow = 44;
inline constexpr WPARAM StartUpAlarmCheck = 45;
inline constexpr WPARAM UserBlockNames = 46;
inline constexpr WPARAM KeepAlarmText = 47;
inline constexpr WPARAM Calculate = 66;
inline constexpr WPARAM AreaCodeList = 67;
inline constexpr WPARAM PriceUnit = 68;
inline constexpr WPARAM AlwaysTwo = 69;
inline constexpr WPARAM OpenTablePage = 70;
inline constexpr WPARAM CurrentLink = 71;
inline constexpr WPARAM CancelCalculation = 72;
inline constexpr WPARAM ReadBlockInto = 80;
inline constexpr WPARAM AreaCodeListOf = 81;
inline constexpr WPARAM FormulaDataChanged = 82;
inline constexpr WPARAM FirstSessionOpen = 83; // -1 without such a chart
inline constexpr WPARAM MarketKindEntry = 84;  // -1 for an unknown market
inline constexpr WPARAM NoticeLine = 100;
inline constexpr WPARAM TradingEngine = 101;
inline constexpr WPARAM AddToChosenBlock = 105;
inline constexpr WPARAM FindStock = 65537;
inline constexpr WPARAM CodePriceUnit = 65538;
inline constexpr WPARAM CodeDecimals = 65539;
inline constexpr WPARAM RequestStockData = 65540;
inline constexpr WPARAM FinanceObject = 65541;
inline constexpr WPARAM ExRights = 65542;
inline constexpr WPARAM DataSnapshot = 65543;
inline constexpr WPARAM StockOfCodeOrNull = 65544; // 0 for an unknown code
inline constexpr WPARAM BlockMember = 65545;
// The size of the record that 6 copies.
inline constexpr size_t kCopiedRecordSize = 28;
} // namespace compile_code

// What "Compile Data" 23 (compile_code::KeyTyped) offers the page frame: a key message typed in a
// window of a dialog, and the window whose code-entry box is to take it. Lives only for the call; a
// non-zero answer means the box took the key.
struct HostKeyOffer {
    MSG* message;
    HWND parent;
};

// "Compile Update Data": wParam kinds other than a formula change.
namespace update_kind {
inline constexpr WPARAM OpenInstrument = 12345;      // lParam: the instrument record
inline constexpr WPARAM FormulaEditorClosed = 12346; // releases Ctrl+X, then passed on like any kind
} // namespace update_kind

// "ZOV_GET_ZOVMAIN": wParam is the message's own number plus one of these offsets.
namespace main_offset {
inline constexpr UINT MainWindowReady = 0;
inline constexpr UINT Relayout = 1;
inline constexpr UINT RequestPage = 2;
inline constexpr UINT ToTableWindow = 4;
inline constexpr UINT OpenPrompt = 5;
inline constexpr UINT CloseProgress = 6;
inline constexpr UINT Unregister = 7;
inline constexpr UINT LoadBourse = 8;
inline constexpr UINT FirstStep = 100; // 100 to 114 and 200 to 202: the frame's own steps
inline constexpr UINT AlarmWindow = 100;
inline constexpr UINT FrameBars = 101;
inline constexpr UINT AfterLogin = 102;
inline constexpr UINT ConnectionChanged = 103;
inline constexpr UINT LoginResult = 104;
inline constexpr UINT ServerSwitch = 105; // lParam: the owned server-switch record
inline constexpr UINT WarningText = 107;  // lParam: an owned CString
inline constexpr UINT GradeWizard = 108;
inline constexpr UINT GradeNotice = 109; // lParam: an owned CString or null
inline constexpr UINT AccountService = 110;
inline constexpr UINT LoginReply = 112;
inline constexpr UINT ServerFile = 113; // lParam: a ReceivedFileRecord
inline constexpr UINT Query = 200;
inline constexpr UINT PendingNotice = 201;
inline constexpr UINT FrameNotice = 202;
inline constexpr UINT FirstPageText = 115; // 115 to 138: a page request written as text
inline constexpr UINT LastPageText = 138;
inline constexpr UINT InstrumentPage = 132; // from "Compile Update Data" 12345, made by "%s&0"
inline constexpr UINT OverlayCount = 126;   // the intraday chart's overlays: "1&" and their count
inline constexpr UINT GoldInstrument = 136; // a gold market's chart: "1&" (intraday) or "2&" and the code
inline constexpr UINT RichTip = 500;
inline constexpr UINT OwnRequest = 10086; // added to the main window's own address
} // namespace main_offset

// "DOWNLOAD_UO_MESSAGE".
namespace download_code {
inline constexpr WPARAM FinanceData = 0;
inline constexpr WPARAM ExRightsData = 1;
inline constexpr WPARAM BlocksChanged = 2; // sent with lParam 0 by the block manager dialogs
inline constexpr WPARAM FormulaText = 3;
inline constexpr WPARAM OtherBlocksChanged = 4;
inline constexpr WPARAM LocalDataManager = 5;
inline constexpr WPARAM HistoryFinance = 6;
inline constexpr WPARAM PackedData = 1000; // see packed_download.h
inline constexpr WPARAM Download = 10000;
inline constexpr WPARAM DownloadAndRefresh = 10001;
} // namespace download_code

// "ZOV_DOWNLOADDATA_MSG": wParam kinds, and the stages of kind 2's progress record.
namespace download_data {
inline constexpr WPARAM Progress = 2;
inline constexpr WPARAM Request = 4;
inline constexpr WPARAM RequestToo = 5;
inline constexpr WPARAM Prompt = 8;
inline constexpr WPARAM Command = 9;
inline constexpr WPARAM FrameRequest = 10;
inline constexpr DWORD StageCreate = 0;
inline constexpr DWORD StageRunning = 1;
inline constexpr DWORD StageEnd = 2;
inline constexpr DWORD StageCount = 4;
inline constexpr DWORD StageCountToo = 5;
inline constexpr DWORD StageUpdateArrived = 9;

#pragma pack(push, 1)
struct ProgressHead {
    DWORD stage;
    DWORD total;
    DWORD done;
};
#pragma pack(pop)
static_assert(sizeof(ProgressHead) == 12);
} // namespace download_data

// "Kwemtor" commands (the record's first field).
namespace kwemtor_command {
inline constexpr DWORD ContainerAsksList = 24;
inline constexpr DWORD ServerList = 32; // to the container: ask; from it: its list
inline constexpr DWORD OwnList = 33;
inline constexpr DWORD Reconnect = 34;
inline constexpr DWORD AccountRecords = 35;
inline constexpr DWORD LoginTrading = 36;
inline constexpr DWORD PassText = 37;
inline constexpr DWORD Holdings = 39; // to the container: ask; from it: instruments to add
inline constexpr DWORD RemoveHoldings = 40;
inline constexpr DWORD Command41 = 41;
inline constexpr DWORD LoginPlain = 48;
inline constexpr DWORD SavedList = 49;
inline constexpr DWORD InformationDialog = 50;
inline constexpr DWORD LoginWindow = 51;
inline constexpr DWORD LoginCancelled = 52;
inline constexpr DWORD CloseAll = 53;
inline constexpr DWORD Command56 = 56;
} // namespace kwemtor_command

// "ZOV WEP HqjyData" request codes (the 32-bit word at byte 8 of the request record).
namespace hqjy_request {
inline constexpr DWORD AskServerList = 0x4000;
inline constexpr DWORD SendServerList = 0x8000;
inline constexpr DWORD Holdings = 39;
inline constexpr DWORD Command41 = 41;
inline constexpr DWORD Command56 = 56;
inline constexpr UINT ToolFinished = 110; // wParam: the message number plus this
} // namespace hqjy_request

// "Info Module Operate Message" operations; a view that does not take one answers -1.
namespace info_operation {
inline constexpr WPARAM Notify = 0;
inline constexpr WPARAM Favourite = 1;
inline constexpr WPARAM TreeNode = 2;
inline constexpr WPARAM Frame = 4;
inline constexpr WPARAM Reset = 5;
inline constexpr WPARAM FinancialTable = 6;
inline constexpr LRESULT NotTaken = -1;
} // namespace info_operation
