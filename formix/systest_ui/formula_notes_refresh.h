#pragma once
// The formula manager's usage-notes window lives above the test. The module that assembles both sets,
// when it is loaded, how a formula chosen in the test reaches that window; without it nothing does.
class CExpression;

using FormulaNotesRefresher = void (*)(CExpression* formula);

void SetFormulaNotesRefresher(FormulaNotesRefresher refresher);

// Shows the formula's notes in the manager's usage-notes window when that window is visible.
void RefreshFormulaNotes(CExpression* formula);
