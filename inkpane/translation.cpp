/*
 * Replaces the interface texts held in a FormTexts with translations from an ini file.
 * UebersetzungLaden is the way in: it walks a fixed table that ties each ini key to one or two
 * named texts, has UebersetzungLesen fetch the value, and writes the result back under those
 * names. What the file leaves out falls back to the text already held there, so the built-in texts
 * have to be filled in before the load. File text is read as UTF-8 and stored as GBK, while a
 * fallback is trimmed but not converted.
 */
#include "inkpane/translation.h"

#include <array>

#include "platform/base/file_functions.h"
#include "platform/base/gbk.h"
#include "platform/base/profile.h"

namespace inkpane {
namespace {

// The section header the file has to carry, as in [inkpane_translation]; keys under another header
// are not found and count as missing.
constexpr const char* kUebersetzungSektion = "inkpane_translation";
// A translated text longer than this is cut: it has to fit on a button or a menu item.
constexpr DWORD kUebersetzungMaxLaenge = 1024;

// One row of the table: an ini key and the texts it fills. A new row needs a key, at least a first
// target and the group box flag; the last field may be left out.
struct UebersetzungsEintrag {
    const char* key;
    // Names of entries in FormTexts. The loop in UebersetzungLaden stops at the first null, so a
    // lone target has to stand in front.
    std::array<const char*, 2> targets; // the second may be null
    bool groupBox;                      // shown with one blank on each side
    // Set for btn_blatt alone: without that key in the file, the caption of ToolForm.LeeresBlatt1
    // takes over the hint of ToolForm.BlattBtn. A row that sets it must have a second target,
    // because that name is then used for the lookup in both rounds.
    bool defaultOfSecond = false;       // both targets fall back to the second target's text
};

// clang-format off
constexpr UebersetzungsEintrag kUebersetzungsTabelle[] = {
    {"btn_start", {"ToolForm.StartText", nullptr}, false},
    {"btn_fertig", {"ToolForm.FertigText", nullptr}, false},
    {"btn_starthint", {"ToolForm.StartHint", nullptr}, false},
    {"btn_fertighint", {"ToolForm.FertigHint", nullptr}, false},
    {"btn_groesse", {"ToolForm.Strichdicke1.Caption", nullptr}, false},
    {"btn_groesse1", {"ToolForm.Dicke1Btn.Hint", nullptr}, false},
    {"btn_groesse2", {"ToolForm.Dicke2Btn.Hint", nullptr}, false},
    {"btn_groesse3", {"ToolForm.Dicke3Btn.Hint", nullptr}, false},
    {"btn_groesse4", {"ToolForm.Dicke4Btn.Hint", nullptr}, false},
    {"btn_farbe", {"ToolForm.Farbe1.Caption", nullptr}, false},
    {"btn_transrot", {"ToolForm.MarkCol1.Caption", "ToolForm.MarkCol1Btn.Hint"}, false},
    {"btn_transgelb", {"ToolForm.MarkCol2.Caption", "ToolForm.MarkCol2Btn.Hint"}, false},
    {"btn_transgruen", {"ToolForm.MarkCol3.Caption", "ToolForm.MarkCol3Btn.Hint"}, false},
    {"btn_transblau", {"ToolForm.MarkCol4.Caption", "ToolForm.MarkCol4Btn.Hint"}, false},
    {"btn_deckrot", {"ToolForm.DeckCol1.Caption", "ToolForm.DeckCol1Btn.Hint"}, false},
    {"btn_deckgelb", {"ToolForm.DeckCol2.Caption", "ToolForm.DeckCol2Btn.Hint"}, false},
    {"btn_deckgruen", {"ToolForm.DeckCol3.Caption", "ToolForm.DeckCol3Btn.Hint"}, false},
    {"btn_deckblau", {"ToolForm.DeckCol4.Caption", "ToolForm.DeckCol4Btn.Hint"}, false},
    {"btn_deckweiss", {"ToolForm.DeckCol5.Caption", "ToolForm.DeckCol5Btn.Hint"}, false},
    {"btn_deckschwarz", {"ToolForm.DeckCol6.Caption", "ToolForm.DeckCol6Btn.Hint"}, false},
    {"btn_stift", {"ToolForm.Stift1.Caption", "ToolForm.StiftBtn.Hint"}, false},
    {"btn_radiergummi", {"ToolForm.Radiergummi1.Caption", "ToolForm.SchwammBtn.Hint"}, false},
    {"btn_linie", {"ToolForm.Linie1.Caption", "ToolForm.LinieBtn.Hint"}, false},
    {"btn_pfeil", {"ToolForm.Pfeil1.Caption", "ToolForm.PfeilBtn.Hint"}, false},
    {"btn_doppelpfeil", {"ToolForm.DoppelPfeil1.Caption", "ToolForm.DoppelpfeilBtn.Hint"}, false},
    {"btn_rechteck", {"ToolForm.Rechteck1.Caption", "ToolForm.RechteckBtn.Hint"}, false},
    {"btn_rechteckgefuellt", {"ToolForm.RechteckGefuellt1.Caption", "ToolForm.RechteckGefuelltBtn.Hint"}, false},
    {"btn_ellipse", {"ToolForm.Ellipse1.Caption", "ToolForm.EllipseBtn.Hint"}, false},
    {"btn_ellipsegefuellt", {"ToolForm.EllipseGefuellt1.Caption", "ToolForm.EllipseGefuelltBtn.Hint"}, false},
    {"btn_text", {"ToolForm.Text1.Caption", "ToolForm.TextBtn.Hint"}, false},
    {"btn_haekchen", {"ToolForm.Haekchen1.Caption", "ToolForm.HaekchenBtn.Hint"}, false},
    {"btn_kreuz", {"ToolForm.Kreuz1.Caption", "ToolForm.KreuzBtn.Hint"}, false},
    {"btn_bereich", {"ToolForm.Bereich1.Caption", "ToolForm.BereichBtn.Hint"}, false},
    {"btn_bereichdlg", {"ToolForm.Auswahlbereich1.Caption", nullptr}, false},
    {"btn_lupe", {"ToolForm.Lupe1.Caption", "ToolForm.LupeBtn.Hint"}, false},
    {"btn_zoomansicht", {"ToolForm.Zoom1.Caption", nullptr}, false},
    {"btn_hineinzoomen", {"ToolForm.Hineinzoomen1.Caption", "ToolForm.ZoomInBtn.Hint"}, false},
    {"btn_herauszoomen", {"ToolForm.Herauszoomen1.Caption", "ToolForm.ZoomOutBtn.Hint"}, false},
    {"btn_rueckgaengig", {"ToolForm.Rckgngig1.Caption", "ToolForm.RueckgaengigBtn.Hint"}, false},
    {"btn_loeschen", {"ToolForm.Alleslschen1.Caption", "ToolForm.ClearBtn.Hint"}, false},
    {"btn_drucken", {"ToolForm.Drucken1.Caption", "ToolForm.DruckBtn.Hint"}, false},
    {"btn_speichern", {"ToolForm.Speichern1.Caption", "ToolForm.SaveBtn.Hint"}, false},
    {"btn_email", {"ToolForm.AlsEMailversenden1.Caption", "ToolForm.EmailBtn.Hint"}, false},
    {"btn_zwischenablage", {"ToolForm.IndieZwischenablage1.Caption", "ToolForm.ClipBtn.Hint"}, false},
    {"btn_auszwischenablage", {"ToolForm.AusZwischenablageeinfuegen1.Caption", "ToolForm.AusZwischenablage1.Caption"}, false},
    {"btn_info", {"ToolForm.Info1.Caption", "ToolForm.InfoBtn.Hint"}, false},
    {"btn_blatt", {"ToolForm.LeeresBlatt1.Caption", "ToolForm.BlattBtn.Hint"}, false, true},
    {"btn_blattaktuell", {"ToolForm.AktuellesBild.Caption", nullptr}, false},
    {"btn_blattweiss", {"ToolForm.WeiesBlatt1.Caption", nullptr}, false},
    {"btn_blattschwarz", {"ToolForm.SchwarzesBlatt1.Caption", nullptr}, false},
    {"btn_blattkariert", {"ToolForm.KariertesBlatt1.Caption", nullptr}, false},
    {"btn_blattpunktraster", {"ToolForm.KleineKreuze1.Caption", nullptr}, false},
    {"btn_blattlinien", {"ToolForm.LiniertesBlatt1.Caption", nullptr}, false},
    {"druck_bildschirmdrucken", {"DruckForm.Caption", nullptr}, false},
    {"druck_positiongroesse", {"DruckForm.PosGroupBox.Caption", nullptr}, true},
    {"druck_druckenbtn", {"DruckForm.DruckBtn.Caption", nullptr}, false},
    {"druck_abbrechenbtn", {"DruckForm.AbbrBtn.Caption", nullptr}, false},
    {"druck_einstellungenbtn", {"DruckForm.DrEinrBtn.Caption", nullptr}, false},
    {"druck_drucker", {"DruckForm.DruckerGroupBox.Caption", nullptr}, true},
    {"druck_links", {"DruckForm.LiRandLab.Caption", nullptr}, false},
    {"druck_oben", {"DruckForm.ObRandLab.Caption", nullptr}, false},
    {"druck_breite", {"DruckForm.BreiteLab.Caption", nullptr}, false},
    {"druck_hoehe", {"DruckForm.HoeheLab.Caption", nullptr}, false},
    {"druck_seitenverhaeltnis", {"DruckForm.SeitRatio.Caption", nullptr}, false},
    {"speichern_bildschirmspeichern", {"ToolForm.SaveDialog.Title", nullptr}, false},
    {"speichern_filter", {"ToolForm.SaveDialog.Filter", nullptr}, false},
    {"info_hilfebtn", {"InfoBox.HilfeBtn.Caption", nullptr}, false},
    {"info_einstellungenbtn", {"InfoBox.EinstellBtn.Caption", nullptr}, false},
    {"info_schliessenbtn", {"InfoBox.OkBtn.Caption", nullptr}, false},
    {"einstellungen_einstellungen", {"EinstellungenForm.Caption", nullptr}, false},
    {"einstellungen_mauszeiger", {"EinstellungenForm.GroupBox1.Caption", nullptr}, true},
    {"einstellungen_mauszeigernormal", {"EinstellungenForm.RadioMauszeiger1.Caption", nullptr}, false},
    {"einstellungen_mauszeigeraus", {"EinstellungenForm.RadioMauszeiger2.Caption", nullptr}, false},
    {"einstellungen_startende", {"EinstellungenForm.GroupBox2.Caption", nullptr}, true},
    {"einstellungen_autostart", {"EinstellungenForm.AutoOpenCheck.Caption", nullptr}, false},
    {"einstellungen_autoende", {"EinstellungenForm.AutoCloseCheck.Caption", nullptr}, false},
    {"einstellungen_zoomansicht", {"EinstellungenForm.GroupBox3.Caption", nullptr}, true},
    {"einstellungen_mausradzoom", {"EinstellungenForm.MausradZoomCheck.Caption", nullptr}, false},
    {"einstellungen_autoscreenshot", {"EinstellungenForm.GroupBox4.Caption", nullptr}, true},
    {"einstellungen_autoscreenshotfertig", {"EinstellungenForm.AutoScreenshotCheck.Caption", nullptr}, false},
    {"einstellungen_multimonitor", {"EinstellungenForm.GroupBox5.Caption", nullptr}, true},
    {"einstellungen_monitorstart", {"EinstellungenForm.RadioScreen0.Caption", nullptr}, false},
    {"einstellungen_monitor1", {"EinstellungenForm.RadioScreen1.Caption", nullptr}, false},
    {"einstellungen_monitor2", {"EinstellungenForm.RadioScreen2.Caption", nullptr}, false},
    {"einstellungen_ordner", {"EinstellungenForm.GroupBox7.Caption", nullptr}, true},
    {"einstellungen_screenshotordner", {"EinstellungenForm.ScreenshotOrdnerLab.Caption", nullptr}, false},
    {"einstellungen_emailordner", {"EinstellungenForm.EmailOrdnerLab.Caption", nullptr}, false},
    {"einstellungen_buttongroesse", {"EinstellungenForm.GroupBox6.Caption", nullptr}, true},
    {"einstellungen_buttonbreite", {"EinstellungenForm.ToolSizeXLab.Caption", nullptr}, false},
    {"einstellungen_buttonhoehe", {"EinstellungenForm.ToolSizeYLab.Caption", nullptr}, false},
    {"einstellungen_okbtn", {"EinstellungenForm.OkBtn.Caption", nullptr}, false},
    {"einstellungen_abbrechenbtn", {"EinstellungenForm.AbbrBtn.Caption", nullptr}, false},
    {"einstellungen_zusatzfarben", {"EinstellungenForm.GroupBox8.Caption", nullptr}, false},
    {"einstellungen_anzahlzusatzfarben", {"EinstellungenForm.AnzZusatzFarbenLab.Caption", nullptr}, false},
    {"auswahl_auswahlbereich", {"AuswahlForm.Caption", nullptr}, false},
    {"auswahl_positiongroesse", {"AuswahlForm.PosGroupBox.Caption", nullptr}, true},
    {"auswahl_links", {"AuswahlForm.LinksLab.Caption", nullptr}, false},
    {"auswahl_oben", {"AuswahlForm.ObenLab.Caption", nullptr}, false},
    {"auswahl_breite", {"AuswahlForm.BreiteLab.Caption", nullptr}, false},
    {"auswahl_hoehe", {"AuswahlForm.HoeheLab.Caption", nullptr}, false},
    {"auswahl_okbtn", {"AuswahlForm.OkBtn.Caption", nullptr}, false},
    {"auswahl_loeschenbtn", {"AuswahlForm.LoeschenBtn.Caption", nullptr}, false},
    {"auswahl_abbrechenbtn", {"AuswahlForm.AbbrBtn.Caption", nullptr}, false},
    {"menue_speichern_speichernunter", {"ToolForm.Speichernunter1.Caption", nullptr}, false},
    {"menue_speichern_pngscreenshot", {"ToolForm.AlsPNGScreenshotSpeichern.Caption", nullptr}, false},
    {"menue_speichern_jpgscreenshot", {"ToolForm.AlsJPGScreenshotSpeichern.Caption", nullptr}, false},
    {"menue_speichern_screenshotoeffnen", {"ToolForm.ScreenshotOrdnerOeffnen1.Caption", nullptr}, false},
    {"menue_email_pngversenden", {"ToolForm.EmailPNGMenuItem.Caption", nullptr}, false},
    {"menue_email_jpgversenden", {"ToolForm.EmailJPGMenuItem.Caption", nullptr}, false},
    {"menue_email_emailscreenshotoeffnen", {"ToolForm.EMailProgrammOeffnen1.Caption", nullptr}, false},
    {"btn_zusatzfarbe1", {"ToolForm.ZusatzCol1Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe2", {"ToolForm.ZusatzCol2Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe3", {"ToolForm.ZusatzCol3Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe4", {"ToolForm.ZusatzCol4Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe5", {"ToolForm.ZusatzCol5Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe6", {"ToolForm.ZusatzCol6Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe7", {"ToolForm.ZusatzCol7Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe8", {"ToolForm.ZusatzCol8Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe9", {"ToolForm.ZusatzCol9Btn.Hint", nullptr}, false},
    {"btn_zusatzfarbe10", {"ToolForm.ZusatzCol10Btn.Hint", nullptr}, false},
};
// clang-format on

std::string UebersetzungTrimmen(const std::string& text) {
    // Works on bytes rather than characters, which cannot cut into a two-byte GBK character, as
    // both of its bytes lie above the blank.
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The blank and the control characters below it go. Without the cast, a signed char would make
    // bytes from 0x80 on negative, and Chinese text would be eaten away from the front.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    // Stopping at begin matters for a text made of blanks alone: both ends meet there and the
    // result is empty, with no step before the start.
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

// Returns the value of one key converted to GBK, or the trimmed fallback if the key is missing. An
// empty value counts as an answer: a line "btn_info=" blanks the text instead of keeping the
// default. The fallback must already be in the encoding of the stored texts.
std::string UebersetzungLesen(const std::string& file, const char* key, const std::string& fallback) {
    // Read with a marker default, so a key that is present but empty is told from a missing one.
    static constexpr char kFehlt[] = "\x01";
    // The call below writes straight into the string's storage, so the string needs its full size
    // beforehand; reserved capacity would not be enough.
    std::string buffer(kUebersetzungMaxLaenge, '\0');
    // The size passed includes the terminating null, so at most 1023 bytes of a value arrive,
    // counted before the conversion to GBK.
    const DWORD length = GetPrivateProfileString(kUebersetzungSektion, key, kFehlt, buffer.data(),
                                                 kUebersetzungMaxLaenge, file.c_str());
    // Drops the unused zero bytes. Left in place they would count in the comparison below, and a
    // string of 1024 characters would never equal the one-character marker.
    buffer.resize(length);
    // A file without the section ends up here too, since the call then hands back the default as
    // well.
    if (buffer == kFehlt)
        return UebersetzungTrimmen(fallback);
    // Only text from the file is converted: a fallback may be GBK from an earlier load, and
    // converting it a second time would garble it.
    return platform::Utf8ToGbk(buffer);
}

// Overwrites the texts in place and can be run again: a fallback is trimmed before a group box
// text is padded, so " Drucker " stays as it is when its key is missing, instead of gaining two
// more blanks with each load.
void UebersetzungLaden(const std::string& file, FormTexts& texts) {
    // A missing file, or a folder of that name, leaves the texts wholly untouched: not even the
    // trimming and the blanks around group box texts are applied.
    const DWORD attributes = GetFileAttributes(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    for (const UebersetzungsEintrag& entry : kUebersetzungsTabelle) {
        // The key is read anew for each target because the fallbacks can differ: with btn_stift
        // missing, caption and hint each keep their own text.
        for (std::size_t i = 0; i < entry.targets.size() && entry.targets[i] != nullptr; ++i) {
            // For btn_blatt this picks ToolForm.BlattBtn.Hint in both rounds. The first round
            // writes only the caption, so the second still finds the hint as it was.
            const char* defaultTarget = entry.defaultOfSecond ? entry.targets[1] : entry.targets[i];
            std::string text = UebersetzungLesen(file, entry.key, texts[defaultTarget]);
            // The blanks are added last, so a translated value and a trimmed fallback are treated
            // alike; an empty group box text becomes two blanks.
            texts[entry.targets[i]] = entry.groupBox ? " " + text + " " : text;
        }
    }
}

} // namespace inkpane
