/*
 * Drives the tool bar against a scripted edit engine and checks what reaches that engine, the
 * boxes, the palette and the message boxes. The fixture creates the bar on a test dialog, attaches
 * it to the editor and forwards the editor's reports to it, so a change in the engine comes back
 * to the buttons as it does in use. Time is moved by a test clock, and menus, dialogs and message
 * boxes are answered by a ModalAnswers object, which also records each request. The last test runs
 * a whole article through load, clean-up and reading back on the same fixture.
 */
#include <gtest/gtest.h>

#include "common/controls/fo_popup_color_palette_wnd.h"
#include "common/controls/hyper_paragraph_prop.h"
#include "lmr/info/editor/editor_test_support.h"
#include "lmr/info/editor/hyper_hr_properties.h"
#include "lmr/info/editor/hyper_tool_bar.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_test_support.h"

#include <algorithm>
#include <vector>

namespace {
using editor_testing::EditorFixture;

class HyperToolBarTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(
            bar.CreateEx(&dialog, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE800));
        ASSERT_TRUE(bar.AttachEditor(CHyperToolBar::kButtonResource, editor, &placeholder, nullptr));
        // Set only once the bar is attached, because OnEditorNotify works on the attached editor.
        // The lambda holds this fixture, so TearDown clears it before the bar's window goes.
        dialog.forward = [this](UINT code) { bar.OnEditorNotify(code); };
        // Pending work runs here, so each test starts from a settled document and its own
        // expectations don't pick up start-up work.
        Tick();
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        dialog.forward = nullptr;
        bar.DestroyWindow();
        EditorFixture::TearDown();
    }
    bool Enabled(UINT id) { return bar.GetToolBarCtrl().IsButtonEnabled(static_cast<int>(id)) != FALSE; }
    bool Called(const std::string& call) {
        const auto& calls = Engine()->Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Puts the text into the size box and sends the edit notification by hand, packed as a combo
    // box does it: the box's id in the low word, the code in the high word and the box's handle in
    // lParam.
    void TypeSize(const char* text) {
        bar.GetFontSizeBox().SetWindowText(text);
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(CHyperToolBar::kFontSizeBox, CBN_EDITCHANGE),
                        reinterpret_cast<LPARAM>(bar.GetFontSizeBox().m_hWnd));
    }
    // Counts the runs of command 19 with the value 7, matched as a whole string, so a run with
    // another value would not be counted.
    size_t FontSizeRuns() {
        const auto& calls = Engine()->Calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), std::string("Exec 19 7 prompt")));
    }

    CHyperToolBar bar;
};

TEST_F(HyperToolBarTest, TheBarHoldsItsItemsAndOffersOnlyItsEightFaces) {
    // The ids from 33372 to 33402 are only 31 values, so at least six of the 37 rows are something
    // other than a further id from that range.
    ASSERT_EQ(bar.GetItems().size(), 37u);
    EXPECT_EQ(bar.GetItems()[0].nID, 33372u);
    EXPECT_EQ(bar.GetItems()[0].nImageOrWidth, 150);
    EXPECT_EQ(bar.GetItems()[36].nID, 33402u);
    EXPECT_EQ(bar.GetItems()[36].nImageOrWidth, 30);
    EXPECT_EQ(bar.GetFontNameBox().GetCount(), 8);
    // A search from -1 covers the whole list, and a negative result means the face is absent.
    for (const char* absent : {"Courier New", "Tahoma", "Verdana"})
        EXPECT_LT(bar.GetFontNameBox().FindStringExact(-1, absent), 0) << absent;
    CString face;
    bar.GetFontNameBox().GetWindowText(face);
    EXPECT_STREQ(face, "宋体");
    CString size;
    bar.GetFontSizeBox().GetWindowText(size);
    EXPECT_STREQ(size, "16");
    EXPECT_EQ(bar.GetFontSizeBox().GetCount(), 26);
}

