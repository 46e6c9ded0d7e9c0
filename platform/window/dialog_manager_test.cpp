/*
 * Drives the dialog manager through its Windows-style API, with fake control classes in place of
 * real ones, and reads the outcome from focus, window styles and a few globals. Most tests build
 * one form as template bytes, create it modeless or modal, feed it keys and compare what
 * recordingProc noted. Those globals are shared, so the fixture clears them before each of its
 * tests, and a test sets its switches before it creates a dialog. Modal calls block, so their
 * answers are queued in ModalAnswers first. The last test ends a modal dialog from a second thread
 * while the loop sleeps.
 */
#include "platform/window/dialog_manager.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/poll_until.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Stand-ins for the controls, so these tests see the dialog manager alone: a button that answers
// WM_GETDLGCODE by its kind and keeps its check and style, and an edit that wants characters.
LRESULT CALLBACK fakeButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read anew for each message, because BM_SETSTYLE rewrites the style and the kind must follow
    // it.
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD kind = style & BS_TYPEMASK;
    switch (message) {
    case WM_GETDLGCODE:
        // The two push button codes tell the default button from an ordinary one, so this answer
        // changes as soon as BM_SETSTYLE swaps the kind.
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (kind == BS_AUTORADIOBUTTON)
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        return DLGC_BUTTON;
    case BM_SETSTYLE:
        // Just the low word is replaced. WS_VISIBLE, WS_TABSTOP and WS_GROUP live in the high word
        // and must survive, or a restyled button would drop out of the tab order.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFF)));
        return 0;
    case BM_GETCHECK:
        // The check is held as a window property whose handle value is the number itself, so a
        // button that was never checked has no property and reads as 0.
        return reinterpret_cast<LRESULT>(GetProp(hwnd, "check"));
    case BM_SETCHECK:
        SetProp(hwnd, "check", reinterpret_cast<HANDLE>(wParam));
        return 0;
    case BM_CLICK:
        // A click can set the check but not clear it: a second click on a check box leaves it at
        // 1, and the neighbours of a radio button are not touched here.
        if (kind == BS_AUTORADIOBUTTON || kind == BS_AUTOCHECKBOX)
            SetProp(hwnd, "check", reinterpret_cast<HANDLE>(1));
        // Sent rather than posted, so recordingProc has noted the id by the time BM_CLICK returns.
        // The id sits in the low word and BN_CLICKED in the high word.
        SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                    reinterpret_cast<LPARAM>(hwnd));
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK fakeEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // DLGC_WANTARROWS keeps the arrow keys in the edit instead of moving the focus, and
    // DLGC_HASSETSEL announces that the text can be selected with EM_SETSEL.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Leaves a mark that a test can look up later, since the fake has no selection of its own to
    // inspect.
    if (message == EM_SETSEL)
        SetProp(hwnd, "selected", reinterpret_cast<HANDLE>(1));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK fakeLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Marks the control as one that does not take the focus, so that its mnemonic has to go to the
    // control after it.
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Command ids in order of arrival. Tests compare the whole list where an extra command would also
// be an error.
std::vector<int> g_commands;
// One pair for each WM_INITDIALOG: the control offered the focus, and the creation parameter. An
// empty list shows that no dialog using recordingProc was created.
std::vector<std::pair<WPARAM, LPARAM>> g_inits;
// What recordingProc answers to WM_INITDIALOG: TRUE asks the dialog manager to set the focus,
// FALSE keeps the focus as the procedure left it.
INT_PTR g_initResult = TRUE;
// This and the next are control ids to focus or hide during WM_INITDIALOG; 0 leaves the step out.
int g_focusInInit = 0;
int g_hideInInit = 0;
bool g_endOnOkCancel = false; // modal tests end the dialog; modeless ones keep it for more keys

INT_PTR CALLBACK recordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_inits.push_back({wParam, lParam});
        if (g_focusInInit)
            SetFocus(GetDlgItem(dialog, g_focusInInit));
        if (g_hideInInit)
            ShowWindow(GetDlgItem(dialog, g_hideInInit), SW_HIDE);
        return g_initResult;
    }
    if (message == WM_COMMAND) {
        g_commands.push_back(LOWORD(wParam));
        // 100 and 200 differ from IDOK and IDCANCEL on purpose of telling results apart: a modal
        // call that returns plain IDCANCEL was ended without this branch.
        if (g_endOnOkCancel && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 100 : 200);
        return TRUE;
    }
    return FALSE;
}

