#include "rorovozi/rorovozi_dlg.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/messages/rorovozi_records.h"
#include "platform/base/threads.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/service_requests.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr float kLeastPriceTimes1000 = 0.1f;
constexpr char kLoginFirst[] = "请先登录交易系统！";
constexpr char kIconResource[] = "#128";
// Posted to itself so that a refusal is shown after the main program's send has returned.
constexpr UINT kShowLoginFirstMessage = WM_APP + 1;

const platform::DialogResource tradingTemplate(platform::DialogTemplate{
    CSkinManager::kTemplateId,
    "",
    WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_CLIPCHILDREN,
    0,
    0,
    0,
    600,
    200,
    "宋体",
    9,
    {{CRorovoziDlg::kList, "SysListView32", "", LVS_REPORT | WS_TABSTOP, 0, 0, 10, 10}}});

} // namespace

HWND ParentHandleFromCommandLine(const std::string& commandLine) {
    std::istringstream words(commandLine);
    std::string first;
    words >> first;
    if (first.size() < 2)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<intptr_t>(std::atoi(first.c_str() + 1)));
}

IMPLEMENT_DYNAMIC(CRorovoziDlg, CSkinManager)

BEGIN_MESSAGE_MAP(CRorovoziDlg, CSkinManager)
ON_WM_PAINT()
ON_MESSAGE(WM_QUERYDRAGICON, &CRorovoziDlg::OnQueryDragIcon)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_COPYDATA()
ON_NOTIFY(TCN_SELCHANGE, CRorovoziDlg::kTabs, &CRorovoziDlg::OnTabChanged)
ON_NOTIFY(NM_RCLICK, CRorovoziDlg::kList, &CRorovoziDlg::OnListRightClick)
ON_NOTIFY(NM_DBLCLK, CRorovoziDlg::kList, &CRorovoziDlg::OnListDoubleClick)
ON_MESSAGE(kShowLoginFirstMessage, &CRorovoziDlg::OnShowLoginFirst)
END_MESSAGE_MAP()

CRorovoziDlg::CRorovoziDlg(const std::string& commandLine) : m_commandLine(commandLine) {}

CRorovoziDlg::~CRorovoziDlg() = default;

void CRorovoziDlg::DoDataExchange(CDataExchange* pDX) {
    CSkinManager::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CRorovoziDlg::OnInitDialog() {
    m_parent = ParentHandleFromCommandLine(m_commandLine);
    if (m_parent && ::IsWindow(m_parent))
        embedInParent();
    CSkinManager::OnInitDialog();
    m_icon = LoadIcon(nullptr, kIconResource);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    SetupMainWindow();
    GetTradingContext().Downloader->CreateControl(this);
    m_orderDlg = std::make_unique<COrderDlg>();
    m_orderDlg->CreateOrderDialog(this);
    return TRUE;
}

void CRorovoziDlg::embedInParent() {
    CRect client;
    ::GetClientRect(m_parent, &client);
    ::SetParent(GetSafeHwnd(), m_parent);
    ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(WS_VISIBLE));
    MoveWindow(client.left, client.top, client.right, client.bottom, TRUE);
    SetFrameKind(kEmbeddedFrame);
    Invalidate(TRUE);
    RorovoziHello hello;
    hello.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetSafeHwnd()));
    hello.processId = GetCurrentProcessId();
    sendToParent(kRorovoziHelloTag, &hello, sizeof hello);
}

void CRorovoziDlg::sendToParent(ULONG_PTR tag, const void* record, DWORD size) const {
    COPYDATASTRUCT data{tag, size, const_cast<void*>(record)};
    ::SendMessage(m_parent, WM_COPYDATA, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                  reinterpret_cast<LPARAM>(&data));
}

// Prices and tickets are taken only from the process of the window the program lives in.
bool CRorovoziDlg::fromParentProcess() const {
    if (!m_parent || !::IsWindow(m_parent))
        return false;
    DWORD parentProcess = 0;
    ::GetWindowThreadProcessId(m_parent, &parentProcess);
    return parentProcess != 0 && parentProcess == platform::SenderProcessId();
}

BOOL CRorovoziDlg::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
    if (!data)
        return FALSE;
    switch (data->dwData) {
    case kPriceUpdateTag:
        return fromParentProcess() && onPriceUpdate(*data);
    case kTradeCodeRequestTag:
        return fromParentProcess() && onTradeCode(*data);
    case kQuoteTicketTag:
        return fromParentProcess() && onQuoteTicket(*data);
    case kSelectCodeTag:
        return fromParentProcess() && onSelectCode(*data);
    default:
        return TRUE;
    }
}

