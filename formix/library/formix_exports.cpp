// The seven functions the main program binds by name; everything the library does starts here, on
// the main program's user-interface thread.
#include "formix/library/formix_exports.h"
#include "formix/library/dlg_formula_man.h"
#include "formix/library/express_dispatch.h"
#include "formix/library/formix_state.h"
#include "formix/library/formula_recompile.h"
#include "formix/library/manager_lifetime.h"

#include "common/controls/control_colors.h"
#include "common/formula/formix_api.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

// "Compile Drag Data" 0x100C: the formula's frequently-used mark changed.
constexpr WPARAM kFrequentMarkChanged = 0x100C;

// The record that comes with "ZOV WINDOW DATA ROROVOZI"; lives in memory only.
struct WindowKeyRecord {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

int RelayToFocusWindow(WindowKeyRecord* record) {
    CDlgFormulaMan* manager = Manager();
    if (!Formix().app || !record || manager->IsWindowVisible())
        return 0;
    HWND focus = ::GetFocus();
    if (!focus || !::IsWindow(focus))
        return 0;
    const HWND managerWindow = manager->GetSafeHwnd();
    if (focus != managerWindow && !::IsChild(managerWindow, focus))
        manager->SetFocus();
    record->window = focus;
    ::SendMessage(focus, record->message, record->wParam, record->lParam);
    return 1;
}

} // namespace

FORMIX_EXPORT INT_PTR ZovOpenCompile(HWND parent, int** show, int mode) {
    Formix().openMode = mode;
    if (CDlgFormulaMan* manager = Manager()) {
        manager->ShowEx(1);
        return ManagerResult();
    }
    CreateManager(parent);
    if (Manager() && show && *show && **show)
        Manager()->ShowWindow(SW_SHOW);
    return ManagerResult();
}

FORMIX_EXPORT int ZovCloseCompile(int) {
    CloseManager();
    return 0;
}

FORMIX_EXPORT INT_PTR ZovOpenExpress(int showCommand, ExpressCall* call) {
    return DispatchExpressRequest(showCommand, call);
}

FORMIX_EXPORT int ZovOnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CDlgFormulaMan* manager = Manager();
    if (!manager)
        return 0;
    if (message == messages::CompileDragDataMessage()) {
        if (!wParam || !lParam)
            return 0;
        if (wParam == kFrequentMarkChanged) {
            manager->SendMessage(message, wParam, lParam);
            return 0;
        }
        return RecompileFormula(reinterpret_cast<CExpression*>(lParam), reinterpret_cast<LPCSTR>(wParam));
    }
    if (message == messages::WindowDataRorovoziMessage())
        return RelayToFocusWindow(reinterpret_cast<WindowKeyRecord*>(lParam));
    manager->SendMessage(message, wParam, lParam);
    return 0;
}

FORMIX_EXPORT CExpression* UOFindExpression(CString name) {
    CMapVariabile* map = Formix().formulaMap;
    if (!map)
        return nullptr;
    name.MakeUpper();
    // A name search matches every formula whose name holds the text: MA is found in MACD too, so the
    // formula of exactly that name wins over the first one that only holds it.
    CExpression* firstHolding = nullptr;
    for (INT_PTR i = 0; i < map->GetOrderCount(); ++i) {
        CValue* value = map->GetOrderAt(i);
        if (!value || !(value->flags & ValueIsExpValue))
            continue;
        CString described;
        CExpression* formula = value->GetExpression();
        if (!value->IsMatch(name, described, MatchName) || !formula)
            continue;
        if (formula->name.CompareNoCase(name) == 0)
            return formula;
        if (!firstHolding)
            firstHolding = formula;
    }
    return firstHolding;
}

FORMIX_EXPORT CExpression* UOShowExpression(CString name) {
    CDlgFormulaMan* manager = Manager();
    if (!manager)
        return nullptr;
    CExpression* formula = UOFindExpression(name);
    if (formula)
        manager->OnDragCommand(0x1002, reinterpret_cast<LPARAM>(formula));
    return formula;
}

FORMIX_EXPORT void SetControlColor(int kind, ControlColorTable* table) {
    SetControlColorTable(kind, table);
}
