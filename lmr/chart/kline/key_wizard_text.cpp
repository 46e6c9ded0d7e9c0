/*
 * Keeps one pointer to a lent text and serves reads and clears from it, or from the current page
 * record's name when nothing is lent.
 */
#include "lmr/chart/kline/key_wizard_text.h"

#include "lmr/chart/framework/uo_base_main_frame.h"

#include "platform/base/resting_state.h"

#include <cstring>

namespace {

// Borrowed, not owned: the lender must take it back with null before its string is destroyed.
CString* g_keyWizardText = nullptr;

const platform::RestingState kLentWizardText(
    "keyboard wizard text", [] { return g_keyWizardText != nullptr ? std::string("lent") : std::string(); },
    [] { g_keyWizardText = nullptr; });

} // namespace

void SetKeyWizardText(CString* text) {
    g_keyWizardText = text;
}

CString* GetKeyWizardText() {
    return g_keyWizardText;
}

CString GetKeyWizardTypedText() {
    // A lent but empty text is returned as it is, without falling back to the record.
    if (g_keyWizardText != nullptr)
        return *g_keyWizardText;
    const PageOpenParam* record = GetCurrentPageParam();
    // strnlen stops at the end of the array, so a name that fills it without a terminator is still
    // read correctly.
    return CString(record->name, static_cast<int>(strnlen(record->name, sizeof record->name)));
}

void ClearKeyWizardText() {
    if (g_keyWizardText != nullptr)
        g_keyWizardText->Empty();
    else
        GetCurrentPageParam()->SetName("");
}
