/*
 * Drives the owner-drawn buttons, the labels, the message window and the text fitting, and judges
 * them mainly by the pixels they leave in a window. Umriss forces a paint and returns the outline
 * of the pixels that a colour test accepts, so tests compare positions and sizes instead of whole
 * images. The fixture supplies a parent window and a 9 point Arial font that the buttons borrow,
 * so TearDown destroys the parent before it deletes the font. Button kinds that end a dialog or
 * open the help run inside a modal ArtDialog, whose input is scripted through ModalAnswers before
 * DoModal starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "inkpane/bit_btn2.h"
#include "inkpane/font_size.h"
#include "inkpane/hilfe.h"
#include "inkpane/knopf_arten.h"
#include "inkpane/meld_form.h"
#include "inkpane/shadow_label.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_template.h"
#include "platform/window/dialog_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace inkpane::testing {
namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

constexpr COLORREF kRot = RGB(255, 0, 0);
constexpr COLORREF kGruen = RGB(0, 255, 0);
constexpr COLORREF kSchwarz = RGB(0, 0, 0);

// The smallest rectangle holding every pixel of the window that passes the test; empty when none.
// Within 3 pixels of the edge lies the button's frame.
RECT Umriss(HWND window, const std::function<bool(COLORREF)>& passt, int rand = 3) {
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    RECT client;
    ::GetClientRect(window, &client);
    HDC dc = GetDC(window);
    // Starts inside out, so the first hit sets all four sides. Right stays at -1 when no pixel
    // passes, which the return below turns into an empty rectangle; tests therefore read "right is
    // 0" as "nothing of that colour".
    RECT r = {client.right, client.bottom, -1, -1};
    for (int y = rand; y < client.bottom - rand; ++y)
        for (int x = rand; x < client.right - rand; ++x)
            if (passt(GetPixel(dc, x, y))) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                // Right and bottom are exclusive: a single hit at x = 20 gives left 20 and right
                // 21.
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    ReleaseDC(window, dc);
    return r.right < 0 ? RECT{0, 0, 0, 0} : r;
}

// Text is smoothed over the grey face (212, 208, 200): a pixel counts when the text covers more
// than half of it.
bool Rotlich(COLORREF c) {
    return GetRValue(c) > 150 && GetGValue(c) < 104;
}
// The same rule for green text: half cover leaves 106 of the face's red 212.
bool Gruenlich(COLORREF c) {
    return GetGValue(c) > 150 && GetRValue(c) < 106;
}
// Black text pulls down red and green together, so both limits apply, which also keeps pure red
// and pure green out.
bool Dunkel(COLORREF c) {
    return GetRValue(c) < 106 && GetGValue(c) < 104;
}
// Accepts the middle range of red: below the face's 212, yet above that of black text.
bool Grau(COLORREF c) {
    return GetRValue(c) < 170 && GetRValue(c) > 60;
}
// White over the face: halfway between 212 and 255 is 233.5, so 234 and more counts as white.
bool Hell(COLORREF c) {
    return GetRValue(c) > 233;
}

// The caller owns the bitmap and deletes it. It is deselected before its device context goes, so
// that it can be selected elsewhere afterwards.
HBITMAP Einfarbig(int width, int height, COLORREF colour) {
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    FlaecheFuellen(dc, {0, 0, width, height}, colour);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

class InkpaneOwnControls : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body but not TearDown, which is why TearDown checks
        // the window and the font before releasing them.
        if (!platform::testing::Headless())
            GTEST_SKIP() << "pixels are read from the headless surfaces";
        // A window of the class library, so the buttons' draw requests come back to them.
        ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                     nullptr, nullptr));
        std::snprintf(arial_.lfFaceName, LF_FACESIZE, "%s", "Arial");
        // The face name is set first, then the size is worked into the same LOGFONT; later tests
        // derive their other sizes from arial_.
        arial_ = MitPunktgroesse(arial_, 9);
        font_ = CreateFontIndirect(&arial_);
    }
    void TearDown() override {
        if (parent_.m_hWnd)
            parent_.DestroyWindow();
        if (font_)
            DeleteObject(font_);
    }
    // The ASSERT leaves this helper alone, not the calling test. The button gets the fixture's
    // font without a repaint, since Umriss paints before it reads.
    void knopf(TBitBtn2& button, const char* caption, RECT r, UINT id = 10) {
        ASSERT_TRUE(button.Create(caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, &parent_, id));
        button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    CWnd parent_;
    LOGFONT arial_{};
    HFONT font_ = nullptr;
};

TEST_F(InkpaneOwnControls, TheCaptionCastsItsShadowAndADisabledButtonAWhiteCopyWithoutGlyph) {
    TBitBtn2 button;
    knopf(button, "OK", {10, 10, 110, 40});
    button.SetFontColor(kRot);
    button.SetShadow(2);
    // The red caption lies over its dark shadow and may hide part of it, so the right and bottom
    // edges, where the shadow sticks out, are the ones compared.
    const RECT caption = Umriss(button.m_hWnd, Rotlich);
    const RECT shadow = Umriss(button.m_hWnd, Dunkel);
    ASSERT_GT(caption.right, 0);
    EXPECT_EQ(shadow.right, caption.right + 2) << "the shadow lies two pixels right";
    EXPECT_EQ(shadow.bottom, caption.bottom + 2) << "and two pixels down";

    HBITMAP green = Einfarbig(16, 16, kGruen);
    button.SetGlyph(green);
    // The source bitmap is gone before Umriss paints the button, so the green found below has to
    // come from pixels the button keeps itself.
    DeleteObject(green);
    EXPECT_GT(Umriss(button.m_hWnd, [](COLORREF c) { return c == kGruen; }).right, 0)
        << "the glyph fills the face";
    button.EnableWindow(FALSE);
    EXPECT_EQ(Umriss(button.m_hWnd, [](COLORREF c) { return c == kGruen; }).right, 0)
        << "a disabled button shows no glyph";
    // The disabled caption is a grey text over a white copy; Grau and Hell pick the two apart by
    // their red value, with the face's 212 between them.
    const RECT grey = Umriss(button.m_hWnd, Grau);
    const RECT white = Umriss(button.m_hWnd, Hell);
    ASSERT_GT(grey.right, 0);
    EXPECT_EQ(white.right, grey.right + 1) << "the white copy lies one pixel right";
    EXPECT_EQ(white.bottom, grey.bottom + 1) << "and one pixel down";
}

TEST_F(InkpaneOwnControls, ATooWideCaptionShrinksOnlyForThatPaint) {
    TBitBtn2 button;
    // The button is 60 pixels wide, too narrow for this caption at 9 points.
    knopf(button, "Eine sehr lange Beschriftung", {10, 10, 70, 40});
    button.SetFontColor(kRot);
    button.SetShadow(0);
    const RECT narrow = Umriss(button.m_hWnd, Rotlich);
    ASSERT_GT(narrow.right, 0);
    EXPECT_GE(narrow.left, 2);
    EXPECT_LE(narrow.right, 58) << "the caption keeps inside the face";
    ::MoveWindow(button.m_hWnd, 10, 10, 300, 30, TRUE);
    // At 300 pixels the caption fits unshrunk, so its outline has to be taller than the one from
    // the narrow paint.
    const RECT wide = Umriss(button.m_hWnd, Rotlich);
    EXPECT_GT(wide.bottom - wide.top, narrow.bottom - narrow.top)
        << "the next paint uses the full size again";
    // The window's own font still reads 9 points: the shrunken font was never stored in the
    // button.
    EXPECT_EQ(Punktgroesse(FensterSchrift(button.m_hWnd)), 9);
}

TEST_F(InkpaneOwnControls, ACheckedGlyphIsBlendedHalfWithTheSelectionColour) {
    TBitBtn2 button;
    knopf(button, "", {10, 10, 50, 40});
    HBITMAP green = Einfarbig(8, 8, kGruen);
    button.SetGlyph(green);
    DeleteObject(green);
    button.SetSelColor(kSchwarz);
    button.SetChecked(true);
    // Half of green 255 and black 0 is about 127, so the test accepts 101 to 159 and demands no
    // red or blue.
    const RECT blended = Umriss(button.m_hWnd, [](COLORREF c) {
        return GetRValue(c) == 0 && GetBValue(c) == 0 && GetGValue(c) > 100 && GetGValue(c) < 160;
    });
    // The button is 40 pixels wide and Umriss skips 3 on each side, which leaves at most 34
    // columns; more than 30 means the blend reaches nearly across.
    EXPECT_GT(blended.right - blended.left, 30) << "half green, half black over the whole face";
    // Pure green anywhere would mean that the unblended glyph still shows.
    EXPECT_EQ(Umriss(button.m_hWnd, [](COLORREF c) { return c == kGruen; }).right, 0);
}

TEST_F(InkpaneOwnControls, ButtonsOfOneSizeShareTheirImagesUntilTheLastGoes) {
    HBITMAP green = Einfarbig(8, 8, kGruen);
    {
        TBitBtn2 a, b;
        knopf(a, "", {10, 10, 50, 40}, 11);
        knopf(b, "", {60, 10, 100, 40}, 12);
        a.SetGlyph(green);
        b.SetGlyph(green);
        // The outlines are ignored here; the calls are made so that both buttons have painted
        // before the cache is looked at.
        Umriss(a.m_hWnd, Gruenlich);
        Umriss(b.m_hWnd, Gruenlich);
        ASSERT_NE(TGlyphCache::Aktiv(), nullptr);
        // Both buttons measure 40 by 30 and the list is asked for at 36 by 26, two pixels less on
        // each side.
        TGlyphList* shared = TGlyphCache::Aktiv()->GetList(36, 26);
        EXPECT_EQ(shared->Count(), 2) << "one list for both buttons";
        // Removing one button's glyph gives back its image alone; the other button keeps the list
        // alive, so the pointer may still be read on the next line.
        a.SetGlyph(nullptr);
        EXPECT_EQ(shared->Count(), 1);
        // Windows and button objects are both gone at the end of this block, before the check that
        // no cache is left.
        b.DestroyWindow();
        a.DestroyWindow();
    }
    DeleteObject(green);
    EXPECT_EQ(TGlyphCache::Aktiv(), nullptr) << "the cache goes with the last painter";
}

// A modal dialog with a button of the kind (id 11) and an edit that has the focus; the dialog has
// the settings' help topic and counts the button's clicks it hears.
constexpr UINT kArtVorlage = 4398, kArtKnopf = 11, kArtEdit = 12;
// The template is registered under kArtVorlage, the number ArtDialog hands to CDialog and the
// scripted answers use to pick their dialog.
const platform::DialogResource artVorlage(platform::DialogTemplate{
    kArtVorlage,
    "Art",
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    0,
    0,
    0,
    160,
    60,
    "Arial",
    9,
    {
        {kArtKnopf, "Button", "Knopf", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20},
        {kArtEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 80, 10, 60, 14},
    }});

// Gehoert counts the button's commands as they reach the dialog, which shows that a kind's own
// action does not swallow the click.
class ArtDialog : public CDialog {
public:
    explicit ArtDialog(TBitBtnKind kind) : CDialog(kArtVorlage), kind_(kind) {}
    TBitBtn2 Knopf;
    int Gehoert = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The control comes from the template, so it is taken over by its id first; the kind is
        // set once the button has its window.
        Knopf.AlsDialogKnopf(kArtKnopf, this);
        Knopf.SetKind(kind_);
        HilfeKontextSetzen(m_hWnd, kHilfeEinstellungen);
        // The focus is put into the edit by hand, so the return value is FALSE; with TRUE the
        // dialog manager would move it to the first tab stop, the button.
        GotoDlgCtrl(GetDlgItem(kArtEdit));
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Counted before the base class handles the command, and passed on in either case.
        if (LOWORD(wParam) == kArtKnopf)
            ++Gehoert;
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    TBitBtnKind kind_;
};

TEST_F(InkpaneOwnControls, AKindSetsItsRolesAndResultAndShowsItsPicture) {
    // One row per kind: the expected modal result, the two roles and a colour that occurs in its
    // picture. A result of 0 stands for a kind that gives the dialog no result of its own, as with
    // help and close.
    struct Fall {
        TBitBtnKind kind;
        int result;
        bool isDefault, cancel;
        COLORREF farbe;
    };
    const COLORREF gruen = RGB(0, 128, 0), rot = RGB(192, 0, 0), blau = RGB(0, 0, 192);
    const Fall faelle[] = {
        {bkOK, 1, true, false, gruen},     {bkCancel, 2, false, true, rot},
        {bkHelp, 0, false, false, blau},   {bkYes, 6, true, false, gruen},
        {bkNo, 7, false, true, rot},       {bkClose, 0, false, false, RGB(128, 64, 0)},
        {bkAbort, 3, false, false, rot},   {bkRetry, 4, false, false, gruen},
        {bkIgnore, 5, false, false, blau}, {bkAll, 12, false, false, gruen},
    };
    for (const Fall& f : faelle) {
        TBitBtn2 button;
        knopf(button, "Knopf", {10, 10, 110, 50});
        button.SetKind(f.kind);
        EXPECT_EQ(button.Kind(), f.kind);
        EXPECT_EQ(button.ModalResult(), f.result) << f.kind;
        EXPECT_EQ(button.Default(), f.isDefault) << f.kind;
        EXPECT_EQ(button.Cancel(), f.cancel) << f.kind;
        EXPECT_EQ(button.NumGlyphs(), 2);
        // An exact match is used instead of the tolerant tests, since the picture's colours are
        // expected unblended.
        EXPECT_GT(Umriss(button.m_hWnd, [&](COLORREF c) { return c == f.farbe; }).right, 0) << f.kind;
        // Both halves of the two-part picture are told apart by colour: this one has to be on the
        // face, while the grey checked next must be absent.
        EXPECT_GT(Umriss(button.m_hWnd, [](COLORREF c) { return c == RGB(128, 128, 0); }).right, 0)
            << "the picture's background fills the face";
        EXPECT_EQ(Umriss(button.m_hWnd, [](COLORREF c) { return c == RGB(128, 128, 128); }).right, 0)
            << "the disabled half is not shown";
        // Each round reuses the same id and place, so the previous button has to leave the parent
        // first.
        button.DestroyWindow();
    }
    // Equal handles on two calls show that the picture is kept and handed out again; the custom
    // kind has none.
    EXPECT_EQ(KnopfArtGlyph(bkOK), KnopfArtGlyph(bkOK)) << "made once";
    EXPECT_EQ(KnopfArtGlyph(bkCustom), nullptr);
}

TEST_F(InkpaneOwnControls, TheKindReadsCustomOnceARoleTheResultOrThePictureNoLongerMatches) {
    HBITMAP green = Einfarbig(8, 8, kGruen);
    // Each change departs from bkOK in one point: default off, cancel on, result 2 instead of 1,
    // another picture, or no picture. The fourth captures the green bitmap by reference, so it is
    // deleted after the loop.
    const std::function<void(TBitBtn2&)> aenderungen[] = {
        [](TBitBtn2& b) { b.SetDefault(false); }, [](TBitBtn2& b) { b.SetCancel(true); },
        [](TBitBtn2& b) { b.SetModalResult(2); }, [&](TBitBtn2& b) { b.SetGlyph(green); },
        [](TBitBtn2& b) { b.SetGlyph(nullptr); },
    };
    for (const auto& aendern : aenderungen) {
        TBitBtn2 button;
        knopf(button, "OK", {10, 10, 110, 50});
        button.SetKind(bkOK);
        aendern(button);
        EXPECT_EQ(button.Kind(), bkCustom);
        button.SetKind(bkOK);
        EXPECT_EQ(button.Kind(), bkOK) << "chosen again, it sets everything again";
        button.DestroyWindow();
    }
    DeleteObject(green);

    TBitBtn2 button;
    knopf(button, "", {10, 10, 110, 50});
    EXPECT_EQ(button.Style(), bsAutoDetect);
    // The style is separate from the kind: this button was never given one, and setting a style
    // leaves it custom.
    button.SetStyle(bsWin31);
    EXPECT_EQ(button.Style(), bsWin31);
    EXPECT_EQ(button.Kind(), bkCustom);
}

TEST_F(InkpaneOwnControls, KindsActWhenClickedInTheirDialog) {
    std::vector<DWORD> themen;
    // The viewer holds a reference to the local list, so it is replaced by an empty one at the end
    // of the test, before the list goes.
    HilfeAnzeigerSetzen([&](HWND, DWORD kontext) { themen.push_back(kontext); });
    // No kind in the tables has 99 as its result, so getting it back from DoModal shows that the
    // button left the dialog open.
    constexpr INT_PTR kOffen = 99;
    const auto klick = [](HWND dialog) {
        platform::testing::Click(::GetDlgItem(dialog, static_cast<int>(kArtKnopf)), {5, 5});
    };
    struct Fall {
        TBitBtnKind kind;
        INT_PTR ergebnis;
    };
    const Fall faelle[] = {
        {bkAll, 12},         // the kind's result
        {bkClose, IDCANCEL}, // closes the dialog
        {bkHelp, kOffen},    // shows the help and leaves the dialog open
        {bkCustom, kOffen},
    };
    for (const Fall& f : faelle) {
        ModalAnswers answers;
        // The click has to be scripted first, because DoModal does not return until the dialog has
        // ended.
        answers.Act(ModalKind::Dialog, klick, kOffen, kArtVorlage);
        ArtDialog dialog(f.kind);
        EXPECT_EQ(dialog.DoModal(), f.ergebnis) << f.kind;
        EXPECT_EQ(dialog.Gehoert, 1) << "the dialog hears the click too";
    }
    // Four dialogs ran, but one entry is expected: the topic set on the dialog, reported by the
    // help button alone.
    EXPECT_EQ(themen, std::vector<DWORD>{kHilfeEinstellungen});

    ModalAnswers answers;
    // The focus is in the edit, so Enter reaches the button through its default role and not as a
    // key pressed on it.
    answers.PressKeys(ModalKind::Dialog, {VK_RETURN}, kOffen, kArtVorlage);
    ArtDialog ok(bkOK);
    EXPECT_EQ(ok.DoModal(), 1) << "Enter in the edit presses the default button";
    HilfeAnzeigerSetzen({});
}

TEST_F(InkpaneOwnControls, ALongLabelShrinksToSevenPointsThenDropsWords) {
    HDC dc = GetDC(parent_.m_hWnd);
    const RECT client = {0, 0, 120, 30};
    // "Kurz" fits into 120 pixels at 12 points, so both text and size come back unchanged.
    const EingepassterText kurz = TextEinpassen(dc, "Kurz", MitPunktgroesse(arial_, 12), client, DT_LEFT);
    EXPECT_EQ(kurz.text, "Kurz");
    EXPECT_EQ(Punktgroesse(kurz.font), 12);
    const EingepassterText lang =
        TextEinpassen(dc, "Spende zur Unterstützung von Inkpane, vielen Dank und noch mehr Worte",
                      MitPunktgroesse(arial_, 12), client, DT_LEFT);
    // The size stops at 7 points. The text is still too wide there, so words are dropped from its
    // end and " ..." is added until it fits.
    EXPECT_EQ(Punktgroesse(lang.font), 7);
    EXPECT_TRUE(lang.text.starts_with("Spende zur")) << lang.text;
    EXPECT_TRUE(lang.text.ends_with(" ...")) << lang.text;
    EXPECT_LE(lang.size.cx, 120);
    // Without a blank there is no word to drop on its own, so nothing of the text survives in 20
    // pixels.
    const EingepassterText nichts = TextEinpassen(dc, "Unzerteilbarlangeswortohneleerzeichen",
                                                  MitPunktgroesse(arial_, 9), {0, 0, 20, 30}, DT_LEFT);
    EXPECT_EQ(nichts.text, "...") << "a text that never fits ends as the dots alone";
    ReleaseDC(parent_.m_hWnd, dc);
}

TEST_F(InkpaneOwnControls, ALabelBreaksAtTheBarAndCastsItsShadow) {
    TShadowLabel label;
    ASSERT_TRUE(label.Erzeugen(&parent_, 10, 10));
    ::MoveWindow(label.m_hWnd, 10, 10, 200, 80, TRUE);
    // Red text and green shadow let one paint be measured twice, once for each colour.
    label.SetFont(arial_, kRot);
    label.SetShadowColor(kGruen);
    label.SetShadow(0);
    label.SetCaption("Eins");
    const RECT eineZeile = Umriss(label.m_hWnd, Rotlich);
    label.SetCaption("Eins|Zwei");
    const RECT zweiZeilen = Umriss(label.m_hWnd, Rotlich);
    // The second line starts a full line height lower, and that is more than the height of the
    // letters, so two lines measure more than twice one.
    EXPECT_GT(zweiZeilen.bottom - zweiZeilen.top, 2 * (eineZeile.bottom - eineZeile.top));
    EXPECT_EQ(Umriss(label.m_hWnd, Gruenlich).right, 0) << "no shadow at 0";
    label.SetShadow(3);
    const RECT shadow = Umriss(label.m_hWnd, Gruenlich);
    const RECT text = Umriss(label.m_hWnd, Rotlich);
    // Both outlines come from the same text, so their right and bottom edges differ by exactly the
    // shadow's distance.
    EXPECT_EQ(shadow.right, text.right + 3);
    EXPECT_EQ(shadow.bottom, text.bottom + 3);
    label.DestroyWindow();
}

// The rows of the window that hold dark text, as runs of [first, last].
std::vector<std::pair<int, int>> TextZeilen(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    HDC dc = GetDC(window);
    std::vector<std::pair<int, int>> zeilen;
    bool vorher = false;
    // Eight pixels on each side are left out so that a frame does not count as text.
    for (int y = 8; y < client.bottom - 8; ++y) {
        bool tinte = false;
        // The scan of a row ends at its first dark pixel, since one is enough to mark the row.
        for (int x = 8; x < client.right - 8 && !tinte; ++x)
            tinte = Dunkel(GetPixel(dc, x, y));
        if (tinte && !vorher)
            zeilen.push_back({y, y});
        if (tinte)
            zeilen.back().second = y;
        // A run opens when a dark row follows a light one and grows while rows stay dark: ink in
        // rows 20 to 28 gives {20, 28}, both included.
        vorher = tinte;
    }
    ReleaseDC(window, dc);
    return zeilen;
}

TEST_F(InkpaneOwnControls, TheMessageWindowShowsItsLinesWithTheEmptyOneBetween) {
    TMeldForm meld;
    meld.Zeigen("Bitte warten.");
    const auto eine = TextZeilen(meld.m_hWnd);
    // The same window takes a second text without being destroyed. The doubled bar makes three
    // lines, the middle one empty.
    meld.Zeigen("Ausdruck wird vorbereitet.||Bitte warten.");
    const auto drei = TextZeilen(meld.m_hWnd);
    ASSERT_EQ(eine.size(), 1u);
    ASSERT_EQ(drei.size(), 2u) << "two lines of text";
    // The height of the ink, not of the line; the 1 is added because both rows of a run are
    // inclusive.
    const int zeilenHoehe = eine[0].second - eine[0].first + 1;
    // Without the empty line the gap between two rows of text would be smaller than the letters
    // are high.
    EXPECT_GT(drei[1].first - drei[0].second, zeilenHoehe) << "an empty line lies between them";
    RECT client;
    ::GetClientRect(meld.m_hWnd, &client);
    // The middle of the ink from the first text row to the last; letters do not fill their line
    // evenly, hence the tolerance of three pixels.
    const int mitte = (drei[0].first + drei[1].second) / 2;
    EXPECT_NEAR(mitte, client.bottom / 2, 3) << "centred vertically";
    meld.Verbergen();
    EXPECT_FALSE(::IsWindowVisible(meld.m_hWnd));
    meld.DestroyWindow();
}

} // namespace
} // namespace inkpane::testing
