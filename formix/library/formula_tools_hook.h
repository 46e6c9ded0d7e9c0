#pragma once
// The formula tools (picking, formula search, alarms, block and linked analysis, the trading-system
// test) are built above the library. The module that assembles the library with them hands over, when
// it is loaded, how to put their openers in the request table and how to end them; the library calls
// these as its manager is made and closed. Without them no tool is there, and the tools' requests
// answer 0 as a request without an action does.
struct FormulaToolsHook {
    // Puts every tool's opener in the request table.
    void (*install)() = nullptr;
    // Stops the tools' runs and ends the tool windows that are still open.
    void (*close)() = nullptr;
};

void SetFormulaToolsHook(const FormulaToolsHook& hook);

// What the making and the closing of the manager call.
void InstallFormulaTools();
void CloseFormulaTools();
