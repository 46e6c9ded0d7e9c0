#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"
#include "lmr/info/editor/hyper_table_properties.h"
#include "platform/base/text_conversion.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_box.h"
#include "platform/window/window_test_support.h"

#include <map>

namespace {
using editor_testing::EditorFixture;

TEST(NormalizeHexColorTest, DigitsAreKeptAndFilledUpToSix) {
    struct Case {
        const char* typed;
        const char* colour;
    } cases[] = {{"f00", "#f00000"},    {"xyz", ""}, {"ff00zz", "#ff0000"}, {"AABBCC", "#AABBCC"},
                 {"#12#34", "#123400"}, {"", ""},    {"1234567", "#123456"}};
    for (const Case& c : cases)
        EXPECT_STREQ(CHtmlEditor::NormalizeHexColor(c.typed), c.colour) << c.typed;
}

class EditorTableCommandsTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Tick();
        dialog.reports.clear();
    }
    // The table dialog answered with the fields typed, then OK.
    void AnswerTableDialog(std::map<UINT, const char*> fields) {
        answers.Act(
            platform::ModalKind::Dialog,
            [fields](HWND table) {
                for (const auto& [id, text] : fields)
                    ::SetDlgItemText(table, static_cast<int>(id), text);
                ::SendMessage(table, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CHyperTableProperties::kTemplateId);
    }
    std::string LastPaste() {
        const auto& calls = Engine()->Calls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->rfind("pasteHTML ", 0) == 0)
                return call->substr(10);
        return {};
    }
    std::string Rows(int rows, int columns) {
        std::string html;
        for (int row = 0; row < rows; ++row) {
            html += "<TR>";
            for (int column = 0; column < columns; ++column)
                html += "<TD><P>&nbsp;</P></TD>";
            html += "</TR>";
        }
        return html;
    }
    void Caret(const char16_t* tag) { Engine()->SetCaret(Engine()->First(tag), 0); }

    platform::testing::ModalAnswers answers;
};

TEST_F(EditorTableCommandsTest, TheDialogsSizesBecomeTheTablesOnlyAttribute) {
    Caret(u"P");
    AnswerTableDialog({{CHyperTableProperties::kRowsId, "3"},
                       {CHyperTableProperties::kColumnsId, "2"},
                       {CHyperTableProperties::kWidthId, "80%"}});
    editor->InsertTableFromDialog(&dialog);
    EXPECT_EQ(LastPaste(), "<TABLE  style=\"WIDTH: 80%;\">" + Rows(3, 2) + "</TABLE>");
}

TEST_F(EditorTableCommandsTest, AttributesComeInTheirOrderFromTheFields) {
    Caret(u"P");
    AnswerTableDialog({{CHyperTableProperties::kRowsId, "1"},
                       {CHyperTableProperties::kColumnsId, "1"},
                       {CHyperTableProperties::kWidthId, "300"},
                       {CHyperTableProperties::kHeightId, "150%"},
                       {CHyperTableProperties::kCellSpacingId, "2"},
                       {CHyperTableProperties::kCellPaddingId, "4"},
                       {CHyperTableProperties::kBorderId, "1"},
                       {CHyperTableProperties::kBorderColorId, "f00"},
                       {CHyperTableProperties::kBackgroundId, "xyz"}});
    editor->InsertTableFromDialog(&dialog);
    EXPECT_EQ(LastPaste(),
              "<TABLE  style=\"WIDTH: 300px;HEIGHT: 100%;\" cellSpacing=2 cellPadding=4 border=1 "
              "borderColor=#f00000>" +
                  Rows(1, 1) + "</TABLE>");
}

TEST_F(EditorTableCommandsTest, SizesOutOfRangeInsertNothingAndSayNothing) {
    Caret(u"P");
    for (const char* rows : {"0", "101"}) {
        AnswerTableDialog({{CHyperTableProperties::kRowsId, rows}, {CHyperTableProperties::kWidthId, "5"}});
        editor->InsertTableFromDialog(&dialog);
    }
    AnswerTableDialog({{CHyperTableProperties::kColumnsId, "101"}});
    editor->InsertTableFromDialog(&dialog);
    EXPECT_EQ(LastPaste(), "");
    EXPECT_EQ(answers.Requests().size(), 3u) << "only the dialogs";
}

