/*
 * Shows a label in its line's font and lets the user pick another font, which is written through
 * the pointers in the font record. ShowInFont turns the record into a CFont for the text box, and
 * the button handler calls it before and after the choice. OnApply then has the line store itself.
 */
#include "lmr/tools/chart/text_and_font.h"

#include "lmr/tools/chart/line_font_choice.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "common/config/uo_tools.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource textAndFontTemplate(
    TerminalDialogTable(CTextAndFont::kTemplateId, "字体", WS_CHILD | WS_CAPTION, 200, 110,
                        {
                            {0xFFFF, "Static", "文字：", WS_VISIBLE | SS_LEFT, 6, 8, 30, 10},
                            {CTextAndFont::kTextBox, "Edit", "",
                             WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 38, 6, 156, 40},
                            {CTextAndFont::kFontButton, "Button", "字体",
                             WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 38, 54, 50, 14},
                        }));

} // namespace

BEGIN_MESSAGE_MAP(CTextAndFont, CZovPropertyPage)
ON_CONTROL(BN_CLICKED, CTextAndFont::kFontButton, &CTextAndFont::OnFontButton)
END_MESSAGE_MAP()

CTextAndFont::CTextAndFont() : CZovPropertyPage(kTemplateId) {}

CTextAndFont::~CTextAndFont() = default;

// An edit control does not own the font it is given, so m_font keeps it alive while the box uses
// it. An incomplete record leaves the box in its present font.
void CTextAndFont::ShowInFont() {
    if (font.face == nullptr || font.size == nullptr || font.style == nullptr)
        return;
    m_font.reset(CUOTools::CreateFontByName(*font.face, *font.size, *font.style));
    if (CWnd* box = GetDlgItem(kTextBox); box != nullptr && m_font != nullptr)
        box->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetSafeHandle()), TRUE);
}

BOOL CTextAndFont::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    ShowInFont();
    SetDlgItemText(kTextBox, text);
    return TRUE;
}

// A cancelled font dialog leaves the record alone. The chosen style is rebuilt from its bits, so
// bold with underline gives 2 | 8 = 10.
void CTextAndFont::OnFontButton() {
    if (font.face == nullptr || font.size == nullptr || font.style == nullptr)
        return;
    // Rebuilds m_font from the record, so the font dialog starts from the font in force.
    ShowInFont();
    const std::optional<ChosenLineFont> chosen = ChooseLineFont(this, m_font.get(), 0);
    if (!chosen)
        return;
    *font.face = chosen->face;
    *font.size = chosen->size;
    *font.style =
        (chosen->bold ? kBold : 0) | (chosen->italic ? kItalic : 0) | (chosen->underline ? kUnderline : 0);
    SetModified();
    ShowInFont();
}

BOOL CTextAndFont::OnApply() {
    GetDlgItemText(kTextBox, text);
    if (line != nullptr)
        line->SaveLines();
    return CZovPropertyPage::OnApply();
}