// kHidden, kNoStop and kDisabled each miss just one condition for a tab stop, so a failure points
// at the condition that was ignored.
constexpr int kEdit1 = 101, kEdit2 = 102, kHidden = 103, kNoStop = 104, kDisabled = 105, kRadio1 = 110,
              kRadio2 = 111, kRadio3 = 112, kLabel = 120, kEdit3 = 121, kApply = 130;

// A form: two edits, controls the Tab key must skip, a group of three radio buttons, a label with a
// mnemonic before an edit, and push buttons OK (default), Cancel and "&Apply".
DialogTemplate formTemplate() {
    DialogTemplate t;
    t.caption = "表单";
    // WS_VISIBLE is left out here. createForm adds it, while the test of registered templates
    // relies on a modeless dialog staying hidden without it.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 200;
    t.cy = 120;
    // This face at 9 points has base units of 6 x 12, so the form's 200 x 120 units become 300 x
    // 180 pixels.
    t.face = "宋体";
    t.pointSize = 9;
    constexpr DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // The order of the items is the tab order. A group runs from one WS_GROUP to the next, so the
    // radio buttons end where the label begins; without WS_GROUP on the label, the arrow keys
    // would not wrap from the third button to the first. Of the three radio buttons just the first
    // is a tab stop.
    t.items = {
        {kEdit1, "FakeEdit", "one", tab, 5, 5, 60, 12},
        {kEdit2, "FakeEdit", "two", tab, 5, 20, 60, 12},
        {kHidden, "FakeEdit", "", WS_TABSTOP, 5, 35, 60, 12},
        {kNoStop, "FakeEdit", "", WS_VISIBLE, 5, 50, 60, 12},
        {kDisabled, "FakeEdit", "", tab | WS_DISABLED, 5, 65, 60, 12},
        {kRadio1, "FakeButton", "甲", tab | WS_GROUP | BS_AUTORADIOBUTTON, 80, 5, 40, 10},
        {kRadio2, "FakeButton", "乙", WS_VISIBLE | BS_AUTORADIOBUTTON, 80, 17, 40, 10},
        {kRadio3, "FakeButton", "丙", WS_VISIBLE | BS_AUTORADIOBUTTON, 80, 29, 40, 10},
        {kLabel, "FakeLabel", "名称(&N):", WS_VISIBLE | WS_GROUP, 80, 45, 30, 10},
        {kEdit3, "FakeEdit", "", tab, 115, 45, 60, 12},
        {IDOK, "FakeButton", "确定", tab | WS_GROUP | BS_DEFPUSHBUTTON, 20, 100, 40, 14},
        {IDCANCEL, "FakeButton", "取消", tab | BS_PUSHBUTTON, 70, 100, 40, 14},
        {kApply, "FakeButton", "&Apply", tab | BS_PUSHBUTTON, 120, 100, 40, 14},
    };
    return t;
}

// Gives each test the fake window classes and a fresh set of the recording globals, which would
// otherwise carry commands and switches over from the test before.
class DialogManagerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterLoggingClass("FakeButton", 0, fakeButtonProc);
        RegisterLoggingClass("FakeEdit", 0, fakeEditProc);
        RegisterLoggingClass("FakeLabel", 0, fakeLabelProc);
        g_commands.clear();
        g_inits.clear();
        g_initResult = TRUE;
        g_focusInInit = 0;
        g_hideInInit = 0;
        g_endOnOkCancel = false;
    }

    // Creates the form modeless and visible. The template bytes are local and die on return, so
    // creation must have finished with them by then. 77 is the creation parameter that the
    // WM_INITDIALOG test looks for.
    HWND createForm(HWND parent = nullptr) {
        DialogTemplate t = formTemplate();
        t.style |= WS_VISIBLE;
        std::vector<BYTE> bytes = BuildDialogTemplate(t);
        return CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), parent,
                                         recordingProc, 77);
    }

    // A key as a user presses it, through the dialog manager as a modeless dialog's loop does.
    static void press(HWND dialog, UINT vk, bool shift = false, bool alt = false) {
        // Modifiers go down before the key and come up after it, in reverse order, so the key's
        // own down and up both fall inside them.
        if (shift)
            InjectKey(VK_SHIFT, true);
        if (alt)
            InjectKey(VK_MENU, true);
        InjectKey(vk, true);
        InjectKey(vk, false);
        if (alt)
            InjectKey(VK_MENU, false);
        if (shift)
            InjectKey(VK_SHIFT, false);
        MSG msg;
        // Runs until the queue is empty, so the effects of the key can be checked right after
        // press returns. A message that IsDialogMessage took must not be dispatched as well, or
        // the key would act twice.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
    }

    static int focusId() { return GetDlgCtrlID(GetFocus()); }
    // Works because fakeButtonProc stores what BM_SETSTYLE brings in the window style, where the
    // kind can be read back at any time.
    static bool looksDefault(HWND dialog, int id) {
        return (GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }
};

