/*
 * Replaces the picture being drawn on with a blank or patterned sheet, the screenshot from the
 * start, or the clipboard's picture. The sheet commands and the paste go through BlattAnlegen,
 * which backs the background up, lets a callback paint over it and then clears the drawing. The
 * commands with a free count first ask for it in a dialog and keep the answer in the settings.
 */
#include "inkpane/blatt_anzahl_form.h"
#include "inkpane/clipboard_picture.h"
#include "inkpane/program_start.h"
#include "inkpane/sheets.h"
#include "inkpane/tool_form.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_box.h"

namespace inkpane {
namespace {

constexpr const char* kKeinBildInZwischenablage = "In der Zwischenablage befindet sich kein Bild.";

SIZE PrimaerBildschirm() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A sheet in the sheet colour with a pattern of that measure drawn over it.
auto GemustertesBlatt(void (*muster)(HDC, SIZE, int), int mass) {
    // Captured by value, because the returned callback outlives this function's parameters.
    return [muster, mass](HDC dc, SIZE blatt) {
        BlattFuellen(dc, blatt, kBlattFarbe);
        muster(dc, blatt, mass);
    };
}

} // namespace

// Does nothing until a background picture exists. The copy must be taken before the callback runs,
// since that paints straight into the original; the clearing comes last so that it works with the
// new sheet.
template <typename Muster> void TToolForm::BlattAnlegen(Muster muster) {
    if (!bilder_.OrigScrBmp)
        return;
    BildErsetzen(bilder_.BackupOrigScrBmp, BildKopie(bilder_.OrigScrBmp));
    HDC dc = CreateCompatibleDC(nullptr);
    {
        // The inner block ends the selection before the DC is deleted.
        platform::ScopedSelect select(dc, bilder_.OrigScrBmp);
        muster(dc, PrimaerBildschirm());
    }
    DeleteDC(dc);
    ClearBtnClick();
}

void TToolForm::BlattEinfarbig(COLORREF colour) {
    BlattAnlegen([colour](HDC dc, SIZE blatt) { BlattFuellen(dc, blatt, colour); });
}

void TToolForm::BlattLinien(int abstand) {
    BlattAnlegen(GemustertesBlatt(LinienZeichnen, abstand));
}

// Turns a count into a spacing: 20 lines on a height of 1080 are 54 pixels apart. Zero or less is
// ignored, which also avoids a division by zero.
void TToolForm::BlattLinienAnzahl(int anzahl) {
    if (anzahl > 0)
        BlattLinien(PrimaerBildschirm().cy / anzahl);
}

void TToolForm::BlattKariert(int abstand) {
    BlattAnlegen(GemustertesBlatt(KaroZeichnen, abstand));
}

void TToolForm::BlattKariertAnzahl(int anzahl) {
    if (anzahl > 0)
        BlattKariert(PrimaerBildschirm().cy / anzahl);
}

void TToolForm::BlattPunktraster(int abstand) {
    BlattAnlegen(GemustertesBlatt(PunktrasterZeichnen, abstand));
}

void TToolForm::BlattNotenlinien(int anzahl) {
    BlattAnlegen(GemustertesBlatt(NotenlinienZeichnen, anzahl));
}

// The reference supplies the number offered and is written only after OK, so cancelling leaves the
// stored setting alone.
bool TToolForm::FreieAnzahl(const char* caption, int& anzahl) {
    TBlattAnzahlForm dialog(*this, caption, anzahl);
    if (dialog.DoModal() != IDOK)
        return false;
    anzahl = dialog.Anzahl();
    return true;
}

void TToolForm::Linienfrei1Click() {
    if (FreieAnzahl("Blatt mit Linien", settings_.BlattLinienFrei))
        BlattLinienAnzahl(settings_.BlattLinienFrei);
}

void TToolForm::Kariertfrei1Click() {
    if (FreieAnzahl("Kariertes Blatt", settings_.BlattKariertFrei))
        BlattKariertAnzahl(settings_.BlattKariertFrei);
}

void TToolForm::Notenlinienfrei1Click() {
    if (FreieAnzahl("Blatt mit Notenlinien", settings_.BlattNotenlinienFrei))
        BlattNotenlinien(settings_.BlattNotenlinienFrei);
}

void TToolForm::SchwarzesBlatt1Click() {
    BlattEinfarbig(0);
    // Modes 1 to 4 move to 11 to 14, so 2 becomes 12; others, such as 23, stay.
    if (state_.FarbMode >= 1 && state_.FarbMode <= 4)
        FarbeWaehlen(state_.FarbMode + 10);
}

void TToolForm::AktuellesBildClick() {
    if (!bilder_.OrigScrStartBmp)
        return;
    // A copy is used, so that sheets painted into the background later leave the start picture
    // intact.
    BildErsetzen(bilder_.OrigScrBmp, BildKopie(bilder_.OrigScrStartBmp));
    ClearBtnClick();
}

void TToolForm::AusZwischenablage1Click() {
    HBITMAP picture = BildAusZwischenablage(m_hWnd);
    if (!picture) {
        ::MessageBox(m_hWnd, kKeinBildInZwischenablage, kProgrammTitel, MB_OK | MB_ICONWARNING);
        return;
    }
    BlattAnlegen([picture](HDC dc, SIZE blatt) {
        // The fill comes first, so a picture smaller than the screen keeps this colour to its
        // right and below.
        BlattFuellen(dc, blatt, kZwischenablageRand);
        HDC source = CreateCompatibleDC(nullptr);
        {
            platform::ScopedSelect select(source, picture);
            const SIZE size = BildGroesse(picture);
            BitBlt(dc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
        }
        DeleteDC(source);
    });
    // The callback has already run inside BlattAnlegen, so the bitmap is no longer needed, whether
    // or not a sheet was made.
    DeleteObject(picture);
}

} // namespace inkpane
