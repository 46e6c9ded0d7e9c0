#pragma once
// The narrow quote list in the left column of the comprehensive page: a quote report whose click
// shows the instrument in the linked chart page and whose double click gives the chart the page's
// whole width. It keeps no highlighted row and hands no list to the main window.
#include "lmr/grid/grid_table_report.h"

class CViewCutPage;

class CGridTableSpecialFenShiReport : public CGridTableReport {
    DECLARE_DYNCREATE(CGridTableSpecialFenShiReport)
public:
    CGridTableSpecialFenShiReport();

    void OnMouseMove(UINT flags, CPoint point) override;
    int GetHotRow() override { return -1; }
    void ResetColumnIndexMap(const CString& name) override;
    void LoadTabColumnSetName(CString& name, const CString& fallback) override;
    // Shenzhen A shares come with the kinds 0x1206 and 0x120B; instruments without a market or code
    // are dropped.
    int RefreshTable(const StockLinkParam* param, int extra) override;
    void RequestData() override;
    // The ranking keys, then only PageUp, PageDown, Up and Down.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

    const CString& GetOwnColumnSetName() const { return m_ownSetName; }

protected:
    void AddDefaultColumns() override;

private:
    // The focus instrument shown in the linked page; false when nothing was shown.
    bool ShowInLinkedPage();
    void DropEmptyInstruments();

    CString m_ownSetName;
};
