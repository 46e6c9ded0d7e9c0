/*
 * Loads small HTML pages into a test editor, runs the tag filter on them and compares what is left
 * with the expected text, character for character. A table of cases drives the first test, which
 * checks the body, the notice sent to the owner and the message box with the removed tags. The
 * second test follows one document through an empty body and then through reading the article
 * back. Each test builds its own editor, so the cases share no state.
 */
#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"
#include "platform/base/text_conversion.h"
#include "platform/window/message_box.h"

namespace {
using editor_testing::EditorDocument;

// What NormaliseParagraph leaves on a paragraph, in the order of its SetProperty calls with the
// alignment last. The tests compare whole strings, so changing the order of those calls breaks
// them even when the values stay the same.
constexpr char kHouseParagraph[] = "style=\"MARGIN-TOP: 1; MARGIN-BOTTOM: 1; MARGIN-LEFT: 1; MARGIN-RIGHT: "
                                   "1; TEXT-INDENT: 20; LINE-HEIGHT: 1; "
                                   "LETTER-SPACING: 0\" align=left";
// The attributes in the order NormaliseTable sets them. The style is not among them, because its
// text differs from case to case.
constexpr char kHouseTable[] =
    "rules=all bgcolor=#FFFFFF bordercolor=#000000 cellspacing=1 cellpadding=1 border=1";

// One page body, the body expected after the filter, and the expected report. The report starts
// with a space because NoteRemoved puts one before each tag, and its order runs backwards through
// siblings because FilterElement visits the last child first.
struct FilterCase {
    const char* name;
    std::string body;
    std::string cleaned;
    const char* report; // the removed tags the box names; null: no box
};

// The body after the filter and the tags it reports, for the cases the editor meets.
const FilterCase kFilterCases[] = {
    {"script and frame go with their content, reported in the order removed",
     "<div>a<script>x()</script>b<iframe src=f.htm>c</iframe></div>", "<DIV>ab</DIV>", " <IFRAME> <SCRIPT>"},
    {"unknown tags are unwrapped and named once", "<div><center>a</center><center>b</center></div>",
     "<DIV>ab</DIV>", " <CENTER>"},
    {"style blocks, refreshing meta tags and empty spans go silently",
     "<div><style>p{}</style><meta http-equiv=refresh content=1><meta name=k><span> </span>a</div>",
     "<DIV><META name=k>a</DIV>", nullptr},
    {"a heading becomes a bold paragraph in place", "<div>a<h2>Title</h2>b</div>",
     "<DIV>a<P><FONT size=5><B>Title</B></FONT></P>b</DIV>", nullptr},
    {"class and handlers go; style stays only on font, table, image and paragraph",
     "<div style=\"color:red\"><b class=k onclick=\"f()\">a</b><font style=\"color:red\">b</font></div>",
     "<DIV><B>a</B><FONT style=\"color:red\">b</FONT></DIV>", nullptr},
    {"a header row goes whole", "<table style=\"x: 1\"><tr><th>h</th></tr><tr><td>c</td></tr></table>",
     std::string("<TABLE style=\"x: 1; border-collapse: collapse\" ") + kHouseTable +
         "><TR><TD>c</TD></TR></TABLE>",
     " <TH>"},
    {"a centred paragraph is brought to the house style", "<p align=center>a</p>",
     std::string("<P ") + kHouseParagraph + ">a</P>", nullptr},
    {"a table without quoted values gets its collapse style behind the tag name",
     "<table><tr><td>c</td></tr></table>",
     std::string("<TABLE style=\"border-collapse: collapse\" ") + kHouseTable +
         "><TR><TD>c</TD></TR></TABLE>",
     nullptr},
    {"another collapse value is replaced",
     "<table style=\"border-collapse: separate; width: 5px\"><tr><td>c</td></tr></table>",
     std::string("<TABLE style=\" border-collapse: collapse;; width: 5px\" ") + kHouseTable +
         "><TR><TD>c</TD></TR></TABLE>",
     nullptr},
    {"what lies inside a removed element is never reported",
     "<div><object><center>x</center></object>a</div>", "<DIV>a</DIV>", " <OBJECT>"},
    {"every handler and script address goes, an inline picture stays",
     "<div onmouseenter=f()><a href=\" java\tscript:f()\">a</a><a href=\"data:text/html,x\">b</a>"
     "<img src=\"data:image/png;base64,AA\"><img src=\"vbscript:x\" style=\"width: expression(f())\"></div>",
     "<DIV><A>a</A><A>b</A><IMG src=\"data:image/png;base64,AA\"><IMG></DIV>", nullptr},
};

class HtmlFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(HtmlFilterTest, TheBodyIsCleanedAndRemovedTagsAreReported) {
    const FilterCase& c = GetParam();
    EditorDocument editor;
    editor.Load("<html><head></head><body>" + c.body + "</body></html>");
    // Set up before the filter runs, so that a box it opens is recorded here.
    platform::testing::ModalAnswers answers;
    editor.document.RemoveUnsupported();
    EXPECT_EQ(editor.engine->InnerHtml(editor.engine->First(u"BODY")), platform::Utf8ToUtf16(c.cleaned));
    // The owner is notified once in every case, whether or not a tag was reported.
    EXPECT_EQ(editor.owner.events, std::vector<std::string>{"send 5003"});
    if (c.report == nullptr) {
        EXPECT_TRUE(answers.Requests().empty());
        return;
    }
    // ASSERT rather than EXPECT, since front() below must not be called on an empty list.
    ASSERT_EQ(answers.Requests().size(), 1u);
    const platform::ModalRequest& box = answers.Requests().front();
    EXPECT_EQ(box.caption, "Unsupported Tags");
    EXPECT_EQ(box.text,
              std::string("The following tags have been removed as the Editor does not support them:\n") +
                  c.report);
    EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used and not the case's sentence: the script and frame
                             // case runs as Case0. A case inserted in the middle renumbers those
                             // behind it.
                             return "Case" + std::to_string(info.index);
                         });

TEST(HtmlFilterDocumentTest, AnEmptyBodyGetsItsParagraphAndTheArticleNeverCarriesScript) {
    EditorDocument editor;
    editor.Load("<html><head></head><body></body></html>");
    editor.document.RemoveUnsupported();
    // RemoveUnsupported asks for the body with GetBody(true) before it walks the tree, so the
    // added paragraph is already there to get the house style.
    EXPECT_EQ(std::string(editor.document.GetBody(false).GetInnerHtml()),
              std::string("<P ") + kHouseParagraph + "></P>");
    // Puts a handler in after the filter has run, so only GetHtml is left to take it out.
    editor.document.GetBody(false).SetInnerHtml("<p onclick=\"f()\">a</p>");
    // The new paragraph has no house style: GetHtml strips script attributes but does not repeat
    // the rest of the filter.
    EXPECT_STREQ(editor.document.GetHtml(), "<HTML><HEAD></HEAD><BODY><P>a</P></BODY></HTML>");
}

} // namespace
