#include "formix/library/express_dispatch.h"

#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_state.h"
#include "formix/library/manager_lifetime.h"

#include "formix/editor/dlg_formula_edit.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/formix_api.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <array>

namespace {

std::array<ExpressOpener, static_cast<size_t>(ExpressTool::Count)>& Openers() {
    static std::array<ExpressOpener, static_cast<size_t>(ExpressTool::Count)> openers{};
    return openers;
}

// The edit dialog's mode word for a new formula the main program asked for.
constexpr short kHostRequestMode = 12;

// "Compile Data" 32 with -1: how many instruments are selected on the main program's page.
constexpr WPARAM kSelectedInstrumentCount = 32;

INT_PTR AddInstrumentsToAlarm(int showCommand, ExpressRequest* request) {
    OpenExpressTool(ExpressTool::AlarmManager, SW_HIDE, request);
    const HWND host = Formix().hostWindow;
    const LRESULT selected =
        host ? ::SendMessage(host, messages::CompileDataMessage(), kSelectedInstrumentCount, -1) : 0;
    if (selected < 1) {
        ::MessageBox(host, "没有加入！", "提示", MB_ICONINFORMATION);
        return 0;
    }
    OpenExpressTool(ExpressTool::AddStockToAlarm, showCommand, request);
    return 0;
}

// The requests told apart by their 0xF00 part.
INT_PTR DispatchByGroup(int showCommand, ExpressRequest* request, bool& handled) {
    handled = true;
    switch (request->type & 0xF00) {
    case 0x100:
        Manager()->SendMessage(kTreeSelectionNotice, kSelectionOpenFormula,
                               reinterpret_cast<LPARAM>(request->owner));
        return 0;
    case 0x200:
        return Manager()->ShowNotesFor(static_cast<CExpression*>(request->owner));
    case 0x300:
        return Manager()->ShowParametersFor(static_cast<CExpression*>(request->owner));
    case 0x400:
        return reinterpret_cast<INT_PTR>(Manager()->CreateEmbeddedTree(request));
    case 0x500:
        Manager()->PassToKeyboardSprite(showCommand, request);
        return 0;
    case 0x600:
        return Manager()->ShowKeyboardSprite(showCommand, request);
    case 0xF00:
        return reinterpret_cast<INT_PTR>(Manager()->OpenNewFormula(FormulaKindIndicator, kHostRequestMode));
    default:
        handled = false;
        return 0;
    }
}

} // namespace

INT_PTR OpenExpressTool(ExpressTool tool, int showCommand, ExpressRequest* request) {
    ExpressOpener opener = Openers()[static_cast<size_t>(tool)];
    return opener ? opener(showCommand, request) : 0;
}

void SetExpressOpener(ExpressTool tool, ExpressOpener opener) {
    Openers()[static_cast<size_t>(tool)] = opener;
}

INT_PTR DispatchExpressRequest(int showCommand, ExpressCall* call) {
    ExpressRequest* request = call ? call->request : nullptr;
    if (!request)
        return 0;
    if (!Manager())
        CreateManager(nullptr);
    if (!Manager())
        return 0;
    bool handled = false;
    const INT_PTR grouped = DispatchByGroup(showCommand, request, handled);
    if (handled)
        return grouped;
    const int type = request->type;
    switch (type) {
    case 0x1001:
        return reinterpret_cast<INT_PTR>(Manager()->OpenNewFormula(FormulaKindSystem, kHostRequestMode));
    case 0x2000:
        Manager()->SaveAllTrees();
        return 0;
    case 0x900:
    case 0xA00:
        OpenExpressTool(ExpressTool::ConditionPicking, showCommand, request);
        return 0;
    case 0x920:
        OpenExpressTool(ExpressTool::IndicatorPicking, showCommand, request);
        return 0;
    case 0x930:
        OpenExpressTool(ExpressTool::IntelligentPicking, showCommand, request);
        return 0;
    case 0x950:
        OpenExpressTool(ExpressTool::SystemTestWizard, showCommand, request);
        return 0;
    case 0x960:
        OpenExpressTool(ExpressTool::SystemSelection, showCommand, request);
        return 0;
    default:
        break;
    }
    switch (type & 0xF00) {
    case 0x700:
    case 0x800:
        OpenExpressTool(ExpressTool::DataBrowser, showCommand, request);
        return 0;
    case 0xA00:
        OpenExpressTool(ExpressTool::ConditionPicking, showCommand, request);
        return 0;
    case 0xB00:
        OpenExpressTool(ExpressTool::BlockAnalysis, showCommand, request);
        return 0;
    case 0xC00:
        OpenExpressTool(ExpressTool::LinkedAnalysis, showCommand, request);
        return 0;
    case 0xD00:
        OpenExpressTool(ExpressTool::FormulaFind, showCommand, request);
        return 0;
    case 0xE00:
        return OpenExpressTool(ExpressTool::AlarmManager, showCommand, request);
    default:
        break;
    }
    if (type >= 0x1000 && type <= 0x10FF)
        return AddInstrumentsToAlarm(showCommand, request);
    return 0;
}