TEST_F(HyperToolBarTest, ButtonsFollowTheModeAndSomeAreNeverEnabled) {
    // These four are checked both before a mode change and after the return to design, since the
    // return enables the other buttons again and could take these along.
    const UINT never[] = {33374u, 33386u, 33394u, 33395u};
    for (UINT id : never)
        EXPECT_FALSE(Enabled(id)) << id << " before any change of mode";
    EXPECT_TRUE(Enabled(33375));
    EXPECT_TRUE(Enabled(33402));
    EXPECT_TRUE(bar.GetFontNameBox().IsWindowEnabled());
    // With the second argument FALSE the editing buttons and both boxes go grey, while the design
    // button stays enabled as the way back.
    editor->SetMode(FALSE, FALSE);
    platform::testing::RunUntilIdle();
    for (UINT id : {33375u, 33379u, 33384u, 33392u, 33396u, 33402u})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(bar.GetFontNameBox().IsWindowEnabled());
    EXPECT_FALSE(bar.GetFontSizeBox().IsWindowEnabled());
    EXPECT_TRUE(Enabled(CHyperToolBar::kDesignButton));
    editor->SetMode(FALSE, TRUE);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(Enabled(33375));
    for (UINT id : never)
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(HyperToolBarTest, CheckButtonsShowTheLatchedCommands) {
    // Only command 52 is given the latched state, so 33375 must show as checked and 33376 must
    // not. The caret is moved next so that the bar has a reason to read the states again.
    Engine()->SetCommandStatus(52, platform::kEditCommandLatched | platform::kEditCommandEnabled);
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonChecked(33375));
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonChecked(CHyperToolBar::kDesignButton));
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonChecked(33376));
    bar.OnButton(33375);
    EXPECT_TRUE(Called("Exec 52 0 prompt"));
}

TEST_F(HyperToolBarTest, ATypedSizeAppliesOnceWhenTypingPauses) {
    Engine()->SelectRun(Engine()->First(u"P"), Engine()->First(u"P"));
    TypeSize("1");
    // With the delay of 200 ms, the first key would fire at 200, but the second at 150 moves that
    // to 350. At 300 nothing has run yet, and at 360 the size is applied once.
    clock.Advance(150);
    platform::testing::RunUntilIdle();
    TypeSize("12");
    clock.Advance(150);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(FontSizeRuns(), 0u) << "the pause restarts with every key";
    clock.Advance(60);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(FontSizeRuns(), 1u);
    // The engine is sent 7, yet the document must end up with 12px, so the command alone doesn't
    // prove the typed size arrived.
    EXPECT_NE(Body().find(u"FONT-SIZE: 12px"), std::u16string::npos);
    // 250 ms is past the delay, so it is the values 3 and 100 themselves that are refused, not the
    // timing. The count therefore stays at one.
    for (const char* ignored : {"3", "100"}) {
        TypeSize(ignored);
        clock.Advance(250);
        platform::testing::RunUntilIdle();
    }
    EXPECT_EQ(FontSizeRuns(), 1u);
}

TEST_F(HyperToolBarTest, APaletteColourIsAppliedAndOpensThePaletteNextTime) {
    bar.OnButton(33379);
    ASSERT_NE(bar.GetPalette(), nullptr);
    // With no colour chosen yet, the text colour palette opens on red.
    EXPECT_EQ(bar.GetPalette()->GetPalette()->GetCurrentColor(), RGB(255, 0, 0));
    platform::testing::Click(bar.GetPalette()->m_hWnd,
                             bar.GetPalette()->GetPalette()->CellRect(22).CenterPoint());
    // The text is in red, green, blue order, while a COLORREF keeps red in its lowest byte. RGB(0,
    // 0, 255) must therefore come out as #0000FF and not #FF0000, and blue shows up a mix-up that
    // a grey would hide.
    EXPECT_TRUE(Called("Exec 55 #0000FF prompt"));
    EXPECT_STREQ(bar.GetColorText(0), "#0000FF");
    bar.OnButton(33379);
    EXPECT_EQ(bar.GetPalette()->GetPalette()->GetCurrentColor(), RGB(0, 0, 255));
}

TEST_F(HyperToolBarTest, ACellColourOutsideATableIsRefusedAfterThePalette) {
    platform::testing::ModalAnswers answers;
    // The menu of 33384 is answered with the cell colour command, which opens the palette first.
    // Whether the caret is in a cell is looked at only after a colour is chosen, hence a palette
    // here although the caret is in a plain paragraph.
    answers.Return(platform::ModalKind::Menu, 4108);
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    bar.OnButton(33384);
    ASSERT_NE(bar.GetPalette(), nullptr);
    platform::testing::Click(bar.GetPalette()->m_hWnd,
                             bar.GetPalette()->GetPalette()->CellRect(0).CenterPoint());
    // The click chooses, and so does the hidden palette as it loses the activation.
    ASSERT_EQ(answers.Requests().size(), 3u);
    EXPECT_EQ(answers.Requests()[1].text, "Please set the cursor into a table cell!");
    EXPECT_EQ(answers.Requests()[2].text, "Please set the cursor into a table cell!");
}

