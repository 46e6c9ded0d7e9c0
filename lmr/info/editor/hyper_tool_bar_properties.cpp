// The rule and paragraph properties of the tool bar: the selected horizontal rule and the paragraph
// at the caret edited in their dialogs.
#include "common/controls/hyper_paragraph_prop.h"
#include "lmr/info/editor/hyper_hr_properties.h"
#include "lmr/info/editor/hyper_tool_bar.h"

namespace {
using cHtmlStyle = CHtmlEditor::cHtmlStyle;
// The paragraph dialog's texts and the style properties they edit.
struct ParagraphField {
    CString CHyperParagraphProp::*text;
    int property;
};
// Both loops of EditParagraphProperties walk this table, one to fill the dialog and one to write
// it back, so a new row is enough to carry another text in both directions.
constexpr ParagraphField kParagraphFields[] = {
    {&CHyperParagraphProp::m_strMarginTop, cHtmlStyle::kMarginTop},
    {&CHyperParagraphProp::m_strMarginBottom, cHtmlStyle::kMarginBottom},
    {&CHyperParagraphProp::m_strMarginLeft, cHtmlStyle::kMarginLeft},
    {&CHyperParagraphProp::m_strMarginRight, cHtmlStyle::kMarginRight},
    {&CHyperParagraphProp::m_strTextIndent, cHtmlStyle::kTextIndent},
    {&CHyperParagraphProp::m_strLineHeight, cHtmlStyle::kLineHeight},
    {&CHyperParagraphProp::m_strLetterSpacing, cHtmlStyle::kLetterSpacing},
};
} // namespace

void CHyperToolBar::EditRuleProperties() {
    CHtmlEditor::cHtmlHR rule(m_pEditor->GetDocument().GetSelectedElement(true));
    // The selected element may be of another kind or missing, so the wrapper is checked before the
    // dialog reads anything from it.
    if (!rule.IsValid()) {
        showError("Please select a <HR> element. (horizontal line)");
        return;
    }
    CHyperHrProperties dialog(this);
    dialog.m_strColor = rule.GetProperty(CHtmlEditor::cHtmlHR::kColor);
    dialog.m_strWidth = rule.GetProperty(CHtmlEditor::cHtmlHR::kWidth);
    dialog.m_strSize = rule.GetProperty(CHtmlEditor::cHtmlHR::kSize);
    dialog.m_nShading = rule.IsShaded() ? CHyperHrProperties::kShaded : CHyperHrProperties::kNotShaded;
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK, so a cancelled dialog leaves the element as it was.
    rule.SetProperty(CHtmlEditor::cHtmlHR::kColor, dialog.m_strColor);
    rule.SetProperty(CHtmlEditor::cHtmlHR::kWidth, dialog.m_strWidth);
    rule.SetProperty(CHtmlEditor::cHtmlHR::kSize, dialog.m_strSize);
    rule.SetShaded(dialog.m_nShading == CHyperHrProperties::kShaded);
}

void CHyperToolBar::EditParagraphProperties() {
    std::vector<CHtmlEditor::cHtmlElement> paragraphs;
    m_pEditor->GetDocument().CollectParagraphs(paragraphs);
    // When several paragraphs are collected, only the first is edited. An empty list is turned
    // into an empty element, so the one validity check below also covers a caret outside a
    // paragraph.
    CHtmlEditor::cHtmlParagraph paragraph(paragraphs.empty() ? CHtmlEditor::cHtmlElement()
                                                             : paragraphs.front());
    if (!paragraph.IsValid()) {
        showError("Please set the cursor into a paragraph!");
        return;
    }
    CHyperParagraphProp dialog(this);
    cHtmlStyle style = paragraph.GetStyle();
    for (const ParagraphField& field : kParagraphFields)
        dialog.*field.text = style.GetProperty(field.property);
    dialog.m_nAlign = paragraph.GetAlign();
    if (dialog.DoModal() != IDOK)
        return;
    // All seven properties are written, changed or not, through the style object fetched before
    // the dialog opened. A text left alone goes back as it was read.
    for (const ParagraphField& field : kParagraphFields)
        style.SetProperty(field.property, dialog.*field.text);
    paragraph.SetAlign(dialog.m_nAlign);
}
