#pragma once
// The customisable tool bar every button bar of the program stands on: it keeps a table of every
// button it was loaded with, so the user can take buttons off and put them back in the customise
// dialog; it shows text in three ways and pictures in two sizes (one choice for all tool bars);
// it keeps the user's layout in the registry and a copy of it in the profile; buttons may drop a
// menu down and separators may carry controls. It measures and wraps its buttons itself for every
// docked and floating state, draws flat borders with a dotted gripper, and a bar docked on a side
// lists the buttons that do not fit in a menu at its end.
#include "platform/controls/tool_bar.h"
#include "platform/gdi/image_list.h"

#include <map>
#include <memory>
#include <vector>

class CCustomizeDialog;

class CToolBarEx : public CToolBar {
    DECLARE_DYNAMIC(CToolBarEx)
public:
    struct CToolBarButtonInfo {
        TBBUTTON tbinfo{};
        CString btnText;
        BOOL bInitiallyVisible = FALSE;
    };

    // The bar whose row the main tool bars join, and their resource ids.
    static constexpr int kAnchorResource = 30859;
    static constexpr int kFirstAnchoredResource = 24201;
    static constexpr int kLastAnchoredResource = 24205;
    static constexpr UINT kGlyphBitmap = 16129;
    static constexpr int kGlyphWidth = 9;
    // Room at the end of a bar docked on a side, for the menu of the buttons that do not fit.
    static constexpr int kEndInset = 60;
    static constexpr int kVerticalOverflowStrip = 50;
    static constexpr int kHorizontalOverflowStrip = 24;

    CToolBarEx();
    ~CToolBarEx() override;

    // As the platform's, but the control keeps its flat style: the bar's style word shares the bit.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // Whether the button shows its text when texts go to the right of selected buttons.
    virtual BOOL HasButtonText(UINT nID);
    // The room the buttons may use inside rect; sets the end inset for the bar's side first.
    virtual void AdjustInsideRect(CRect& rect, BOOL bHorz);

    // The table anew from the buttons now on the bar (extra entries appended).
    void RebuildButtonInfo(const std::vector<CToolBarButtonInfo>* extra = nullptr);
    // 0 texts under the pictures, 1 texts right of selected buttons, 2 no texts.
    int ApplyTextOptions(int option, BOOL update);
    // 0 small pictures (16x15), 1 large ones (24x24).
    int ApplyIconOptions(int option, BOOL update);
    void SaveLayoutToProfile();
    int RestoreLayoutFromProfile();
    // "ToolBars-<resource id>"; empty while no resource is loaded.
    CString GetLayoutValueName() const;
    BOOL SetDropDownMenu(UINT nID, UINT nMenuId, DWORD dwStyle);
    // A control over the separator with command nID: a combo box, an edit, a shade button or a
    // plain window of the class; null when it cannot be made.
    CWnd* CreateControl(CRuntimeClass* pClass, LPCTSTR lpszText, const CRect& rect, UINT nID, DWORD dwStyle);
    CWnd* PlaceControl(CWnd* pControl, const CRect& rect, UINT nID);
    BOOL IsDockedVertically() const;
    BOOL MarkPresentButtons();
    // Docking on the sides given, through the bar's own dock context.
    void EnableBarDocking(DWORD dwDockStyle);
    void Customize();

    static int GetTextOption();
    static int GetIconOption();
    static CSize ImageSizeOf(int iconOption);
    // The glyphs of the overflow strip, shared by all tool bars; null once the first bar went.
    static CImageList* SharedGlyphs();
    const std::vector<CToolBarButtonInfo>& GetButtonInfo() const { return m_buttonInfo; }
    int GetButtonInfoCount() const { return m_nButtonInfoCount; }
    int GetResourceId() const { return m_nResourceId; }
    int GetEndInset() const { return m_cxRightBorder; }
    // The buttons a press at the window point would list in the overflow menu, in bar order;
    // empty when the point is not in the strip.
    std::vector<int> OverflowButtonsAt(CPoint windowPoint) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    // Where the anchor bar's row lies and how wide it is, for the bars that join it.
    static int s_anchorTop;
    static int s_anchorBottom;
    static int s_anchorWidth;

protected:
    // The resource the buttons came from; -1 until a derived bar loads one.
    int m_nResourceId = -1;
    // Remembered so the picture strip can be rebuilt at another size.
    UINT m_nBitmapResource = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawGripper(CDC* pDC, const CRect& rect) const;
    void DrawBorders(CDC* pDC, CRect& rect) const;
    void PaintOverflowGlyphs(CDC* pDC, const CRect& window) const;
    void RebuildImageStrip();
    // The buttons from the control, laid out for the mode, written back with LM_COMMIT.
    CSize LayoutButtons(DWORD dwMode, int nLength);
    CSize ComputeItemSize(const std::vector<TBBUTTON>& buttons, int index, DWORD dwMode) const;
    CSize MeasureButtons(const std::vector<TBBUTTON>& buttons, DWORD dwMode) const;
    int WrapButtons(std::vector<TBBUTTON>& buttons, int nWidth, DWORD dwMode) const;
    void FitButtons(std::vector<TBBUTTON>& buttons, int nLength, BOOL bVert, DWORD dwMode) const;
    void CommitButtons(std::vector<TBBUTTON>& buttons);
    // Shortens a docked bar so it ends where the next bar on its row or column begins.
    CSize FitAmongDockedBars(CSize size, BOOL bHorz);
    void ShowOverflowMenu(CPoint windowPoint);
    void ApplyTextRules(CToolBarButtonInfo& info, int index);
    void AfterButtonsChanged();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDropDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNothing(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnInitCustomize(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnQueryInsert(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnQueryDelete(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGetButtonInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToolBarChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReset(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSave(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRestore(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    struct DropDown {
        UINT command;
        UINT menu;
    };
    void RunCustomize();
    const DropDown* FindDropDown(UINT nID) const;
    BOOL IsAnchored() const;

    BOOL m_bHideChildWndOnVertical = TRUE;
    int m_nButtonInfoCount = 0;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::vector<DropDown> m_dropDowns;
    CString m_strRegKey;
    std::vector<CToolBarButtonInfo> m_buttonInfo;
    std::map<CString, int> m_stringMap;
    COLORREF m_clrBtnHilight;
    COLORREF m_clrBtnShadow;
    COLORREF m_clrBtnFace;
    CImageList m_images;
};