// A round trip: the bytes made from a table must parse back to the same table. It needs no window,
// so it does without the fixture.
TEST(DialogTemplate, BuiltBytesReadBackWithTextsFontAndClasses) {
    DialogTemplate t = formTemplate();
    t.className = "MyDialogClass";
    // Covers the special encodings: an id of -1 is stored as 0xFFFF in 16 bits and must come back
    // as -1, "STATIC" travels as an atom, and "#32513" as an ordinal rather than as text.
    t.items.push_back({-1, "STATIC", "#32513", WS_VISIBLE | 0x3, 1, 2, 3, 4, WS_EX_CLIENTEDGE});
    std::vector<BYTE> bytes = BuildDialogTemplate(t);

    // Header, then each item on a 4-byte boundary with the standard atom for the standard classes.
    DLGTEMPLATE header;
    // Copied out of the byte buffer, so the fields are read from a proper object and not through a
    // cast pointer.
    std::memcpy(&header, bytes.data(), sizeof header);
    // The table itself does not ask for DS_SETFONT; the builder adds it because a face is given.
    EXPECT_EQ(header.style, t.style | DS_SETFONT);
    EXPECT_EQ(header.cdit, t.items.size());

    DialogTemplate back;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), &back));
    EXPECT_GBK_EQ(back.caption, "表单");
    EXPECT_EQ(back.face, "宋体");
    EXPECT_EQ(back.pointSize, 9);
    EXPECT_EQ(back.className, "MyDialogClass");
    EXPECT_EQ(back.style, t.style | DS_SETFONT);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(back.items.size(), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.items[i].id, t.items[i].id);
        EXPECT_EQ(back.items[i].className, t.items[i].className);
        EXPECT_EQ(back.items[i].text, t.items[i].text);
        EXPECT_EQ(back.items[i].style, t.items[i].style);
        EXPECT_EQ(back.items[i].exStyle, t.items[i].exStyle);
        EXPECT_EQ(back.items[i].cx, t.items[i].cx);
    }
}

// An empty face means the system cell of 8 x 16, and the lower-case name shows that faces are
// matched without regard to case.
TEST(DialogTemplate, BaseUnitsArePinnedPerFaceAndSize) {
    struct Case {
        const char* face;
        int points;
        LONG cx, cy;
    } cases[] = {{"", 0, 8, 16}, {"MS Shell Dlg", 8, 6, 13}, {"宋体", 9, 6, 12}, {"ms sans serif", 8, 6, 13}};
    for (const Case& c : cases) {
        SIZE units = DialogBaseUnits(c.face, c.points);
        EXPECT_EQ(units.cx, c.cx) << c.face;
        EXPECT_EQ(units.cy, c.cy) << c.face;
    }
    // The width is in the low word and the height in the high word, so 8 and 16 pack to
    // 0x00100008.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
}

