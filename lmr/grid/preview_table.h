#pragma once
// A plain child window that hosts one quote table filling its client area, as the preview dialog
// shows it. The table is made at the window's client size when the window is created; the window
// does not resize it later.
#include "platform/window/wnd.h"

#include <memory>

class CTableBaseWnd;

class CPreviewTable : public CWnd {
public:
    static constexpr char kClassName[] = "预览表格";
    static constexpr UINT kTableId = 101;
    // The quote report the table opens, and its flags.
    static constexpr LONG kReportType = 130;
    static constexpr LONG kReportFlags = 0x8100;

    // Registers the window class the first time one is made.
    CPreviewTable();
    ~CPreviewTable() override;

    // True when the window and its table were made; false, with no table, when the window was not.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style);
    // The result of opening the table's report.
    int CreateTable();

    CTableBaseWnd* GetTable() const { return m_table.get(); }

private:
    static void RegisterWindowClass();

    CRect m_rect;
    std::unique_ptr<CTableBaseWnd> m_table;
};