BOOL CRorovoziDlg::onPriceUpdate(const COPYDATASTRUCT& data) {
    PriceUpdateRecord record;
    if (!ReadCopiedRecord(data.lpData, data.cbData, &record))
        return FALSE;
    // A price that is no number is refused like one below the least price.
    if (!std::isfinite(record.buyTimes1000) || !std::isfinite(record.sellTimes1000) ||
        record.buyTimes1000 < kLeastPriceTimes1000 || record.sellTimes1000 < kLeastPriceTimes1000)
        return FALSE;
    InstrumentEntry* entry =
        FindInstrumentByCode(std::string(record.code, strnlen(record.code, sizeof record.code)));
    if (!entry)
        return TRUE;
    entry->BuyPrice = static_cast<double>(record.buyTimes1000) / 1000;
    entry->SellPrice = static_cast<double>(record.sellTimes1000) / 1000;
    if (m_orderDlg && m_orderDlg->IsWindowVisible())
        m_orderDlg->PostMessage(WM_COMMAND, COrderDlg::kPriceRefreshCommand, 0);
    return TRUE;
}

BOOL CRorovoziDlg::onTradeCode(const COPYDATASTRUCT& data) {
    if (!GetTradingContext().SignedIn())
        return FALSE;
    OrderTicket ticket;
    ticket.Symbol = CopiedText(data.lpData, data.cbData);
    if (!NormalizeSymbol(ticket.Symbol))
        return FALSE;
    m_orderDlg->StartRefresh = true;
    m_orderDlg->ShowTicket(ticket);
    return TRUE;
}

BOOL CRorovoziDlg::onQuoteTicket(const COPYDATASTRUCT& data) {
    if (!GetTradingContext().SignedIn()) {
        PostMessage(kShowLoginFirstMessage);
        return FALSE;
    }
    QuoteTicketRecord record;
    if (!ReadCopiedRecord(data.lpData, data.cbData, &record))
        return FALSE;
    InstrumentEntry* entry =
        FindInstrumentByCode(std::string(record.code, strnlen(record.code, sizeof record.code)));
    if (!entry)
        return TRUE;
    OrderTicket ticket;
    ticket.Direction = record.kind == kQuoteTicketBuyKind ? 0 : 1;
    ticket.Symbol = entry->SymbolText();
    m_orderDlg->ShowTicket(ticket);
    return TRUE;
}

BOOL CRorovoziDlg::onSelectCode(const COPYDATASTRUCT& data) {
    if (!GetTradingContext().SignedIn())
        return FALSE;
    m_rememberedTicket.Kind = MarketOpen;
    m_rememberedTicket.Symbol = CopiedText(data.lpData, data.cbData);
    if (!NormalizeSymbol(m_rememberedTicket.Symbol))
        return FALSE;
    m_orderDlg->SelectSymbolText(m_rememberedTicket.Symbol);
    return TRUE;
}

LRESULT CRorovoziDlg::OnShowLoginFirst(WPARAM, LPARAM) {
    MessageBox(kLoginFirst, nullptr, MB_OK);
    return 0;
}

void CRorovoziDlg::onCloseButton() {
    if (FrameKind() == kEmbeddedFrame) {
        CloseBarRequest request;
        sendToParent(kCloseBarRequestTag, &request, sizeof request);
    } else {
        PostMessage(WM_COMMAND, IDCANCEL, 0);
    }
}

void CRorovoziDlg::onCancel() {
    TradingContext& context = GetTradingContext();
    // The closing logout goes where every order request goes, the order service's port of the
    // settings: a logout sent to a fixed port would never reach a service that moved.
    if (context.SignedIn())
        context.Downloader->StartDownload(LogoutRequest(context));
    CRenderManager::GetInstance()->ClearImage();
    if (m_orderDlg) {
        m_orderDlg->DestroyWindow();
        m_orderDlg.reset();
    }
    EndDialog(IDCANCEL);
}

BOOL CRorovoziDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    LRESULT result = 0;
    if (id == kCloseButton) {
        onCloseButton();
        return TRUE;
    }
    if (id == IDCANCEL) {
        onCancel();
        return TRUE;
    }
    if (onSessionCommand(id, lParam, &result) || onViewCommand(id, lParam, &result))
        return static_cast<BOOL>(result);
    return CSkinManager::OnCommand(wParam, lParam);
}

BOOL CRorovoziDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_F1))
        return TRUE;
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F4)
        return TRUE;
    return CSkinManager::PreTranslateMessage(pMsg);
}

void CRorovoziDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        DrawIcon(dc.GetSafeHdc(), (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2,
                 (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2, m_icon);
        return;
    }
    CSkinManager::OnPaint();
}

LRESULT CRorovoziDlg::OnQueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_icon);
}
