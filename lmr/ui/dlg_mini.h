#pragma once
// The mini quote window "迷你窗口": a small skinned window that stands in for the main window at the
// right edge of the screen. Its top band shows the instrument chosen in its list (newest price, an
// arrow, change and percentage); four painted buttons at its top right close it, minimise it, bring
// the main window back and open the system settings; below the band it hosts the mini information
// view. One per process, made by the main frame on first use.
#include "common/controls/zov_base_dialog.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>
#include <vector>

class CViewCtrl;

class CDlgMini : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgMini)
public:
    static constexpr UINT kTemplateId = 10364;
    static constexpr UINT kViewId = 10465;
    // The quote band across the top.
    static constexpr int kBandHeight = 80;
    static constexpr SIZE kMinimumSize{282, 80};
    static constexpr SIZE kMaximumSize{328, 614};
    static constexpr char kMainWindowTip[] = "打开主窗口";

    struct ControlItem {
        CRect rect;
        UINT id = 0;
        CString text;
        CString tip;
    };
    // Positions in the button list.
    enum Button { kBlank, kClose, kMinimise, kMainWindow, kSettings, kButtonCount };

    explicit CDlgMini(CWnd* owner = nullptr);
    ~CDlgMini() override;

    // Copies a row of the list into the band's record and repaints the band.
    void SetStockData(const stTreeQuotedata& row);
    // The hosted view's refresh (1 reload the list, 2 also ask its quotes again, 0 repaint).
    void RefreshHostedView(int kind, int extra);
    // A data packet for the hosted view; 0.
    int OnAcceptData(WPARAM kind, void* packet);
    virtual void LayoutButtons(UINT type, int width, int height);

    // Reads the button's place from "LoginPos.cfg" [MiniSetting]: "left,top,width,height" and
    // optionally ",visible,text,tip". A key of fewer than four fields is written back empty and gives
    // an empty rectangle. The visible flag (1 when absent) goes to *visible.
    CRect ReadControlItemRect(ControlItem& item, LPCTSTR key, int* visible);
    void AddControlItem(CWnd* parent, UINT id, LPCTSTR key, std::vector<ControlItem>& list, int mode);

    const std::vector<ControlItem>& GetButtons() const { return m_buttons; }
    const CRect& GetButtonStrip() const { return m_strip; }
    const stTreeQuotedata* GetRecord() const { return m_record.get(); }
    CViewCtrl* GetView() const { return m_view; }
    const CToolTipCtrl& GetTip() const { return m_tip; }

    // The band's texts for a record, as drawn.
    struct HeaderTexts {
        CString price;
        CString change;
        CString percent;
        // 1 rising, -1 falling, 0 equal or no trade.
        int trend = 0;
    };
    static HeaderTexts MakeHeaderTexts(const stTreeQuotedata& record);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnNcHitTest(CPoint point) override;

    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT edge, LPRECT rect);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnNcLButtonDown(UINT hit, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    // A packet the page frame hands on.
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM record);
    DECLARE_MESSAGE_MAP()

private:
    void HideMini();
    void DrawHeader(CDC* dc, const CRect& client);
    int ButtonAt(const CPoint& point) const;
    static CString SettingsFile();

    CViewCtrl* m_view = nullptr;
    CWnd* m_owner = nullptr;
    std::unique_ptr<stTreeQuotedata> m_record;
    CBitmap m_background;
    int m_hovered = 0;
    std::vector<ControlItem> m_buttons;
    CRect m_strip;
    CToolTipCtrl m_tip;
};
