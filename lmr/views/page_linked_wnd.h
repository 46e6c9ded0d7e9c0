#pragma once
// The report host window that fills a page in linked-window mode: the page hands it the answers,
// asks it for its requests and its instruments, and reads its record. Report windows derive from it.
#include "lmr/chart/framework/uo_base.h"

#include "common/formula/stock_link_param.h"
#include "platform/window/wnd.h"

#include <vector>

class CDC;
class CMenu;
class CPrintInfo;

class CZovCoolTab;

class CPageLinkedWnd : public CWnd {
public:
    virtual int OnAcceptData(WPARAM /*wParam*/, void* /*record*/) { return 0; }
    virtual void RequestData(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    virtual BYTE* MakeAsk(StockUserInfo** /*stock*/, BYTE /*serial*/, int* outLength, int /*mode*/,
                          std::vector<StockUserInfo*>* /*stocks*/, AskPacketList* /*packets*/,
                          std::vector<int>* /*lengths*/) {
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    // A text the page's pane would show, given to the report instead.
    virtual void SetPaneText(LPCSTR /*text*/, int /*value*/) {}
    // Repaints the report (the page's full redraw).
    virtual void Redraw(int /*a*/, int /*b*/) {}
    // The record the window shows, or null when it supplies none.
    virtual StockLinkParam* GetLinkRecord() { return nullptr; }
    // The grid that shows the report, or null while there is none.
    virtual CWnd* GetTableWindow() { return nullptr; }
    // A command of the table's own menu that the page hands on; TRUE when the table took it.
    virtual BOOL RunTableCommand(UINT /*id*/) { return FALSE; }
    // The instrument of the grid's current row (its selected cell, else its focus cell), or null.
    virtual StockUserInfo* GetCurrentRowStock() { return nullptr; }
    // Fills the list with the instruments of its grid; the count.
    virtual int FillStockList(std::vector<StockUserInfo*>* /*list*/, int /*flag*/) { return 0; }
    // A page in linked-window mode prints, exports and names itself through its window's grid.
    virtual int OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) { return 0; }
    virtual int OnPrint(CDC* /*dc*/, CPrintInfo* /*info*/) { return 0; }
    virtual int OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) { return 0; }
    // Writes the grid to the path as the output kind asks; nonzero when written.
    virtual int ExportGrid(const CString& /*path*/, int /*kind*/, CWnd* /*parent*/) { return 0; }
    virtual CString GetTitle() { return CString(); }
    // A table showing the self-selected list reads the list again, its tab state kept as it was;
    // FALSE when it shows another list.
    virtual BOOL ReloadSelfSelectedTable() { return FALSE; }
    // The first of the report's tab bars, or null without one.
    virtual CZovCoolTab* GetFirstTab() { return nullptr; }
    // The grid's part of the page's report menu: a grid whose rows are results of its own puts its
    // settings in place of the list items. FALSE without a grid: the page drops the list items.
    virtual BOOL CompleteReportMenu(CMenu* /*menu*/) { return FALSE; }
};