TEST_F(EditorTableCommandsTest, ACaretOutsideACellIsToldWhy) {
    struct Case {
        const char* body;
        const char16_t* caretIn;
        const char* message;
    } cases[] = {
        {"<P>x</P>", u"P", "Please set the cursor into a table cell!"},
        {"<TABLE><TR><TD>a</TD></TR></TABLE>", u"TABLE",
         "A selection spanning over multiple cells is not allowed."},
        {"<TABLE><TR><TD>a</TD></TR></TABLE>", u"TR",
         "A selection spanning over multiple cells is not allowed."},
    };
    for (const Case& c : cases) {
        platform::testing::ModalAnswers boxes;
        Engine()->SetInnerHtml(Engine()->First(u"BODY"), platform::Utf8ToUtf16(c.body));
        Caret(c.caretIn);
        EXPECT_FALSE(editor->GetCurrentCell().IsValid());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests().front().text, c.message);
        EXPECT_EQ(boxes.Requests().front().caption, "Error");
    }
}

TEST_F(EditorTableCommandsTest, CellCommandsWorkOnTheCellAtTheCaret) {
    Engine()->SetInnerHtml(Engine()->First(u"BODY"), u"<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>");
    Caret(u"TD");
    editor->RunCellCommand(4108, "#CC8855", &dialog);
    EXPECT_EQ(Body(), u"<TABLE><TR><TD bgcolor=#CC8855>a</TD><TD>b</TD></TR></TABLE>");
    const platform::EditNode second =
        Engine()->RowCells(Engine()->TableRows(Engine()->First(u"TABLE"))[0])[1];
    Engine()->SetCaret(second, 0);
    editor->RunCellCommand(4107, "", &dialog);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests().front().text, "You can only combine cells which have a right neighbour.");
    Caret(u"TD");
    editor->RunCellCommand(4105, "", &dialog);
    EXPECT_EQ(Body(), u"<TABLE><TR><TD>b</TD></TR></TABLE>");
}

TEST_F(EditorTableCommandsTest, ARowSpanIsRefusedWithItsMessage) {
    Engine()->SetInnerHtml(Engine()->First(u"BODY"),
                           u"<TABLE><TR><TD rowspan=2>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR></TABLE>");
    Caret(u"TD");
    editor->RunCellCommand(4107, "", &dialog);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests().front().text, "Cells which span over multiple rows are NOT supported !");
    EXPECT_EQ(answers.Requests().front().type, static_cast<UINT>(MB_ICONERROR | MB_OK));
}

TEST_F(EditorTableCommandsTest, TablePropertiesRoundTripTheirWidth) {
    Engine()->SetInnerHtml(Engine()->First(u"BODY"),
                           u"<TABLE style=\"width: 60%\" border=2><TR><TD>a</TD></TR></TABLE>");
    Caret(u"TD");
    std::string shownWidth;
    std::string shownRows;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND table) {
            shownWidth = platform::testing::DialogItemText(table, CHyperTableProperties::kWidthId);
            shownRows = platform::testing::DialogItemText(table, CHyperTableProperties::kRowsId);
            ::SendMessage(table, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CHyperTableProperties::kTemplateId);
    editor->EditTableProperties(&dialog);
    EXPECT_EQ(shownWidth, "60%");
    EXPECT_EQ(shownRows, "1");
    const platform::EditNode table = Engine()->First(u"TABLE");
    EXPECT_EQ(Engine()->Style(table, u"width"), u"60%");
    EXPECT_EQ(Engine()->GetAttribute(table, u"border").text, u"2");
    Caret(u"BODY");
    editor->EditTableProperties(&dialog);
    EXPECT_EQ(answers.Requests().back().text, "Please set the cursor into a table!");
}

} // namespace
