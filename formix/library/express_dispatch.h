#pragma once
// The numbered requests of ZovOpenExpress. The formula tools open through a table their own folders
// fill when they are built; a tool that is not there answers 0, as a request without an action does.
#include "platform/base/win_types.h"

struct ExpressCall;
struct ExpressRequest;

enum class ExpressTool {
    DataBrowser,      // 0x700, 0x800
    ConditionPicking, // 0x900, and 0xA00 in its second mode
    IndicatorPicking, // 0x920
    IntelligentPicking,
    SystemTestWizard, // 0x950
    SystemSelection,  // 0x960
    BlockAnalysis,    // 0xB00
    LinkedAnalysis,   // 0xC00
    FormulaFind,      // 0xD00
    // The manager's own search over all kinds: the request's owner is the manager, which gets the
    // activated formula. No request of the program opens it.
    ManagerFormulaFind,
    AlarmManager,     // 0xE00, and made sure of before adding instruments
    AddStockToAlarm,  // 0x1000-0x10FF
    Count
};

using ExpressOpener = INT_PTR (*)(int showCommand, ExpressRequest* request);

// Installs (or, with null, removes) the opener of a tool.
void SetExpressOpener(ExpressTool tool, ExpressOpener opener);

// Opens a tool through its opener; 0 when none is installed.
INT_PTR OpenExpressTool(ExpressTool tool, int showCommand, ExpressRequest* request);

// The whole request: the manager is made first when there is none.
INT_PTR DispatchExpressRequest(int showCommand, ExpressCall* call);
