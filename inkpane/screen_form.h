#pragma once
// The drawing surface: a borderless window over one monitor showing the frozen screenshot. Every
// stroke, shape, stamp and text is drawn straight into the picture; tool symbols and previews are
// drawn into it with an inverting pen and removed by drawing them again. Closing it in any other
// way than by "Fertig" ends the program.
#include <string>

#include "inkpane/info_panel.h"
#include "inkpane/shift_state.h"
#include "inkpane/text_box.h"
#include "inkpane/zoom_image.h"
#include "platform/controls/tooltip.h"
#include "platform/window/wnd.h"

namespace inkpane {

class TToolForm;

class TScreenForm : public CWnd {
public:
    explicit TScreenForm(TToolForm& tool);
    ~TScreenForm() override;

    // Shows a copy of the tool window's background over the monitor's rectangle, the tool window
    // kept above it.
    BOOL Zeigen(const RECT& bounds);
    // Closes the surface without ending the program.
    void Schliessen();
    HBITMAP Zeichnung() const { return drawing_; }
    // Replaces the drawing with a copy of `picture` and repaints.
    void ZeichnungSetzen(HBITMAP picture);

    // Carries out the current tool for one event at (x, y); (-1, -1) removes the tool symbol.
    void Zeichenbewegung(TShiftState shift, int x, int y);
    // The inverting outline of the shape being dragged; drawing it twice erases it.
    void ObjektVorschau();
    // The inverting bar where a click would open the text box.
    void Textrahmen();
    // Draws the text box's text into the picture and empties the box.
    void TextUebernehmen();
    // Stamps `text` centred on (x, y) with a black shadow.
    void SetzeZeichen(int x, int y, const char* text, const char* fontName, COLORREF colour);
    // The undo copies the tool window restores: positions, selection, tool, drawing and background.
    void RueckgaengigSichern();
    // The positions and their undo copies back to "none".
    void PositionenZuruecksetzen();
    bool TextboxSichtbar() const;
    // The font of the text tool for the current stroke width, given to the text box and the canvas.
    void TextSchriftSetzen();
    // The text box's font colour follows the chosen colour while it is open.
    void TextfarbeAktualisieren();

    // The magnifier window at the mouse.
    void Lupe();
    // The frame and info line of the selection area, from the tool window's state.
    void AuswahlBereichZeigen();
    // Moves the selection area by whole pixels, never beyond the screen.
    void SetAuswahlBereichOffset(int dx, int dy);
    // The zoom view's offsets, clamped so the enlarged picture always covers the view.
    void SetZoomOffset(float ax, float ay);
    // Factor, pixel position and colour under the mouse in the zoom view's info line.
    void SetZoomInfo();
    void ZoomFadenkreuz(bool zeigen);

    // Mouse events, with the VCL's shift state; the window's own messages end up here.
    void Img1MouseDown(TShiftState shift, int x, int y);
    void Img1MouseMove(TShiftState shift, int x, int y);
    void Img1MouseUp(TShiftState shift, int x, int y);

    int Sx = -1, Sy = -1;
    int Lx = -1, Ly = -1;
    int BakSx = -1, BakSy = -1, BakLx = -1, BakLy = -1;
    int Ax = -1, Ay = -1;
    TShiftState MausShift = 0;
    COLORREF PipetteCol = 0;
    bool UmschaltFGedrueckt = false;

    TZoomBild Img2;
    TInfoPanel BereichX1Pan, BereichX2Pan, BereichY1Pan, BereichY2Pan;
    TInfoPanel BereichInfoPan, FadenkreuzInfoPan, ZoomInfoPan;
    // The parts of the zoom info line.
    std::string ZoomPanZoomLab, ZoomPanXLab, ZoomPanYLab, ZoomPanColLab;

    TTextBox& Memo1() { return memo1_; }
    // The hint over the text box.
    const CToolTipCtrl& Memo1Hinweis() const { return memo1Hinweis_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Memo1Farben(HDC dc);
    afx_msg void OnPaint();
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    // Keeps the mouse position of a button or move message, for Shift released without a move.
    POINT MausMerken(LPARAM lParam);
    LRESULT OnMausGedrueckt(WPARAM wParam, LPARAM lParam);
    LRESULT OnMausBewegt(WPARAM wParam, LPARAM lParam);
    LRESULT OnMausLosgelassen(WPARAM wParam, LPARAM lParam);
    LRESULT OnRechteMausLosgelassen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnClose();

private:
    void Malen();
    void Geaendert(RECT area, int margin);
    void StiftSetzen();
    void FuellungSetzen();
    void InvertierStift();
    void Linie(int x1, int y1, int x2, int y2);
    void StiftKreis(int r);
    void RadiererRahmen(int v, int u);
    void HaekchenVorschau();
    void KreuzVorschau();
    void PfeilZeichnen(int x1, int y1, int x2, int y2, bool schaft);
    void DoppelpfeilZeichnen(int x1, int y1, int x2, int y2);
    void Figur(int modus);
    void Formbewegung(TShiftState shift, int x, int y);
    void Stempelbewegung(TShiftState shift, int x, int y);
    void Textbewegung(TShiftState shift, int x, int y);
    void Radiererbewegung(TShiftState shift, int x, int y);
    void Stiftbewegung(TShiftState shift, int x, int y);
    void Bereichbewegung(TShiftState shift, int x, int y);
    void Zoombewegung(TShiftState shift, int x, int y);
    void ZoomDruck(TShiftState shift);
    void BereichUebernehmen();
    void BereichInfoSetzen();
    void BereichFadenkreuz();
    void BereichInfoPanMaus(UINT message, WPARAM flags, POINT point);
    // A panel under the mouse jumps between the left and the right edge of the view.
    void PanelAusweichen(TInfoPanel& panel);
    void PanelsErzeugen();
    void ZoomInfoText();
    SIZE Flaeche() const;
    void Memo1Change();
    void Memo1KeyPress(char key);

public:
    // The keys of the surface; the tool window hands it those it gets while the surface is shown.
    void FormKeyDown(UINT key);
    void FormKeyUp(UINT key);

    // The pointers of the drawing and of the magnifier and zoom image from the settings and the tool:
    // none when the settings hide them, none over the magnifier, the hand while the zoom view is
    // dragged, else the arrow.
    void SetMauszeiger();
    // The pointer of the image the mouse is over.
    HCURSOR Mauszeiger() const;

private:
    void ZeichenObjekteLoesen();
    // The zoom view's pointer changes, unless the settings hide the pointer.
    void Img2CursorSetzen(HCURSOR cursor);

    TToolForm& tool_;
    HBITMAP drawing_ = nullptr;
    HDC canvas_ = nullptr;
    HGDIOBJ canvasBitmapVorher_ = nullptr;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    HFONT font_ = nullptr;
    HFONT stempelFont_ = nullptr;
    COLORREF textFarbe_ = 0;
    RECT lupeVorher_ = {0, 0, 0, 0};
    POINT maus_ = {-1, -1}; // the last mouse position, for Shift released without a move
    TTextBox memo1_;
    CToolTipCtrl memo1Hinweis_;
    bool closing_ = false;
    HCURSOR img2Cursor_ = nullptr;

    DECLARE_MESSAGE_MAP()
};

} // namespace inkpane
