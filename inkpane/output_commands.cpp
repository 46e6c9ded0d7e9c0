/*
 * Carries out the tool window's commands for saving, mailing, copying and printing the drawing.
 * The usual path is to resolve the folder and make it if needed, put a copy of the drawing or of
 * its selected area into bilder_.AuswahlBmp, and pass that on. Screenshots and mail pictures have
 * separate counters and file lists; a counter goes up before the write, because the name contains
 * it, and back down when no file is kept. EmailBilderAufraeumen uses the mail list at the end to
 * offer deletion.
 */
#include <cstdio>

#include "inkpane/auswahl_form.h"
#include "inkpane/clipboard_picture.h"
#include "inkpane/output.h"
#include "inkpane/program_start.h"
#include "inkpane/tool_form.h"
#include "inkpane/utility_routines.h"
#include "platform/base/file_functions.h"
#include "platform/base/processes.h"
#include "platform/controls/file_dialog.h"
#include "platform/gdi/printer_dc.h"
#include "platform/window/message_box.h"
#include "platform/window/input_api.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr const char* kScreenshotOrdnerFehler =
    "Verzeichnis für automatische Screenshots konnte nicht erstellt werden:";
constexpr const char* kOrdnerOeffnenFehler = "Screenshot-Ordner konnte nicht erstellt werden:";
constexpr const char* kEmailOrdnerFehler = "Verzeichnis für E-Mail-Versand konnte nicht erstellt werden:";
constexpr const char* kOrdnerKorrigieren = "Korrigieren Sie ggf. den Ordner in den Einstellungen.";
constexpr const char* kUngueltigeEndung = "Speichern fehlgeschlagen wegen ungültiger Dateinamenserweiterung.";
constexpr const char* kMailBetreff = "Screenshot";

// This also settles the format, as BildSpeichern goes by the extension: 1 gives JPEG, every other
// value PNG.
const char* AusgabeEndung(int format) {
    return format == 1 ? ".jpg" : ".png";
}

std::string AusgabeZeitstempelName(const std::string& folder, int zaehler, const char* endung) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return AusgabeDateiname(folder, now, zaehler, endung);
}

std::string OrdnerMeldung(const char* first, const std::string& folder) {
    return std::string(first) + "\n" + folder + "\n" + kOrdnerKorrigieren;
}

} // namespace

std::string TToolForm::ScreenshotOrdner() const {
    return OrdnerAufloesen(settings_.ScreenshotDir, exeDir_);
}

std::string TToolForm::EmailOrdner() const {
    return OrdnerAufloesen(settings_.EmailDir, exeDir_);
}

// An existing folder is enough; only a missing one is made, and false means that this failed.
bool TToolForm::OrdnerBereit(const std::string& folder) {
    return OrdnerVorhanden(folder) || OrdnerAnlegen(folder);
}

// Replaces the shared picture with a fresh one: the cut-out of BereichRect while a selection is
// active, else the whole drawing. An area of {10, 20, 110, 70} gives 100 by 50 pixels.
void TToolForm::SetAuswahlBmp() {
    HBITMAP drawing = screenForm_.Zeichnung();
    if (state_.AuswahlbereichAktiv())
        BildErsetzen(bilder_.AuswahlBmp, BildAusschnitt(drawing, state_.BereichRect));
    else
        BildErsetzen(bilder_.AuswahlBmp, BildKopie(drawing));
}

TToolForm::Ablage TToolForm::ScreenshotSchreiben(bool auswahl, int format) {
    if (auswahl)
        SetAuswahlBmp();
    else
        BildErsetzen(bilder_.AuswahlBmp, BildKopie(screenForm_.Zeichnung()));
    // Resolved anew at each call, so a folder changed in the settings takes effect with the next
    // screenshot.
    const std::string folder = ScreenshotOrdner();
    if (!OrdnerBereit(folder)) {
        ZeigeFehler(m_hWnd, OrdnerMeldung(kScreenshotOrdnerFehler, folder));
        return Ablage::OrdnerFehlt;
    }
    ++screenshotAnzahl_;
    const std::string file = AusgabeZeitstempelName(folder, screenshotAnzahl_, AusgabeEndung(format));
    if (!BildSpeichern(bilder_.AuswahlBmp, file)) {
        // Gives the number back: if 003 fails, the counter returns to 2 and the next attempt is
        // 003 again.
        --screenshotAnzahl_;
        return Ablage::SchreibFehler;
    }
    chronikDateiList_.push_back(file);
    return Ablage::Geschrieben;
}

bool TToolForm::ScreenshotAblegen(bool auswahl, int format) {
    // A failed write still gives true here; BildSpeichern has already reported it. A caller that
    // must know whether the file exists needs ScreenshotSchreiben.
    return ScreenshotSchreiben(auswahl, format) != Ablage::OrdnerFehlt;
}

void TToolForm::AlsScreenshotAblegen(int format) {
    PopupMenu1Popup();
    // Zeigen dispatches waiting messages, and a disabled window takes no mouse or keyboard input,
    // so the drawing is not changed by the user before it is copied.
    if (screenForm_.m_hWnd)
        ::EnableWindow(screenForm_.m_hWnd, FALSE);
    meldForm_.Zeigen("Screenshot abgelegt");
    ScreenshotAblegen(true, format);
    meldForm_.Verbergen();
    if (screenForm_.m_hWnd)
        ::EnableWindow(screenForm_.m_hWnd, TRUE);
}

