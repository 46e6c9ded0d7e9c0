#pragma once
// The formula tools the library's requests open: picking, formula search, alarms, block and linked
// analysis, the trading-system test. Installed in the request table when the library sets its manager
// up; the tool windows that stay open are ended when the library closes, before their code can go
// with the module.

// Puts every tool's opener in the request table and lets the block analysis take its formulas from
// the manager.
void InstallFormulaToolOpeners();
// Stops the indicator picks still running and ends the tool windows that are still open (the alarm
// manager, the block analysis, linked analyses, formula searches).
void CloseFormulaToolWindows();
