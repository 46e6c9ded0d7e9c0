#pragma once
// The block analysis item dialog takes its formulas from the formula manager: a new indicator from
// the manager's edit dialog, an existing formula from the formula data browser. Installed while the
// library's manager is set up, taken away when the library closes.
void InstallManagerFormulaSource();
void RemoveManagerFormulaSource();
