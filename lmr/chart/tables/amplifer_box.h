#pragma once
// The magnifier box a K-line pane shows over its chart: the pane paints its figures into the box's
// off-screen picture and the box copies it onto the view slightly enlarged, framed in white.
#include "lmr/chart/framework/uo_draw_obj.h"

#include <memory>

class CBitmap;

class CAmpliferBox : public CUODrawObj {
public:
    explicit CAmpliferBox(const RECT& rect);
    ~CAmpliferBox() override;

    // A picture of the box's size compatible with the screen; 1.
    int CreateBuffer(CUOView* view, int options);
    CBitmap* GetBuffer() { return buffer.get(); }
    void SetActive(BOOL active);
    // Draws on the DC when one is given, else asks the view to redraw.
    void Refresh(CUOView* view, CDC* dc);
    void Draw(CDC* dc, CUOView* view) override;
    BOOL OnKeyDown(UINT, UINT, UINT, CUOView*) override { return FALSE; }
    using CUODrawObj::OnKeyDown;
    int GetOptions() const { return options; }

private:
    int options = 2048;
    std::unique_ptr<CBitmap> buffer;
};