// A template written byte by byte the way code builds one at run time: no font, classes by atom,
// UTF-16 texts, items on 4-byte boundaries.
TEST_F(DialogManagerTest, HandWrittenTemplateCreatesItsControlsInSystemUnits) {
    std::vector<BYTE> bytes;
    auto put = [&](const void* p, size_t n) {
        bytes.insert(bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    };
    auto word = [&](WORD w) { put(&w, 2); };
    // Two items in a client area of 100 x 50 units. DS_SETFONT is absent, so the first item
    // follows the title without any font fields between.
    DLGTEMPLATE header{WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 2, 0, 0, 100, 50};
    put(&header, sizeof header);
    // These two zero words stand for no menu and the default dialog class; the title comes next.
    word(0);
    word(0);
    for (char16_t c : std::u16string(u"提示"))
        word(c);
    word(0);
    struct {
        WORD id;
        WORD atom;
        short x, y, cx, cy;
        const char16_t* text;
    } items[] = {{1001, 0x82, 10, 20, 40, 16, u"消息"}, {1, 0x80, 30, 30, 20, 8, u"OK"}};
    for (auto& item : items) {
        // The header takes 18 bytes, the two zero words 4 and the title 6, which makes 28, so the
        // first item needs no padding. That item takes 30 bytes and ends at 58, so two zero bytes
        // move the second one to 60.
        while (bytes.size() % 4)
            bytes.push_back(0);
        DLGITEMTEMPLATE ih{WS_CHILD | WS_VISIBLE, 0, item.x, item.y, item.cx, item.cy, item.id};
        put(&ih, sizeof ih);
        // 0xFFFF in place of a first character says that the class follows as a number.
        word(0xFFFF);
        word(item.atom);
        for (const char16_t* p = item.text; *p; ++p)
            word(*p);
        // The first zero ends the text, the second is the size of the creation data, which is
        // none.
        word(0);
        word(0);
    }

    HWND dialog = CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr,
                                            recordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    char text[64];
    GetWindowText(dialog, text, sizeof text);
    EXPECT_GBK_EQ(text, "提示");
    HWND label = GetDlgItem(dialog, 1001);
    ASSERT_NE(label, nullptr);
    GetClassName(label, text, sizeof text);
    EXPECT_STREQ(text, "STATIC");
    GetWindowText(label, text, sizeof text);
    EXPECT_GBK_EQ(text, "消息");
    // System base units 8 x 16: x*2, y*2 pixels.
    RECT r;
    GetWindowRect(label, &r);
    // GetWindowRect answers in screen coordinates, while the template places items relative to the
    // dialog's client area, so both corners are mapped before comparing.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ(r.bottom - r.top, 32);
    RECT client;
    // The template's size is that of the client area: 100 * 8 / 4 = 200 and 50 * 16 / 8 = 100
    // pixels. Caption and frame come on top of it.
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    // Horizontal values scale by 8 / 4 and vertical ones by 16 / 8, so each number here doubles.
    RECT mapped{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.left, 8);
    EXPECT_EQ(mapped.top, 16);
    EXPECT_EQ(mapped.right, 16);
    EXPECT_EQ(mapped.bottom, 32);
    DestroyWindow(dialog);
}

// Without a font the system units are 8 x 16, so the template's (10, 5, 50 x 20) is (20, 10, 100 x 40)
// pixels; a plain pop-up has no frame around its client area.
TEST_F(DialogManagerTest, TheTemplatesStylesPlaceTheDialogAndDecideWhetherAFailedItemSpoilsIt) {
    // A frameless pop-up, so its client origin is its window position, (100, 80), and the expected
    // places below can be worked out from that.
    HWND parent = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 80, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    auto table = [](DWORD style) {
        DialogTemplate t;
        t.style = WS_POPUP | style;
        t.x = 10;
        t.y = 5;
        t.cx = 50;
        t.cy = 20;
        t.items = {{kEdit1, "FakeEdit", "", WS_VISIBLE, 0, 0, 20, 10}};
        return t;
    };
    // Left, top, width and height in screen pixels, as one list so that a failed comparison prints
    // all four.
    auto placed = [](HWND dialog) {
        RECT r{};
        GetWindowRect(dialog, &r);
        return std::vector<LONG>{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    // Beside the parent: 100 + 20 = 120 and 80 + 10 = 90. Centred: 100 + (400 - 100) / 2 = 250 and
    // 80 + (300 - 40) / 2 = 210, where the template's own position no longer counts.
    struct Case {
        const char* name;
        DWORD style;
        std::vector<LONG> rect;
    } cases[] = {
        {"beside the parent's client origin", 0, {120, 90, 100, 40}},
        {"at the screen position", DS_ABSALIGN, {20, 10, 100, 40}},
        {"centred over the parent", DS_CENTER, {250, 210, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = CreateDialogFromTable(table(c.style), parent, recordingProc, 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(placed(dialog), c.rect);
        DestroyWindow(dialog);
    }

    HWND framed = CreateDialogFromTable(table(DS_MODALFRAME), parent, recordingProc, 0);
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(GetWindowLong(framed, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    DestroyWindow(framed);

    // A dialog made to sit inside another window loses its caption and becomes a child of it.
    HWND embedded =
        CreateDialogFromTable(table(DS_CONTROL | WS_CAPTION | WS_SYSMENU), parent, recordingProc, 0);
    ASSERT_NE(embedded, nullptr);
    const LONG style = GetWindowLong(embedded, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_TRUE(GetWindowLong(embedded, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_EQ(GetParent(embedded), parent);
    RECT inParent{};
    GetWindowRect(embedded, &inParent);
    // As a child the dialog is placed in the parent's client coordinates, so the template's (10,
    // 5) must read back as (20, 10) once mapped.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inParent), 2);
    EXPECT_EQ(inParent.left, 20);
    EXPECT_EQ(inParent.top, 10);
    DestroyWindow(embedded);

    DialogTemplate broken = table(0);
    // The item that cannot be created goes first, so the tolerant case also proves that creation
    // carries on past a failure and still makes the item behind it.
    broken.items.insert(broken.items.begin(), {kEdit2, "NoSuchClass", "", WS_VISIBLE, 0, 0, 20, 10});
    EXPECT_EQ(CreateDialogFromTable(broken, parent, recordingProc, 0), nullptr);
    broken.style |= DS_NOFAILCREATE;
    HWND tolerant = CreateDialogFromTable(broken, parent, recordingProc, 0);
    ASSERT_NE(tolerant, nullptr);
    EXPECT_EQ(GetDlgItem(tolerant, kEdit2), nullptr);
    EXPECT_NE(GetDlgItem(tolerant, kEdit1), nullptr);
    DestroyWindow(tolerant);
    DestroyWindow(parent);
}

TEST_F(DialogManagerTest, InitDialogNamesTheFirstTabStopAndFocusesItWhenAskedTo) {
    HWND dialog = createForm();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(g_inits.size(), 1u);
    // The control offered in wParam is the first tab stop of the template, and the TRUE answer of
    // recordingProc then lets it have the focus.
    EXPECT_EQ(reinterpret_cast<HWND>(g_inits[0].first), GetDlgItem(dialog, kEdit1));
    EXPECT_EQ(g_inits[0].second, 77);
    EXPECT_EQ(focusId(), kEdit1);
    EXPECT_TRUE(GetProp(GetDlgItem(dialog, kEdit1), "selected")); // an edit's text is selected
    // The low word carries the id and the high word the flag that says there is a default button
    // at all.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_NE(SendMessage(dialog, WM_GETFONT, 0, 0), 0);
    // 4 x 8 dialog units are one base cell by definition, so this rectangle reads back the cell
    // itself.
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.right, 6); // 9-point 宋体
    EXPECT_EQ(units.bottom, 12);
    DestroyWindow(dialog);

    // A procedure that sets the focus itself and returns FALSE keeps its choice when the dialog shows.
    g_initResult = FALSE;
    g_focusInInit = kEdit2;
    dialog = createForm();
    EXPECT_EQ(focusId(), kEdit2);
    DestroyWindow(dialog);

    // A procedure that hides the named control and asks for the default focus: the next usable
    // tab stop takes it, so keys never reach a control the user cannot see.
    g_initResult = TRUE;
    g_focusInInit = 0;
    g_hideInInit = kEdit1;
    // kEdit1 was named in WM_INITDIALOG before the handler hid it, so the choice has to be checked
    // again after the handler returns.
    dialog = createForm();
    EXPECT_EQ(focusId(), kEdit2);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, TabAndShiftTabSkipHiddenDisabledAndNonStopsAndWrap) {
    HWND dialog = createForm();
    std::vector<int> forward;
    // The form has seven usable tab stops and the focus starts on kEdit1, so the seventh press
    // must wrap back to it.
    for (int i = 0; i < 7; ++i) {
        press(dialog, VK_TAB);
        forward.push_back(focusId());
    }
    EXPECT_EQ(forward, (std::vector<int>{kEdit2, kRadio1, kEdit3, IDOK, IDCANCEL, kApply, kEdit1}));
    press(dialog, VK_TAB, true);
    EXPECT_EQ(focusId(), kApply);
    // With no starting control, searching backwards gives the last tab stop.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, kApply));
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, ArrowsMoveWithinTheGroupAndCheckRadioButtons) {
    HWND dialog = createForm();
    // The group holds three buttons, so three presses of Down go 1, 2, 3 and back to 1, and Up
    // from there goes to 3.
    SetDialogFocus(dialog, GetDlgItem(dialog, kRadio1));
    press(dialog, VK_DOWN);
    EXPECT_EQ(focusId(), kRadio2);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u);
    press(dialog, VK_DOWN);
    press(dialog, VK_DOWN); // the group wraps before the label that starts the next one
    EXPECT_EQ(focusId(), kRadio1);
    press(dialog, VK_UP);
    EXPECT_EQ(focusId(), kRadio3);
    // An edit keeps its arrows.
    SetDialogFocus(dialog, GetDlgItem(dialog, kEdit1));
    press(dialog, VK_DOWN);
    EXPECT_EQ(focusId(), kEdit1);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, DefaultButtonLookFollowsTheFocusAndEnterPressesIt) {
    HWND dialog = createForm();
    EXPECT_TRUE(looksDefault(dialog, IDOK));
    press(dialog, VK_RETURN); // from an edit: the default button
    // The whole list is compared, so a second command from the same key press would fail here.
    EXPECT_EQ(g_commands, std::vector<int>{IDOK});

    SetDialogFocus(dialog, GetDlgItem(dialog, kApply));
    EXPECT_TRUE(looksDefault(dialog, kApply));
    EXPECT_FALSE(looksDefault(dialog, IDOK));
    press(dialog, VK_RETURN); // a focused push button presses itself
    EXPECT_EQ(g_commands.back(), kApply);

    // Leaving a push button for an edit hands the default look back to the button that owns it.
    SetDialogFocus(dialog, GetDlgItem(dialog, kEdit2));
    EXPECT_TRUE(looksDefault(dialog, IDOK));
    EXPECT_FALSE(looksDefault(dialog, kApply));

    // The focus is in an edit here, so the new default must show at once and the old one must lose
    // the look.
    SendMessage(dialog, DM_SETDEFID, kApply, 0);
    EXPECT_TRUE(looksDefault(dialog, kApply));
    EXPECT_FALSE(looksDefault(dialog, IDOK));
    press(dialog, VK_RETURN);
    EXPECT_EQ(g_commands.back(), kApply);

    EnableWindow(GetDlgItem(dialog, kApply), FALSE); // a disabled default does nothing
    // Counting shows that nothing at all was sent; the last command alone could not, as it is
    // kApply already.
    size_t before = g_commands.size();
    press(dialog, VK_RETURN);
    EXPECT_EQ(g_commands.size(), before);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, EscapeAndTheCloseBoxCancelAndMnemonicsActivate) {
    HWND dialog = createForm();
    // g_endOnOkCancel is off, so the form outlives its cancel commands and can take the next keys.
    press(dialog, VK_ESCAPE);
    EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
    SendMessage(dialog, WM_CLOSE, 0, 0);
    // The command for the close box may still be waiting in the queue when SendMessage returns, so
    // the queue is run dry before counting.
    RunUntilIdle();
    EXPECT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(g_commands.back(), IDCANCEL);

    press(dialog, 'A', false, true); // Alt+A: the "&Apply" button, even from an edit
    EXPECT_EQ(g_commands.back(), kApply);
    press(dialog, 'N', false, true); // a label's mnemonic moves on to the control after it
    EXPECT_EQ(focusId(), kEdit3);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, ItemHelpersReadAndWriteTheControls) {
    HWND dialog = createForm();
    // Written as signed, so the text becomes "-42" and not a large unsigned number.
    EXPECT_TRUE(SetDlgItemInt(dialog, kEdit1, static_cast<UINT>(-42), TRUE));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kEdit1, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    // Read as unsigned, a minus sign is no number. The result is 0, which could also be a real
    // value, so just the flag tells the failure.
    EXPECT_EQ(GetDlgItemInt(dialog, kEdit1, &ok, FALSE), 0u);
    EXPECT_FALSE(ok);
    // One stray character after the digits makes the whole text fail; the 12 is not returned.
    SetDlgItemText(dialog, kEdit1, " 12x");
    EXPECT_EQ(GetDlgItemInt(dialog, kEdit1, &ok, TRUE), 0u);
    EXPECT_FALSE(ok);
    char text[8];
    // The size of 3 includes the terminator, so "two" is cut to two characters and 2 is returned.
    EXPECT_EQ(GetDlgItemText(dialog, kEdit2, text, 3), 2u);
    EXPECT_STREQ(text, "tw");

    // Clears the whole range from kRadio1 to kRadio3 apart from the one named last, which gets the
    // check.
    CheckRadioButton(dialog, kRadio1, kRadio3, kRadio2);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u);
    CheckDlgButton(dialog, kRadio3, 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, kRadio3, BM_GETCHECK, 0, 0), 1);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, ModalDialogAnsweredWithoutShowingOrByKeys) {
    g_endOnOkCancel = true;
    HWND owner = CreateTestWindow();
    std::vector<BYTE> bytes = BuildDialogTemplate(formTemplate());
    auto run = [&] {
        return DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), owner,
                                      recordingProc, 0);
    };
    // Each modal call below uses up one queued answer, in order, so the answers and the calls must
    // stay paired.
    ModalAnswers answers;
    answers.Return(ModalKind::Dialog, 55);
    EXPECT_EQ(run(), 55);
    EXPECT_TRUE(g_inits.empty()); // never created

    bool ownerDisabled = false;
    answers.Act(ModalKind::Dialog, [&](HWND dialog) {
        ownerDisabled = !IsWindowEnabled(owner);
        EXPECT_TRUE(IsWindowVisible(dialog));
        // Tab moves from the first edit to the second, so Enter is pressed in an edit and reaches
        // the default button OK.
        QueueKey(VK_TAB);
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(run(), 100); // Enter -> IDOK -> EndDialog(100)
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(g_commands, std::vector<int>{IDOK});

    answers.PressKeys(ModalKind::Dialog, {VK_ESCAPE});
    EXPECT_EQ(run(), 200);
    // A dialog the act leaves open ends with the answer's result.
    answers.Act(
        ModalKind::Dialog, [](HWND) {}, 7);
    EXPECT_EQ(run(), 7);
    // The calls so far all found an answer, which makes the single unanswered one below clearly
    // the last call.
    EXPECT_TRUE(answers.Unanswered().empty());
    // Nothing queued: cancelled, and noted.
    EXPECT_EQ(run(), IDCANCEL);
    ASSERT_EQ(answers.Unanswered().size(), 1u);
    EXPECT_GBK_EQ(answers.Unanswered()[0].caption, "表单");
    DestroyWindow(owner);
}

// A modal dialog over a form, ended from the keyboard, gives the keyboard back to the form's
// control that had it (disabling the form took it away before the form could note where it was).
TEST_F(DialogManagerTest, AModalDialogOverAFormGivesTheKeyboardBackToTheControlThatHadIt) {
    g_endOnOkCancel = true;
    HWND form = createForm();
    SetActiveWindow(form);
    // Two edits and a push button, so the return of the focus is not tied to one kind of control
    // or to the first tab stop.
    for (int id : {kEdit2, kEdit3, IDCANCEL}) {
        SCOPED_TRACE(id);
        SetFocus(GetDlgItem(form, id));
        ModalAnswers answers;
        // The modal dialog has controls with the same ids as the form below it. Enter goes to its
        // own first edit and so to its OK, which gives 100.
        answers.PressKeys(ModalKind::Dialog, {VK_RETURN});
        std::vector<BYTE> bytes = BuildDialogTemplate(formTemplate());
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), form,
                                         recordingProc, 0),
                  100);
        EXPECT_EQ(GetActiveWindow(), form);
        EXPECT_EQ(focusId(), id);
    }
    DestroyWindow(form);
}

// An act that goes on after its OK ended the dialog (as a walk of the program does, one step after
// another) learns that the dialog has ended though its window is still there.
TEST_F(DialogManagerTest, AnActThatRunsOnLearnsThatItsDialogHasEnded) {
    g_endOnOkCancel = true;
    HWND owner = CreateTestWindow();
    std::vector<BYTE> bytes = BuildDialogTemplate(formTemplate());
    ModalAnswers answers;
    // Each flag starts with the opposite of the value expected, so an act that never ran would
    // fail the checks.
    bool endedBefore = true, endedAfter = false, stillThere = false;
    answers.Act(ModalKind::Dialog, [&](HWND dialog) {
        endedBefore = platform::ModalDialogEnded(dialog);
        // Runs recordingProc at once, and with it EndDialog, while the act is still on the stack;
        // the next two lines then look at the dialog between its end and its destruction.
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        endedAfter = platform::ModalDialogEnded(dialog);
        stillThere = IsWindow(dialog) && IsWindowVisible(dialog);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), owner,
                                     recordingProc, 0),
              100);
    EXPECT_FALSE(endedBefore);
    EXPECT_TRUE(endedAfter);
    EXPECT_TRUE(stillThere);
    HWND modeless = CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), owner,
                                              recordingProc, 0);
    EXPECT_FALSE(platform::ModalDialogEnded(modeless)) << "a dialog that runs no modal loop has none to end";
    DestroyWindow(modeless);
    DestroyWindow(owner);
}

TEST_F(DialogManagerTest, RegisteredTemplatesAreFoundById) {
    DialogTemplate t = formTemplate();
    t.id = 4711;
    // The table can be found by its id just as long as this object lives, so it must outlast the
    // calls below.
    DialogResource registered(t);
    g_endOnOkCancel = true;
    ASSERT_NE(FindDialogTemplate(4711), nullptr);
    // A neighbouring id shows that the lookup does not simply return whatever table is registered.
    EXPECT_EQ(FindDialogTemplate(4712), nullptr);
    ModalAnswers answers;
    answers.PressKeys(ModalKind::Dialog, {VK_RETURN}, IDCANCEL, 4711);
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(4711), nullptr, recordingProc, 0), 100);
    EXPECT_EQ(answers.Requests().at(0).templateId, 4711u);
    HWND modeless = CreateDialogParam(nullptr, MAKEINTRESOURCE(4711), nullptr, recordingProc, 0);
    ASSERT_NE(modeless, nullptr);
    EXPECT_FALSE(IsWindowVisible(modeless)); // the table's style has no WS_VISIBLE
    // No template has this id, so the call fails with -1 instead of a dialog result.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(4712), nullptr, recordingProc, 0), -1);
    DestroyWindow(modeless);
}

