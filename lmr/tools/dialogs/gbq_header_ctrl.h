#pragma once
// The header of the option report's table: blue centred captions beside an optional image and
// bitmap, no dividers between the items, the arrow cursor everywhere.
#include "platform/controls/header.h"

class CGbqHeaderCtrl : public CHeaderCtrl {
public:
    static constexpr COLORREF kCaptionColour = RGB(0, 0, 255);

    CGbqHeaderCtrl();
    int Gap() const { return m_gap; }
    // Records the size of the list's images for the captions beside them.
    void SetImages(HIMAGELIST images);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void TakeColours();
    void Paint();
    void PaintItem(HDC dc, int index, RECT area) const;

    int m_gap = 2;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    HIMAGELIST m_images = nullptr;
    COLORREF m_highlight = 0, m_shadow = 0, m_face = 0, m_text = 0;
};
