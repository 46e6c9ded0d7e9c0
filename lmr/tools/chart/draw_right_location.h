#pragma once
// "定位点": one anchor of a drawing line on a K-line figure set exactly. It shows the anchor's date
// and price; the price snaps to the open, high, low or close of the anchor's bar, the anchor steps
// bar by bar, or a price is typed. Every action is applied to the line at once and stored.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/window/win_messages.h"

class CDrawLine;
class CUOView;
class DrawLineHost;

class CDrawRightLocation : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10347,
        kPrice = 10471,
        kDate = 10472,
        kStep = 10475,
        kOpen = 10467,
        kHigh = 10468,
        kLow = 10469,
        kClose = 10470,
    };
    // The actions, by what they set the price from or where they move the anchor.
    enum Action : int { kSnapOpen = 1, kSnapHigh, kSnapLow, kSnapClose, kTypedPrice, kPreviousBar, kNextBar };

    CDrawRightLocation();
    void SetView(CUOView* view) { m_view = view; }
    void SetLine(CDrawLine* line) { m_line = line; }
    void SetClickPoint(int x, int y) { m_click = POINT{x, y}; }
    void SetHost(DrawLineHost* host) { m_host = host; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void Apply(int action);
    int IsSecondAnchor() const { return m_secondAnchor; }

    // An anchor's date value as the dialog shows it: "2025-1-5" or, in the minute form, "2025-1-5 9:31".
    static CString FormatDate(DWORD date);

protected:
    DWORD AnchorDate();
    void ShowPrice();
    void ShowDate();
    double& Price();
    double& Time();
    void OnSnap(UINT id);
    void OnStep(NMHDR* header, LRESULT* result);

    CString m_priceText;
    CString m_dateText;
    CString m_shownPriceText;
    int m_secondAnchor = 1;
    int m_snapKind = 0;
    int m_priceDecimals = 0;
    int m_priceUnit = 0;
    POINT m_click{};
    CUOView* m_view = nullptr;
    CDrawLine* m_line = nullptr;
    DrawLineHost* m_host = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The dialog over the line's anchor nearest the click, run modally.
void ShowAnchorPointDialog(CUOView* view, CDrawLine* line, POINT point, DrawLineHost* host);
