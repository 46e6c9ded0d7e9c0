#pragma once
// The German texts of the forms by target name: what the program shows when no translation file
// replaces them, and the defaults a translation falls back to.
#include <initializer_list>

#include "inkpane/translation.h"
#include "platform/window/wnd.h"

namespace inkpane {

FormTexts VorgabeTexte();

// A control of a form and the text it shows; id 0 is the form's own caption.
struct FormText {
    UINT id;
    const char* target;
};

// Every control of the table gets its text; a target without a text leaves the control as it is.
void FormTexteSetzen(CWnd& form, const FormTexts& texts, std::initializer_list<FormText> table);

} // namespace inkpane
