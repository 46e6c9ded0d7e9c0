#include "lmr/tools/trading/draw_line_for_xia_dan_tools.h"

#include "lmr/tools/trading/draw_line_for_xia_dan.h"
#include "lmr/tools/trading/order_line_file.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/resting_state.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <set>
#include <string>

namespace {

using T = CDrawLineForXiaDanTools;

// The line command of a figure's line host that deletes the line (a command of the host, no menu
// command).
constexpr int kDeleteLineAction = 2;

const platform::DialogResource toolTemplate(TerminalDialogTable(
    T::kTemplateId, "", WS_POPUP, 149, 14,
    {
        {T::kOpenLongButton, "Button", "开多", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 29, 14},
        {T::kOpenShortButton, "Button", "开空", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 30, 0, 29, 14},
        {T::kCloseLongButton, "Button", "平多", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 60, 0, 29, 14},
        {T::kCloseShortButton, "Button", "平空", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 90, 0, 29, 14},
        {IDOK, "Button", "退出", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 120, 0, 29, 14},
    }));

std::set<CDrawLineForXiaDanTools*>& OpenTools() {
    static std::set<CDrawLineForXiaDanTools*> tools;
    return tools;
}

const platform::RestingState kOpenToolsState(
    "order tool windows",
    [] { return OpenTools().empty() ? std::string() : std::to_string(OpenTools().size()) + " open"; },
    [] {
        while (!OpenTools().empty())
            (*OpenTools().begin())->Close();
    });

} // namespace

BEGIN_MESSAGE_MAP(CDrawLineForXiaDanTools, CZovBaseDialog)
ON_COMMAND(CDrawLineForXiaDanTools::kOpenLongButton, &CDrawLineForXiaDanTools::OnOpenLong)
ON_COMMAND(CDrawLineForXiaDanTools::kOpenShortButton, &CDrawLineForXiaDanTools::OnOpenShort)
ON_COMMAND(CDrawLineForXiaDanTools::kCloseLongButton, &CDrawLineForXiaDanTools::OnCloseLong)
ON_COMMAND(CDrawLineForXiaDanTools::kCloseShortButton, &CDrawLineForXiaDanTools::OnCloseShort)
ON_WM_TIMER()
END_MESSAGE_MAP()

CDrawLineForXiaDanTools::CDrawLineForXiaDanTools(CUOView* view, const OrderToolRequest& request)
    : CZovBaseDialog(kTemplateId, nullptr), m_view(view), m_figure(request.figure), m_line(request.line),
      m_ownerCell(request.slot), m_record(std::make_unique<OrderLineRecord>()) {
    std::memset(m_record.get(), 0, sizeof(OrderLineRecord));
}

CDrawLineForXiaDanTools::~CDrawLineForXiaDanTools() = default;

CNotiFyBase* CDrawLineForXiaDanTools::Make(CUOView* view, const OrderToolRequest& request) {
    auto* tool = new CDrawLineForXiaDanTools(view, request);
    CWnd* parent = view != nullptr ? view->GetWnd() : nullptr;
    if (!tool->Create(kTemplateId, parent)) {
        delete tool;
        return nullptr;
    }
    OpenTools().insert(tool);
    return tool;
}

int CDrawLineForXiaDanTools::GetOpenCount() {
    return static_cast<int>(OpenTools().size());
}

void CDrawLineForXiaDanTools::Close() {
    OpenTools().erase(this);
    if (m_orderDialog != nullptr && m_orderDialog->m_hWnd != nullptr)
        m_orderDialog->SendMessage(WM_CLOSE);
    m_orderDialog = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
    else
        delete this;
}

void CDrawLineForXiaDanTools::PostNcDestroy() {
    OpenTools().erase(this);
    if (m_ownerCell != nullptr && *m_ownerCell == this)
        *m_ownerCell = nullptr;
    delete this;
}

const char* CDrawLineForXiaDanTools::Command(int op, const void* data) {
    switch (op) {
    case 1:
        if (m_record->placed == 0) {
            m_record->placed = 1;
            ShowPlacedLayout();
        }
        return nullptr;
    case 2:
        if (data != nullptr)
            std::memcpy(m_record.get(), data, sizeof(OrderLineRecord));
        ShowPlacedLayout();
        return nullptr;
    case 3:
        // The order window that would take the line's status query is never found.
        return nullptr;
    default:
        return m_record->status;
    }
}

void CDrawLineForXiaDanTools::ShowPlacedLayout() {
    m_placedLayout = true;
    SetDlgItemText(kOpenLongButton, "撤单");
    SetDlgItemText(kOpenShortButton, "删除");
    CRect button, window;
    if (CWnd* last = GetDlgItem(kOpenShortButton)) {
        last->GetWindowRect(&button);
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, button.right + 1 - window.left, window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CDrawLineForXiaDanTools::OpenOrderDialog(int32_t kind, int direction) {
    m_record->kind = kind;
    CDrawLineForXiaDan dialog(kind == order_line::kOpenKind ? CDrawLineForXiaDan::kOpenTemplateId
                                                            : CDrawLineForXiaDan::kCloseTemplateId,
                              this);
    dialog.direction = direction;
    dialog.Attach(m_view, m_figure, m_line, m_record.get());
    m_orderDialog = &dialog;
    dialog.DoModal();
    m_orderDialog = nullptr;
}

void CDrawLineForXiaDanTools::OnOpenLong() {
    // Placed, the button cancels through the order window, which is never found.
    if (!m_placedLayout)
        OpenOrderDialog(order_line::kOpenKind, 0);
}

void CDrawLineForXiaDanTools::OnOpenShort() {
    if (m_placedLayout)
        DeleteOrderLine();
    else
        OpenOrderDialog(order_line::kOpenKind, 1);
}

void CDrawLineForXiaDanTools::OnCloseLong() {
    OpenOrderDialog(order_line::kCloseKind, 0);
}

void CDrawLineForXiaDanTools::OnCloseShort() {
    OpenOrderDialog(order_line::kCloseKind, 1);
}

void CDrawLineForXiaDanTools::DeleteOrderLine() {
    RemoveOrderLine(m_record->code, m_record->lineNumber);
    const UINT_PTR timer = reinterpret_cast<UINT_PTR>(m_hWnd);
    KillTimer(timer);
    SetTimer(timer, kDeleteCloseMillis, nullptr);
}

void CDrawLineForXiaDanTools::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != reinterpret_cast<UINT_PTR>(m_hWnd)) {
        CZovBaseDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(nIDEvent);
    Exit();
}

void CDrawLineForXiaDanTools::OnOK() {
    Exit();
}

void CDrawLineForXiaDanTools::OnCancel() {
    Exit();
}

void CDrawLineForXiaDanTools::Exit() {
    OpenTools().erase(this);
    // The line lets go of this window before it goes, so that its end does not close it twice.
    if (m_ownerCell != nullptr && *m_ownerCell == this)
        *m_ownerCell = nullptr;
    if (m_figure != nullptr && m_line != nullptr)
        if (DrawLineHost* host = m_figure->GetLineHost())
            host->SelectLine(m_line, nullptr, kDeleteLineAction, 0);
    DestroyWindow();
}
