#include "lmr/frame/dialogs/dlg_holiday_tips.h"

#include "common/config/uo_tools.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <memory>
#include <string>

namespace {

constexpr char kFace[] = "微软雅黑";

const platform::DialogResource holidayTemplate(TerminalDialogTable(
    CDlgHoliDayTips::kTemplate, "公告", WS_POPUP | WS_CAPTION | WS_SYSMENU, 392, 213,
    {
        {CDlgHoliDayTips::kHeading, "Static", "公 告", WS_VISIBLE | SS_CENTER, 10, 12, 372, 30},
        {CDlgHoliDayTips::kMessage, "Static", "", WS_VISIBLE, 30, 60, 332, 130},
    }));

// The heading and message fonts of the initialisation (pair 0) and of painting (pair 1).
std::unique_ptr<CFont> g_fonts[2][2];
int g_fontsMade = 0;

const platform::RestingState kHolidayFontsState(
    "holiday notice fonts",
    [] { return g_fontsMade > 0 ? std::to_string(g_fontsMade) + " made" : std::string(); },
    [] {
        for (auto& pair : g_fonts)
            for (auto& font : pair)
                font.reset();
        g_fontsMade = 0;
    });

CFont* NoticeFont(int pair, int which) {
    std::unique_ptr<CFont>& font = g_fonts[pair][which];
    if (font == nullptr) {
        font.reset(CUOTools::CreateFontByName(
            kFace, which == 0 ? CDlgHoliDayTips::kHeadingHeight : CDlgHoliDayTips::kMessageHeight, 0));
        if (font != nullptr)
            ++g_fontsMade;
    }
    return font.get();
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgHoliDayTips, CZovBaseDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgHoliDayTips::CDlgHoliDayTips(CWnd* parent) : CZovBaseDialog(kTemplate, parent) {}

CDlgHoliDayTips* CDlgHoliDayTips::Show(const CString& text) {
    auto* notice = new CDlgHoliDayTips;
    notice->SetMessage(text);
    if (!notice->Create(kTemplate, nullptr)) {
        delete notice;
        return nullptr;
    }
    notice->m_freesItself = true;
    notice->CenterWindow();
    // The notice comes up over whatever the user works in without taking the keyboard from it.
    notice->ShowWindow(SW_SHOWNOACTIVATE);
    return notice;
}

void CDlgHoliDayTips::PostNcDestroy() {
    CZovBaseDialog::PostNcDestroy();
    if (m_freesItself)
        delete this;
}

int CDlgHoliDayTips::FontsMade() {
    return g_fontsMade;
}

void CDlgHoliDayTips::ApplyFonts(int pair) {
    const auto give = [](CWnd* control, CFont* font) {
        control->SendMessage(WM_SETFONT,
                             reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), FALSE);
    };
    if (CWnd* heading = GetDlgItem(kHeading))
        give(heading, NoticeFont(pair, 0));
    if (CWnd* message = GetDlgItem(kMessage)) {
        give(message, NoticeFont(pair, 1));
        message->SetWindowText(m_message);
    }
}

BOOL CDlgHoliDayTips::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ApplyFonts(0);
    return TRUE;
}

void CDlgHoliDayTips::OnPaint() {
    Default();
    ApplyFonts(1);
}
