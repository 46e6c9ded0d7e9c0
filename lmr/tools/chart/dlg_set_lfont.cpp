/*
 * A property page for the text of a drawing line. The text, font, style and pen being edited are
 * the page's own fields, and the edit box previews them through ShowInFont. Nothing reaches the
 * line until OnApply, which writes the fields to it, saves it and then stores its font and pen as
 * defaults. The fields must be filled before the page opens, as OnInitDialog reads them.
 */
#include "lmr/tools/chart/dlg_set_lfont.h"

#include "lmr/tools/chart/line_font_choice.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "common/config/uo_tools.h"
#include "common/controls/gbk_text_cut.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

constexpr const char* kTextKey = "Text";

// ES_WANTRETURN lets Enter start a new line in the text instead of pressing the default button.
const platform::DialogResource fontTemplate(TerminalDialogTable(
    CDlgSetLFont::kTemplateId, "文字", WS_CHILD | WS_CAPTION, 200, 110,
    {
        {CDlgSetLFont::kTextEdit, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 6,
         6, 188, 66},
        {CDlgSetLFont::kFontButton, "Button", "文本设置", WS_VISIBLE | WS_TABSTOP, 6, 80, 56, 14},
        {CDlgSetLFont::kVerticalBox, "Button", "文字垂直显示", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 80,
         81, 80, 12},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDlgSetLFont, CZovPropertyPage)
ON_CONTROL(BN_CLICKED, CDlgSetLFont::kFontButton, &CDlgSetLFont::OnFontButton)
ON_CONTROL(BN_CLICKED, CDlgSetLFont::kVerticalBox, &CDlgSetLFont::OnVertical)
ON_CONTROL(EN_SETFOCUS, CDlgSetLFont::kTextEdit, &CDlgSetLFont::OnTextFocus)
END_MESSAGE_MAP()

CDlgSetLFont::CDlgSetLFont() : CZovPropertyPage(kTemplateId) {}

CDlgSetLFont::~CDlgSetLFont() = default;

// The font stays in m_font because WM_SETFONT neither copies it nor takes ownership. The box's
// content is replaced by the text field, so callers must read back unsaved typing first.
void CDlgSetLFont::ShowInFont() {
    m_font.reset(CUOTools::CreateFontByName(fontName, fontSize, fontStyle));
    if (CWnd* edit = GetDlgItem(kTextEdit)) {
        if (m_font != nullptr)
            edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetSafeHandle()), TRUE);
        edit->SetWindowText(text);
    }
}

BOOL CDlgSetLFont::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    SetModified();
    if (!hasFont)
        return TRUE;
    vertical = (fontStyle & kVertical) != 0 ? 1 : 0;
    CheckDlgButton(kVerticalBox, vertical != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowInFont();
    return TRUE;
}

void CDlgSetLFont::OnVertical() {
    // The box is an auto checkbox and has already toggled when the click arrives, so this reads
    // the new state.
    vertical = IsDlgButtonChecked(kVerticalBox) == BST_CHECKED ? 1 : 0;
    fontStyle = vertical != 0 ? (fontStyle | kVertical) : (fontStyle & ~kVertical);
}

void CDlgSetLFont::OnFontButton() {
    SetModified();
    // Saves what was typed, which ShowInFont would otherwise overwrite with the older text.
    GetDlgItemText(kTextEdit, text);
    const std::optional<ChosenLineFont> chosen = ChooseLineFont(this, m_font.get(), pen.lopnColor);
    if (!chosen)
        return;
    fontName = chosen->face;
    fontSize = chosen->size;
    // Bold and vertical text share their bit.
    fontStyle = (chosen->bold ? kBold : 0) | (chosen->italic ? kItalic : 0) |
                (chosen->underline ? kUnderline : 0) | (chosen->strikeOut ? kStrikeOut : 0) |
                (vertical != 0 ? kVertical : 0);
    pen.lopnColor = chosen->colour;
    // Lets OnApply write the font fields; while this is false, the line keeps its own font.
    hasFont = true;
    ShowInFont();
}

BOOL CDlgSetLFont::OnApply() {
    GetDlgItemText(kTextEdit, text);
    text = CutGbkText(text.GetString(), kTextBytes).c_str();
    if (line != nullptr) {
        line->pen = pen;
        if (hasFont) {
            line->fontName = fontName;
            line->fontSize = fontSize;
            line->fontStyle = fontStyle;
        }
        char block[kTextBytes + 1] = {};
        // Relies on the cut above: with at most kTextBytes bytes copied, the last byte of the
        // zeroed block still ends the string.
        std::memcpy(block, text.GetString(), static_cast<size_t>(text.GetLength()));
        line->SetText(block);
        line->SaveLines();
        const CString file = CDrawLine::GetUserDefaultsFile();
        // Defaults are taken from the line, so they must be saved after its pen and font are set.
        line->SaveFontDefaults(kTextKey, file);
        line->SavePenDefaults(kTextKey);
    }
    return CZovPropertyPage::OnApply();
}
