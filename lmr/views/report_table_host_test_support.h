#pragma once
// Test support of the report pages: a table host that shows no grid and answers every request with
// nothing, for a test to override what it watches.
#include "lmr/views/view_report.h"

template <typename Window> class QuietTableHost : public Window, public ReportTableHost {
public:
    CWnd* GetContentGrid() override { return nullptr; }
    CString GetHostTitle() override { return CString(); }
    int ShowRecord(const StockLinkParam*) override { return 0; }
    void EditReportTabs(int) override {}
    void ToggleLargeFont() override {}
};
