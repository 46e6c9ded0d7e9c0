// The page frame's keyboard entry: a typed character opens the formula library's keyboard wizard
// at the frame's lower border, and the numbers typed there become page requests.
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/configured_menu_entries.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/win_thread.h"

namespace {
BOOL g_skipNextChar = FALSE;

// The keyboard wizard's search modes.
constexpr int kWizardModeTechAnalysis = 16;
constexpr int kWizardModeDefault = 80;
constexpr int kTechAnalysisViewType = 4;
// Characters the views use as keys.
constexpr UINT kViewKeyCharacters[] = {8, 9, 13, 16, 27, '*', '+', '-', '/'};

bool HeldDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

struct KeyCodeRow {
    int first;
    int last;
    LONG type;
    LONG flags;
    WORD markets[11];
};

// The one- and two-digit keyboard codes: each code of a row takes the row's market at its place.
constexpr KeyCodeRow kKeyCodeRows[] = {
    {1, 9, 130, 0x8100, {0x1101, 0x1102, 0x1201, 0x1202, 0x1103, 0x1203, 0x1208, 0x120B, 0x1206}},
    {31, 31, 272, 0x140, {0x110E}},
    {60,
     70,
     272,
     0x140,
     {0x1141, 0x1101, 0x1102, 0x1201, 0x1202, 0x1103, 0x1203, 0x1104, 0x1204, 0x1206, 0x120B}},
    {80, 87, 272, 0x14A, {0x1141, 0x1101, 0x1102, 0x1201, 0x1202, 0x1103, 0x1203, 0x1208}},
    {89, 90, 272, 0x14A, {0x1206, 0x120B}},
};

// The market of the two-digit code that is a four-digit code's hundreds part.
constexpr struct {
    int hundreds;
    WORD market;
} kHundredsMarkets[] = {{80, 0x1141}, {81, 0x1101}, {82, 0x1102}, {83, 0x1201}, {84, 0x1202},
                        {85, 0x1103}, {86, 0x1203}, {89, 0x1206}, {90, 0x120B}};

constexpr int kInfoPageFirstCode = 71;
constexpr int kInfoPageLastCode = 76;
constexpr LONG kInfoPageType = 80;
// The categories' pages are the information menu's first items (71 opens the first).
constexpr int kInfoPageCommandBase = static_cast<int>(kFirstInfoMenuItem) - kInfoPageFirstCode;
constexpr LONG kBlockReportFlags = 0x14A;
constexpr LONG kBlockReportType = 272;
} // namespace

void CUOChildFrame::SetSkipNextChar(BOOL skip) {
    g_skipNextChar = skip;
}

int CUOChildFrame::MapKeyCodeToCommand(StockLinkParam* record, int code) {
    if (record == nullptr)
        return 0;
    if (code >= kInfoPageFirstCode && code <= kInfoPageLastCode) {
        record->type = kInfoPageType;
        record->flags = code + kInfoPageCommandBase;
        // The record's market word is the information menu's own id.
        record->code.market = static_cast<WORD>(kInfoMenuPlaceholder);
        return 1;
    }
    for (const KeyCodeRow& row : kKeyCodeRows)
        if (code >= row.first && code <= row.last) {
            record->type = row.type;
            record->flags = row.flags;
            record->code.market = row.markets[code - row.first];
            return 1;
        }
    for (const auto& entry : kHundredsMarkets)
        if (code / 100 == entry.hundreds && code >= 1000 && code <= 9999) {
            record->type = kBlockReportType;
            record->flags = static_cast<LONG>((static_cast<DWORD>(code % 100) << 24) | kBlockReportFlags);
            record->code.market = entry.market;
            return 1;
        }
    return 0;
}

void CUOChildFrame::OnChar(UINT character, UINT, UINT) {
    if (g_skipNextChar) {
        g_skipNextChar = FALSE;
        return;
    }
    if (HeldDown(VK_MENU) || HeldDown(VK_SHIFT) || HeldDown(VK_CONTROL)) {
        // Alt keeps the main menu's mnemonics working.
        CWnd* main = AfxGetMainWnd();
        if (HeldDown(VK_MENU) && main != nullptr && main->GetMenu() != nullptr)
            SendMessage(WM_MENUCHAR, character, reinterpret_cast<LPARAM>(main->GetMenu()->m_hMenu));
        return;
    }
    for (UINT key : kViewKeyCharacters)
        if (character == key)
            return;
    CPageFrameBase* active = GetActiveChildFrame();
    CViewCutPage* page = active != nullptr ? active->GetCurrentPage() : nullptr;
    const int mode = page != nullptr && page->GetViewType(nullptr) == kTechAnalysisViewType
                         ? kWizardModeTechAnalysis
                         : kWizardModeDefault;
    OpenKeyboardWizardUnder(this, static_cast<char>(character), mode);
}

void CUOChildFrame::OnKeyDown(UINT key, UINT, UINT) {
    // The key goes to the active frame's current page, which takes the focus with it. A page that
    // already is the active view while the frame heard the key still gets it.
    if (FocusActiveFrameView(key, 1) == 0) {
        CPageFrameBase* active = GetActiveChildFrame();
        if (CViewCutPage* page = active != nullptr ? active->GetCurrentPage() : nullptr) {
            page->SetFocus();
            page->SendMessage(WM_KEYDOWN, key, 1);
        }
    }
    if (key == VK_RETURN)
        GetCurrentPageParam()->Clear();
}