TEST_F(HyperToolBarTest, EachMenuButtonShowsItsRowsWithTheirCommandCodes) {
    const struct {
        UINT button;
        std::vector<UINT> codes; // 0: a separator
    } cases[] = {
        {33384, {4098, 4099, 0, 4100, 4101, 4102, 4103, 0, 4104, 4105, 0, 4106, 4107, 0, 4108}},
        {33392, {4096, 4097}},
        {33374, {4115}},
    };
    // OnButton is called directly, so 33374 shows its menu here even though its button on the bar
    // is disabled.
    for (const auto& c : cases) {
        std::vector<UINT> shown;
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Menu,
            [&](HWND popup) {
                // The menu is read while it is open, through the handle its popup window gives
                // out. GetMenuItemID returns 0 for a separator, which is why 0 stands for one in
                // the expected lists.
                const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
                for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                    shown.push_back(::GetMenuItemID(menu, i));
            },
            0);
        bar.OnButton(c.button);
        EXPECT_EQ(shown, c.codes) << c.button;
    }
}

TEST_F(HyperToolBarTest, ADismissedMenuRunsNothing) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::Menu, 0);
    // The count is taken after the fixture's own calls, so an equal count afterwards means the
    // dismissed menu caused no engine call at all.
    const size_t before = Engine()->Calls().size();
    bar.OnButton(33392);
    EXPECT_EQ(Engine()->Calls().size(), before);
    // The same button with a real choice does reach the engine, which shows that the silence above
    // came from the 0.
    answers.Return(platform::ModalKind::Menu, 4096);
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    bar.OnButton(33392);
    EXPECT_TRUE(Called("Exec 2150 0 prompt"));
}

TEST_F(HyperToolBarTest, TheReadyDocumentCarriesTheHouseStylesAndTheAddressShowsDecoded) {
    const platform::EditNode style = Engine()->First(u"STYLE");
    ASSERT_NE(style, 0);
    EXPECT_EQ(Engine()->RuleSelectors(style), (std::vector<std::u16string>{u"BODY", u"TABLE"}));
    EXPECT_EQ(Engine()->RuleStyle(style, 0, u"font-size"), u"16");
    // The escaped face name is the same one that the font box shows at the start.
    EXPECT_EQ(Engine()->RuleStyle(style, 1, u"font-family"), u"\u5B8B\u4F53");
    const platform::EditNode body = Engine()->First(u"BODY");
    EXPECT_EQ(Engine()->GetAttribute(body, u"topMargin").text, u"2");
    EXPECT_EQ(Engine()->GetAttribute(body, u"leftMargin").text, u"3");
    View()->LoadHtml("<html><body><p>x</p></body></html>", "http://127.0.0.1/a%20b+c.htm");
    // The report is passed in by hand, so the address is updated at once without waiting for the
    // load to finish. Only the percent code is decoded: %20 becomes a space and the plus sign
    // stays.
    bar.OnEditorNotify(CHtmlEditor::kNotifyLoaded);
    CString address;
    placeholder.GetWindowText(address);
    EXPECT_STREQ(address, "http://127.0.0.1/a b+c.htm");
}

TEST_F(HyperToolBarTest, UnknownCodesDoNothingAndAnInvalidWrapIsToldOf) {
    platform::testing::ModalAnswers answers;
    const size_t before = Engine()->Calls().size();
    // The 0 at the end is also what a dismissed menu yields, so Execute has to ignore it like an
    // unknown code, without a message.
    for (UINT code : {13u, 17u, 18u, 25u, 28u, 29u, 4110u, 4111u, 0u})
        bar.Execute(code);
    EXPECT_EQ(Engine()->Calls().size(), before);
    EXPECT_TRUE(answers.Requests().empty());
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    bar.Execute(4112);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests().front().text,
              "The selection or cursor position is invalid for this function!");
}

TEST_F(HyperToolBarTest, ARuleIsEditedInItsDialog) {
    platform::testing::ModalAnswers answers;
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    bar.Execute(4097);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests().front().text, "Please select a <HR> element. (horizontal line)");
    // The paragraph is replaced by a lone HR, which is then selected as a control, so this time
    // EditRuleProperties finds its element and opens the dialog.
    Engine()->SetInnerHtml(Engine()->First(u"BODY"), u"<HR>");
    Engine()->SelectControls({Engine()->First(u"HR")});
    std::string size;
    std::string width;
    int shading = -1;
    // The controls exist only while the dialog is open, so their contents are copied out here and
    // compared after Execute returns. Sending IDOK from inside matters, because the rule is
    // written only when DoModal returns IDOK.
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND rule) {
            size = platform::testing::DialogItemText(rule, CHyperHrProperties::kSizeId);
            width = platform::testing::DialogItemText(rule, CHyperHrProperties::kWidthId);
            shading = static_cast<int>(
                ::SendDlgItemMessage(rule, CHyperHrProperties::kShadingId, CB_GETCURSEL, 0, 0));
            ::SendDlgItemMessage(rule, CHyperHrProperties::kShadingId, CB_SETCURSEL,
                                 CHyperHrProperties::kNotShaded, 0);
            ::SendMessage(rule, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CHyperHrProperties::kTemplateId);
    bar.Execute(4097);
    // The HR carries no attributes, so 2, 100% and shaded are what the dialog shows for a bare
    // rule.
    EXPECT_EQ(size, "2");
    EXPECT_EQ(width, "100%");
    EXPECT_EQ(shading, CHyperHrProperties::kShaded);
    // Turning the shading off has to leave a noShade attribute on the element, whatever its value.
    EXPECT_NE(Engine()->GetAttribute(Engine()->First(u"HR"), u"noShade").kind,
              platform::EditValue::Kind::Empty);
}

