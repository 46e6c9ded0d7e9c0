#pragma once
// The shaded push button: an owner-drawn CButton whose faces are palettised images made once by
// ApplyShade (one of nine textures over a dark-mid-light ramp), lighter while the mouse is over it,
// moved one pixel down and right inside a sunken frame while pressed, embossed while disabled,
// with a dashed focus frame. Windows with a check-box or radio style keep that behaviour, the check
// held by the button itself. The dialogs' control manager makes every plain push button one.
#include <memory>
#include <random>

#include "common/controls/shade_dib.h"
#include "platform/controls/button.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

// Sent by a checked radio-kind button to the other buttons of its group: they clear their check.
constexpr UINT WM_SHADE_RADIO_RELEASE = WM_USER + 0x100;

class CxShadeButton : public CButton {
public:
    enum Effect {
        kNoise,
        kDiagonalShade,
        kRowShade,
        kColumnShade,
        kRowBump,
        kColumnBump,
        kSoftBump,
        kHardBump,
        kMetal
    };
    enum Kind { kPush = 0, kCheckBox = 2, kRadio = 4 };

    CxShadeButton();
    ~CxShadeButton() override;

    // Makes the six faces for the window's present size.
    void ApplyShade(int effect, BYTE granularity, BYTE highlight, BYTE tint, COLORREF tintColour);
    void SetRampColours(COLORREF light, COLORREF mid, COLORREF dark);
    void SetTextAlignment(UINT styleBits);
    void ApplyButtonStyle(UINT style, BOOL redraw);
    void SetFlatLook(bool flat) { flat_ = flat; }
    void SetFillColour(COLORREF colour) { fillColour_ = colour; }
    COLORREF SetTextColour(COLORREF colour);
    void SetTipTexts(LPCTSTR text, LPCTSTR checkedText);
    bool SetFaceFont(LPCTSTR face, int height, int weight, BYTE italic, BYTE underline);
    bool SetLogFont(const LOGFONT* logFont);
    const LOGFONT* GetLogFont() const { return logFont_.get(); }

    bool IsChecked() const { return checked_; }
    bool IsHover() const { return hover_; }
    int Kind() const { return kind_; }
    const CShadeDib& Face(int index) const { return images_[index]; }
    enum FaceIndex { kNormalFace, kPressedFace, kDisabledFace, kHoverFace, kFocusDashH, kFocusDashV };

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;

    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnRadioRelease(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCheck(WPARAM, LPARAM);
    afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void deriveStyle(UINT style);
    void relayToTip(UINT message, WPARAM wParam, LPARAM lParam);
    void fillFace(int effect, int granularity);
    void showTipForCheck();
    bool holdsCapture() const;
    int nextRandom();
    bool remakeFont();

    COLORREF lightColour_, midColour_, darkColour_;
    CFont font_;
    std::unique_ptr<LOGFONT> logFont_;
    CString tipText_, checkedTipText_;
    bool checked_ = false;
    bool pushLike_ = false;
    int kind_ = kPush;
    CShadeDib images_[6];
    bool hover_ = false;
    bool mouseDown_ = false;
    CToolTipCtrl tip_;
    short focusMargin_ = 4;
    COLORREF textColour_, fillColour_;
    int border_ = 1;
    UINT textFormat_ = DT_CENTER;
    bool flat_ = false;
    // Seeded per button so the same button always gets the same grain.
    std::minstd_rand random_;
};