void TToolForm::EmailVersenden(int format) {
    PopupMenu1Popup();
    const std::string folder = EmailOrdner();
    if (!OrdnerBereit(folder)) {
        ZeigeFehler(m_hWnd, OrdnerMeldung(kEmailOrdnerFehler, folder));
        return;
    }
    ++emailAnzahl_;
    const std::string file = AusgabeZeitstempelName(folder, emailAnzahl_, AusgabeEndung(format));
    // Taken only once the folder is ready, so a missing folder leaves the shared picture as it
    // was.
    SetAuswahlBmp();
    if (!BildSpeichern(bilder_.AuswahlBmp, file)) {
        --emailAnzahl_;
    } else if (MapiMailSenden(m_hWnd, {}, {}, {}, {}, kMailBetreff, {}, "\"" + file + "\"", true) != 0) {
        ::DeleteFile(file.c_str());
        // A picture whose mail was cancelled or failed is deleted and its number returned, which
        // keeps the counter in step with emailDateiList_.
        --emailAnzahl_;
    } else {
        emailDateiList_.push_back(file);
    }
    // The mail program's window may have covered the tool window; it comes back on top.
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(m_hWnd);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TToolForm::ClipBtnClick() {
    PopupMenu1Popup();
    SetAuswahlBmp();
    BildInZwischenablage(m_hWnd, bilder_.AuswahlBmp);
}

void TToolForm::Speichernunter1Click() {
    PopupMenu1Popup();
    // Named strings, because the dialog is given plain pointers to their text and uses them until
    // DoModal returns.
    const std::string filter = texts_.at("ToolForm.SaveDialog.Filter");
    const std::string titel = texts_.at("ToolForm.SaveDialog.Title");
    CFileDialog dialog(FALSE, "jpg", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
    dialog.m_ofn.lpstrTitle = titel.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    const std::string file = static_cast<LPCSTR>(dialog.GetPathName());
    // Checked before anything is written: "Bild.jpeg" would otherwise become a BMP file under a
    // JPEG name.
    if (!EndungErlaubt(file)) {
        ZeigeFehler(m_hWnd, kUngueltigeEndung);
        return;
    }
    SetAuswahlBmp();
    BildSpeichern(bilder_.AuswahlBmp, file);
}

std::string TToolForm::DruckDateiVorschlag() const {
    const std::string folder = ScreenshotOrdner();
    // The result is not used, as a name is proposed either way; a folder that cannot be made shows
    // up when the output is opened.
    OrdnerBereit(folder);
    // The next number is only borrowed: with 4 screenshots taken the proposal ends in 005, and the
    // counter stays at 4.
    return AusgabeZeitstempelName(folder, screenshotAnzahl_ + 1, ".pdf");
}

void TToolForm::Auswahlbereich1Click() {
    TAuswahlForm dialog(*this);
    dialog.DoModal();
}

void TToolForm::DruckBtnClick() {
    PopupMenu1Popup();
    TDruckForm dialog(*this);
    dialog.DoModal();
}

bool TToolForm::Drucken(const DruckLage& lage, const std::string& ausgabe) {
    HDC printer = CreateDC(nullptr, "PDF", ausgabe.c_str(), nullptr);
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszOutput = ausgabe.c_str();
    // StartDoc gives zero or less on failure. The device context may exist by then, so it is
    // released before the message.
    if (!printer || StartDoc(printer, &doc) <= 0) {
        if (printer)
            DeleteDC(printer);
        DateiFehlerZeigen(m_hWnd, ausgabe);
        return false;
    }
    StartPage(printer);
    // Taken after the document has started, so a failed start leaves the shared picture alone.
    SetAuswahlBmp();
    BildAufSeite(printer, lage, bilder_.AuswahlBmp);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    return true;
}

void TToolForm::ScreenshotOrdnerOeffnen1Click() {
    const std::string folder = ScreenshotOrdner();
    if (!OrdnerBereit(folder)) {
        ZeigeFehler(m_hWnd, OrdnerMeldung(kOrdnerOeffnenFehler, folder));
        return;
    }
    ShellExecute(m_hWnd, "open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TToolForm::EMailProgrammOeffnen1Click() {
    ShellExecute(m_hWnd, "open", "mailto:?subject=Screenshot", nullptr, nullptr, SW_SHOWNORMAL);
    // The mailto link brings only a subject, so the folder is opened too, where the pictures to
    // attach can be found.
    ScreenshotOrdnerOeffnen1Click();
}

bool TToolForm::EmailBilderAufraeumen() {
    // No mailed picture, no question: the program may close at once.
    if (emailAnzahl_ <= 0)
        return true;
    const std::string question = std::to_string(emailAnzahl_) + " E-Mail-Screenshot(s) wurde(n) im Ordner " +
                                 EmailOrdner() + " als Bilddatei(en) abgelegt.\nSoll diese jetzt gelöscht werden?";
    const int answer = ::MessageBox(m_hWnd, question.c_str(), kProgrammTitel, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Only Cancel gives false, which keeps the program open; No and Yes both let it close, and No
    // leaves the files in place.
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        for (const std::string& file : emailDateiList_)
            ::DeleteFile(file.c_str());
    return true;
}

} // namespace inkpane
