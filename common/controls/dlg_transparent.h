#pragma once
// A guide pop-up: a picture without a caption, always on top, shaped by the picture with the pixels
// of one key colour cut away. Two areas of the picture, read from a section of "LoginPos.cfg"
// ("Pos_Ok", "Pos_Cancel"), close it with OK or Cancel; a press anywhere else drags it.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_classes.h"

#include <vector>

// The region of the bitmap's pixels whose colour differs from the key colour, one rectangle per run
// of such pixels in a row; the caller owns it.
HRGN RegionOutsideColour(HBITMAP bitmap, COLORREF keyColour);

class CDlgTransparent : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10354;
    static constexpr int kOkArea = 256;
    static constexpr int kCancelArea = 512;
    // Placements: near the main window's top left, its top right, at its bottom centre, else centred.
    static constexpr DWORD kNearTopLeft = 0x1000;
    static constexpr DWORD kNearTopRight = 0x2000;
    static constexpr DWORD kBottomCentre = 0x4000;

    struct ActiveArea {
        CRect rect;
        int id = 0;
    };

    explicit CDlgTransparent(CWnd* parent = nullptr);
    ~CDlgTransparent() override;

    DWORD m_placement = 0;
    CString m_section;
    CString m_picture;
    COLORREF m_keyColour = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The window's place for a picture of that size over the main window's rectangle.
    static CRect PlaceOver(DWORD placement, CSize picture, const CRect& main, CSize screen);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ReadActiveArea(LPCSTR key, int id);
    void ReleasePicture();

    HBITMAP m_bitmap = nullptr;
    CSize m_size;
    std::vector<ActiveArea> m_areas;
};