// True once the thread sleeps in the kernel, as a loop waiting for input does.
bool Sleeping(pid_t task) {
    // The line reads: number, name in brackets, state. The name may itself hold spaces and
    // brackets, as in "42 (a) b) S", so the search is for the last bracket.
    std::ifstream stat("/proc/self/task/" + std::to_string(task) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');
    // S is the state of a thread in an interruptible sleep. A line that could not be read is
    // empty, has no bracket and counts as not sleeping.
    return end != std::string::npos && line.compare(end, 3, ") S") == 0;
}

// A worker that ends the dialog it is given once the loop waits for input, and makes sure a loop that
// sleeps through the end still returns (with the failure noted) rather than wait forever.
struct EndingWorker {
    // Both ids are taken where the object is constructed, so it must be made on the thread that
    // will run the modal loop. One serves to post messages to that thread, the other to find it
    // under /proc.
    DWORD loopThread = GetCurrentThreadId();
    pid_t loopTask = gettid();
    // The test's thread sets this one and the worker sets the next, each while the other thread
    // may read, so both are atomic.
    std::atomic<bool> returned{false};
    std::atomic<bool> rescued{false};
    // Started in WM_INITDIALOG and joined by the test. Destroying a thread that was not joined
    // would end the process.
    std::thread thread;
};

INT_PTR CALLBACK endedByWorkerProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* worker = reinterpret_cast<EndingWorker*>(lParam);
    // The two pointers are copied into the thread because the locals of this procedure are gone
    // when it runs. The worker object itself lives in the test, which joins the thread before
    // leaving.
    worker->thread = std::thread([dialog, worker] {
        // Ending the dialog earlier would prove nothing, as a loop that is still busy would notice
        // the end by itself. The first half of the condition stops the wait if the loop is already
        // gone.
        PollUntil([worker] { return worker->returned || Sleeping(worker->loopTask); });
        EndDialog(dialog, 300);
        PollUntil([worker] { return worker->returned.load(); });
        // The poll can give up before the flag is set; a loop that has still not returned by then
        // is taken to have slept through the end.
        if (!worker->returned) {
            worker->rescued = true;
            // WM_NULL asks for nothing; its arrival wakes the loop, which can then see that the
            // dialog has ended.
            PostThreadMessage(worker->loopThread, WM_NULL, 0, 0);
        }
    });
    return TRUE;
}

TEST_F(DialogManagerTest, AnotherThreadEndsAModalDialogThatWaitsForInput) {
    std::vector<BYTE> bytes = BuildDialogTemplate(formTemplate());
    EndingWorker worker;
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr,
                                     endedByWorkerProc, reinterpret_cast<LPARAM>(&worker)),
              300);
    // Must come before the join, or the worker would wait out its poll and then report a rescue
    // that was not needed.
    worker.returned = true;
    worker.thread.join();
    EXPECT_FALSE(worker.rescued) << "the modal loop slept through the end of its dialog";
}

} // namespace
