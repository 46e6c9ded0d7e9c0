#pragma once
// What the Gann tools of the Gann analysis page share: a caption band over the drawing area, a zoom
// in tenths, a pan offset added to every drawn point, the start price with its conversion factor and
// decimals, a start date, and the routing of clicks and drags. A tool builds its layout at the first
// drawing after a reset and keeps it otherwise; panning never rebuilds it.
#include "lmr/chart/framework/uo_draw_obj.h"

#include "platform/base/geometry_classes.h"

#include <memory>

class CFont;

// The tip a tool answers for a point.
struct GannTip {
    CString title;
    CString text;
};

// The records the view's Gann settings dialogs edit (kind 112 the square's, kind 113 the hexagon's).
struct GannSquareSettings {
    double startPrice;
    double factor;
    int count;
    // 1 normal arrangement, 0 counter-clockwise spiral.
    int arrangement;
    // 1 support (prices fall), 0 resistance.
    int support;
    int showNumbers;
};
struct GannHexagonSettings {
    double startPrice;
    double factor;
    // YYYYMMDD.
    int startDate;
};

class CDrawGannBase : public CUODrawObj {
    DECLARE_DYNCREATE(CDrawGannBase)

public:
    static constexpr int kCaptionHeight = 20;
    static constexpr int kZoomMin = 5;
    static constexpr int kZoomMax = 20;
    static constexpr int kZoomNormal = 10;
    static constexpr int kSquareSettingsKind = 112;
    static constexpr int kHexagonSettingsKind = 113;
    // The square's and the hexagon's cell colours.
    static constexpr COLORREF kCentreLineColour = RGB(0, 200, 200);
    static constexpr COLORREF kDiagonalColour = RGB(0, 0, 200);
    static constexpr COLORREF kCentreColour = RGB(200, 0, 0);
    static constexpr COLORREF kSelectedColour = RGB(200, 100, 255);

    CDrawGannBase();
    ~CDrawGannBase() override;
    CDrawGannBase(const CDrawGannBase&) = delete;
    CDrawGannBase& operator=(const CDrawGannBase&) = delete;

    void SetStartPrice(float price) { m_startPrice = price; }
    void SetFactor(float factor) { m_factor = factor; }
    void SetPriceDecimals(short decimals) { m_priceDecimals = decimals; }
    float GetStartPrice() const { return m_startPrice; }
    float GetFactor() const { return m_factor; }
    short GetPriceDecimals() const { return m_priceDecimals; }
    void SetLayoutDone(int done) { m_layoutDone = done; }
    int IsLayoutDone() const { return m_layoutDone; }
    void SetStartDate(int date, int time);
    void GetStartDate(int& date, int& time) const;
    int GetZoom() const { return m_zoom; }
    POINT GetPan() const { return m_pan; }
    // The drawing area scaled by the zoom, its left and top kept.
    void GetGridRect(CRect& out) const;
    // One step in or out, kept within 5 to 20 tenths; the layout is built again.
    void Zoom(BOOL in);
    // Adds delta to the pan offset (or clears it); resetZoom brings the zoom back to 1.0.
    BOOL Pan(POINT delta, BOOL reset, BOOL resetZoom);
    void SetRects(const CRect& rect);
    void FillBackground(CDC* dc);
    const RECT& GetCaptionRect() const { return m_caption; }
    CFont* GetOwnFont() const { return m_ownFont.get(); }

    RECT* GetOldRect(RECT* out) const override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;

    virtual BOOL EditSettings() { return FALSE; }
    virtual BOOL GetTipText(GannTip* tip, POINT point);
    virtual int GetMenuID() { return 0; }
    // Lays the tool out in the rectangle and draws it.
    virtual void Draw(CDC* dc, const RECT& rect);
    virtual BOOL OnCellClick(POINT /*point*/) { return FALSE; }
    virtual CString GetCaption() { return "江恩分析工具"; }
    virtual POINT GetOrigin() { return m_pan; }
    // 1 when there is nothing to build (built already, or no drawing area); else the layout is
    // marked built, 0 is answered and the tool builds it.
    virtual int RecalcLayout();
    virtual void DrawCaption(CDC* dc);

protected:
    void RedrawTool();
    // The settings font "横向坐标" as a fresh font, with height 12 and width 4 when small.
    void ReplaceOwnFont(BOOL small, BOOL plainSmall);
    CRect DrawingArea() const { return CRect(m_oldRect); }

    int m_zoom = kZoomNormal;
    POINT m_pan{0, 0};
    float m_factor = 0.1f;
    float m_startPrice = 0;
    short m_priceDecimals = 2;
    int m_layoutDone = 0;
    int m_startDate = 0;
    int m_startTime = 0;
    int m_dragging = 0;
    POINT m_lastPoint{0, 0};
    RECT m_caption{};
    std::unique_ptr<CFont> m_ownFont;
};