TEST_F(HyperToolBarTest, AParagraphIsEditedInItsDialogAndABodyCaretIsRefused) {
    platform::testing::ModalAnswers answers;
    Engine()->SetInnerHtml(Engine()->First(u"BODY"), u"<P style=\"margin-top: 7\" align=center>a</P>");
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    std::string top;
    // Starts at -2 because CB_GETCURSEL itself gives -1 when nothing is selected, so a callback
    // that never ran can be told from an empty choice.
    int align = -2;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND paragraph) {
            top = platform::testing::DialogItemText(paragraph, CHyperParagraphProp::kMarginTopId);
            align = static_cast<int>(
                ::SendDlgItemMessage(paragraph, CHyperParagraphProp::kAlignId, CB_GETCURSEL, 0, 0));
            ::SetDlgItemText(paragraph, CHyperParagraphProp::kMarginTopId, "9");
            ::SendMessage(paragraph, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CHyperParagraphProp::kTemplateId);
    bar.Execute(4115);
    EXPECT_EQ(top, "7");
    // align=center in the markup appears as entry 3 of the dialog's list.
    EXPECT_EQ(align, 3);
    EXPECT_EQ(Engine()->Style(Engine()->First(u"P"), u"margin-top"), u"9");
    // The caret now sits in a B directly under the body, with no P around it, so CollectParagraphs
    // has nothing to offer and the dialog must not open.
    Engine()->SetInnerHtml(Engine()->First(u"BODY"), u"a<B>b</B>");
    Engine()->SetCaret(Engine()->First(u"B"), 0);
    bar.Execute(4115);
    EXPECT_EQ(answers.Requests().back().text, "Please set the cursor into a paragraph!");
}

} // namespace

namespace {

class ComposeEndToEndTest : public HyperToolBarTest {};

TEST_F(ComposeEndToEndTest, AnArticleIsLoadedCleanedAndReadBack) {
    platform::testing::ModalAnswers answers;
    // Drops the reports of the fixture's own start, so the last report checked below belongs to
    // this load.
    dialog.reports.clear();
    ASSERT_TRUE(editor->GetDocument().LoadHtml(
        "<HTML><HEAD></HEAD><BODY><SCRIPT>x()</SCRIPT><CENTER>居中</CENTER><IFRAME "
        "src=a.htm></IFRAME><H2>Title</H2>"
        "<CENTER>再</CENTER><TABLE><TR><TH>表头</TH></TR><TR><TD>中文</TD></TR></TABLE></BODY></HTML>"));
    // The Chinese text must have been encoded before it reached the engine. The cast to unsigned
    // matters: where char is signed, a byte above 127 would be negative and pass the comparison.
    const std::string& loaded = Engine()->Calls().back();
    EXPECT_TRUE(std::all_of(loaded.begin(), loaded.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 127; }));
    // The clean-up of the loaded document and its message come with this tick, not with LoadHtml
    // itself.
    Tick();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(
        answers.Requests().front().text,
        "The following tags have been removed as the Editor does not support them:\n <IFRAME> <SCRIPT> <TH> "
        "<CENTER>")
        << "those taken out before the load first, then the clean-up's; each from the last element to the "
           "first, each once";
    EXPECT_EQ(dialog.reports.back(), CHtmlEditor::kNotifyLoaded);
    const CString html = editor->GetDocument().GetHtml();
    // The H2 comes back as a paragraph holding a bold size 5 font. Below, the text of a removed
    // CENTER survives, while the text of a TH goes with its cell.
    EXPECT_NE(html.Find("<P><FONT size=5><B>Title</B></FONT></P>"), -1) << html.GetString();
    EXPECT_NE(html.Find("居中"), -1);
    EXPECT_NE(html.Find("<TD>中文</TD>"), -1);
    EXPECT_EQ(html.Find("表头"), -1);
    EXPECT_EQ(html.Find("SCRIPT"), -1);
    // The house styles are written again after the filter.
    const platform::EditNode style = Engine()->First(u"STYLE");
    ASSERT_NE(style, 0);
    EXPECT_EQ(Engine()->RuleStyle(style, 0, u"font-size"), u"16");
}

} // namespace
