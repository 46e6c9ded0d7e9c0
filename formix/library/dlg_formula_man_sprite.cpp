// The manager keeps the keyboard sprite, made with the main program's window as its owner.
#include "formix/library/dlg_formula_man.h"

#include "formix/library/formix_state.h"
#include "formix/sprite/wnd_keyboard.h"

void CDlgFormulaMan::CreateKeyboardSprite() {
    if (m_sprite || !Formix().hostWindow)
        return;
    auto* sprite = new CWndKeyboard;
    if (!sprite->CreateSprite(Formix().hostWindow)) {
        delete sprite;
        return;
    }
    m_sprite = sprite;
}

void CDlgFormulaMan::PassToKeyboardSprite(int argument, ExpressRequest* request) {
    CreateKeyboardSprite();
    if (m_sprite)
        m_sprite->List().OnExpressRequest(argument, request);
}

INT_PTR CDlgFormulaMan::ShowKeyboardSprite(int command, ExpressRequest* request) {
    return m_sprite ? m_sprite->OnShowRequest(command, request) : 0;
}
