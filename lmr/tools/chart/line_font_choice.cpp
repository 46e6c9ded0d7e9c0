/*
 * Opens the font dialog on a line's present font and colour and turns the choice into a
 * ChosenLineFont, or nothing on cancel.
 */
#include "lmr/tools/chart/line_font_choice.h"

#include "platform/controls/font_dialog.h"

#include <cstdlib>

namespace {

constexpr int kBoldWeight = 700;

} // namespace

std::optional<ChosenLineFont> ChooseLineFont(CWnd* owner, const CFont* current, COLORREF colour) {
    LOGFONT start{};
    // Without a usable font the dialog starts from the zeroed LOGFONT.
    if (current != nullptr && current->GetSafeHandle() != nullptr)
        current->GetLogFont(&start);
    CFontDialog dialog(&start, CF_EFFECTS | CF_SCREENFONTS, nullptr, owner);
    dialog.m_cf.rgbColors = colour;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    ChosenLineFont font;
    font.face = dialog.GetFaceName();
    // A LOGFONT height is negative when it means character height: -16 becomes 16.
    font.size = std::abs(static_cast<int>(chosen.lfHeight));
    font.bold = dialog.GetWeight() == kBoldWeight;
    font.italic = dialog.IsItalic() != FALSE;
    font.underline = dialog.IsUnderline() != FALSE;
    font.strikeOut = dialog.IsStrikeOut() != FALSE;
    font.colour = dialog.GetColor();
    return font;
}
