/*
 * Registers a window class once, makes a plain window of it and fills that window with a quote
 * table opened on a fixed report. Create makes the window first and calls CreateTable only if that
 * worked, because the table takes its size from the window's client area and needs it as parent.
 */
#include "lmr/grid/preview_table.h"

#include "lmr/grid/table_base_wnd.h"

#include "common/formula/stock_link_param.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/window_api.h"

#include <stdexcept>

CPreviewTable::CPreviewTable() {
    RegisterWindowClass();
}

CPreviewTable::~CPreviewTable() {
    // The table is a child of this window: it goes first, while its parent still exists.
    if (m_table != nullptr && ::IsWindow(m_table->m_hWnd))
        m_table->DestroyWindow();
}

void CPreviewTable::RegisterWindowClass() {
    WNDCLASS wc{};
    // The class outlives the object that registered it, so later previews find it here;
    // registering the same name twice would fail and throw.
    if (::GetClassInfo(nullptr, kClassName, &wc))
        return;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!::RegisterClass(&wc))
        throw std::runtime_error("the preview table's window class cannot be registered");
}

BOOL CPreviewTable::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
    if (!CWnd::Create(kClassName, kClassName, style, rect, parent, id))
        return FALSE;
    CreateTable();
    return TRUE;
}

int CPreviewTable::CreateTable() {
    m_table = std::make_unique<CTableBaseWnd>();
    StockLinkParam link{};
    link.type = kReportType;
    link.flags = kReportFlags;
    CRect client;
    GetClientRect(&client);
    m_table->Create(&link, client, this, kTableId);
    // Set before OpenReport, so the host is already known when the report opens.
    m_table->SetHostParent(this);
    return m_table->OpenReport(&link, nullptr, 1);
}
