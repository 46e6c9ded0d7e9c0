/*
 * Holds a borrowed pointer to the typed text; nothing here copies or frees it, so the lender takes
 * it back before the text dies.
 */
#include "lmr/chart/key_wizard_text.h"

#include "platform/base/resting_state.h"

namespace {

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
