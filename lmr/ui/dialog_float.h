#pragma once
// A floating quote window: a small borderless, always-on-top window showing one instrument of the
// floating-watch block (name, newest price in a large box, change, percentage, high and low). The
// floating-watch page owns the records and the windows; the window paints its record, places itself
// when the page asks, is moved and sized by the user, closed one by one or all at once, and a double
// click brings the main window back on its instrument.
#include "common/controls/zov_base_dialog.h"

#include <memory>

class CFont;
struct UserItemData;

// The profile entry of the user's wish that closing one floating window closes them all.
inline constexpr char kCloseAllFloatsSection[] = "关闭所有弹窗设置";
inline constexpr char kCloseAllFloatsEntry[] = "YES";

class CDialogFloat : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDialogFloat)
public:
    static constexpr UINT kTemplateId = 10338;
    // Limits of the user's sizing.
    static constexpr SIZE kMinimumSize{128, 64};
    static constexpr SIZE kMaximumSize{280, 180};

    explicit CDialogFloat(CWnd* parent = nullptr);
    ~CDialogFloat() override;

    // Placements among n visible floating windows, by the main window and the owning view's client
    // rectangle: a grid right of the view, a column left of the mini window, or a cascade.
    void PositionInGrid(int n, CRect area);
    void PositionBesideMini(int n, CRect area);
    void PositionCascade(int n, CRect area);
    // Hides every visible floating window when the user asked for closing them all at once.
    static void CloseAllIfSet();
    // Shows again every window that is in use and shown, as the main window's minimising hides
    // its owned windows.
    static void ReshowShownFloats();
    // The sizing hit code of a screen point, 0 for the body.
    UINT HitTestBorder(const CPoint& screen) const;

    // The rows laid out for the client rectangle.
    void LayoutRects(const CRect& client);
    const CRect& GetTitleRect() const { return m_titleRect; }
    const CRect& GetPriceRect() const { return m_priceRect; }
    const CRect& GetChangeRect() const { return m_changeRect; }
    const CRect& GetPercentRect() const { return m_percentRect; }
    const CRect& GetHighRect() const { return m_highRect; }
    const CRect& GetLowRect() const { return m_lowRect; }
    // The change as shown: "-" for none, a rise without its sign, a fall with its "-"; and the
    // percentage with two decimals, "-" for none, a fall's with a "-" before it.
    static CString ChangeText(const UserItemData& record);
    static CString PercentText(const UserItemData& record, const CString& change);
    // The close and settings boxes of a client width.
    static CRect CloseBox(int width);
    static CRect SettingsBox(int width);

    // Set by the owner before it creates the window.
    int m_nIndex = 0;
    BYTE m_bInUse = 0;
    BYTE m_bShown = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;
    void OnCancel() override;
    LRESULT OnNcHitTest(CPoint point) override;

    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnNcLButtonDown(UINT hit, CPoint point);
    afx_msg void OnSizing(UINT edge, LPRECT rect);
    DECLARE_MESSAGE_MAP()

private:
    UserItemData* Record() const;
    void DrawQuote(CDC* dc, const UserItemData& record);
    void DrawEmptyQuote(CDC* dc, const UserItemData& record);
    void SetSchemeImages();
    void OpenInstrument();

    std::unique_ptr<CFont> m_titleFont;
    std::unique_ptr<CFont> m_priceFont;
    std::unique_ptr<CFont> m_labelFont;
    CString m_closeImage;
    CString m_backgroundImage;
    CString m_settingsImage;
    CRect m_priceRect;
    CRect m_titleRect;
    CRect m_highRect;
    CRect m_lowRect;
    CRect m_changeRect;
    CRect m_percentRect;
    BYTE m_bCloseHover = 0;
    BYTE m_bSettingsHover = 0;
};
