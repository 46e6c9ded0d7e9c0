/*
 * Routes a numbered request from the main program either to the formula manager or to a tool's
 * opener. DispatchExpressRequest makes sure there is a manager, then tries the 0xF00 part of the
 * type, a few whole types, the two tool tables and finally the range for adding instruments to the
 * alarm. The first match ends the search, so the order of these steps is part of the behaviour.
 * Openers sit in one shared table that SetExpressOpener fills and OpenExpressTool reads; an empty
 * slot answers 0.
 */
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

// A static inside the function is built on first use, so an opener can be installed even while
// other files' globals are being initialised. The slots start out null.
std::array<ExpressOpener, static_cast<size_t>(ExpressTool::Count)>& Openers() {
    static std::array<ExpressOpener, static_cast<size_t>(ExpressTool::Count)> openers{};
    return openers;
}

// The edit dialog's mode word for a new formula the main program asked for.
constexpr short kHostRequestMode = 12;

// "Compile Data" 32 with -1: how many instruments are selected on the main program's page.
constexpr WPARAM kSelectedInstrumentCount = 32;

// The alarm manager is opened hidden first, so it is there when the adding tool opens. The main
// program is then asked for its number of selected instruments. With no host window the count is
// 0, which leads to the message just as an empty selection does. The answer is 0 on both paths.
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

struct ToolOfRequest {
    int type;
    ExpressTool tool;
};

// The tools some whole request types open, looked for before the 0xF00 part of the type.
constexpr ToolOfRequest kToolsByType[] = {
    {0x900, ExpressTool::ConditionPicking}, {0x920, ExpressTool::IndicatorPicking},
    {0x930, ExpressTool::IntelligentPicking}, {0x950, ExpressTool::SystemTestWizard},
    {0x960, ExpressTool::SystemSelection},
};

// The tools the other requests open by the 0xF00 part of their type.
constexpr ToolOfRequest kToolsByGroup[] = {
    {0x700, ExpressTool::DataBrowser},   {0x800, ExpressTool::DataBrowser},    {0xA00, ExpressTool::ConditionPicking},
    {0xB00, ExpressTool::BlockAnalysis}, {0xC00, ExpressTool::LinkedAnalysis}, {0xD00, ExpressTool::FormulaFind},
    {0xE00, ExpressTool::AlarmManager},
};

// Of the tools only the alarm manager answers the program: with its window.
INT_PTR OpenTool(ExpressTool tool, int showCommand, ExpressRequest* request) {
    const INT_PTR answer = OpenExpressTool(tool, showCommand, request);
    return tool == ExpressTool::AlarmManager ? answer : 0;
}

// The requests told apart by their 0xF00 part.
INT_PTR DispatchByGroup(int showCommand, ExpressRequest* request, bool& handled) {
    // Assumed handled until the default case says otherwise, because 0 is also a proper answer of
    // several cases and can't show that nothing matched.
    handled = true;
    // Only these four bits count here: 0x405 goes to case 0x400 and its low digit is left for
    // CreateEmbeddedTree, while 0x1001 and 0x2000 give 0 and fall through to the default.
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
        // The caller gets the tree pointer itself as the answer, and 0 when no tree could be made.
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

// A missing call or request answers 0 before a manager is created for it. The answer may be a
// number or a pointer cast to INT_PTR, depending on the request.
INT_PTR DispatchExpressRequest(int showCommand, ExpressCall* call) {
    ExpressRequest* request = call ? call->request : nullptr;
    if (!request)
        return 0;
    if (!Manager())
        CreateManager(nullptr);
    // Creation can fail, and the steps below use the manager without asking again.
    if (!Manager())
        return 0;
    bool handled = false;
    const INT_PTR grouped = DispatchByGroup(showCommand, request, handled);
    if (handled)
        return grouped;
    const int type = request->type;
    if (type == 0x1001)
        return reinterpret_cast<INT_PTR>(Manager()->OpenNewFormula(FormulaKindSystem, kHostRequestMode));
    if (type == 0x2000) {
        Manager()->SaveAllTrees();
        return 0;
    }
    // Whole types go first because the 0x900 requests differ in their lower digits: 0x920 and
    // 0x950 open different tools. The group table has no 0x900 entry, so a type such as 0x910
    // finds no tool and ends with 0.
    for (const ToolOfRequest& entry : kToolsByType)
        if (entry.type == type)
            return OpenTool(entry.tool, showCommand, request);
    // Here the low byte doesn't matter to the choice: 0xA12 opens the same tool as 0xA00. The
    // opener still gets the full request and can read the type itself.
    for (const ToolOfRequest& entry : kToolsByGroup)
        if (entry.type == (type & 0xF00))
            return OpenTool(entry.tool, showCommand, request);
    // 0x1001 lies in this range but was answered above with a new system formula, so it doesn't
    // get here.
    if (type >= 0x1000 && type <= 0x10FF)
        return AddInstrumentsToAlarm(showCommand, request);
    return 0;
}
