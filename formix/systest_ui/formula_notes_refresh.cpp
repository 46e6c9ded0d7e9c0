/*
 * Holds one callback and forwards each chosen formula to it, or drops the formula while none is
 * set.
 */
#include "formix/systest_ui/formula_notes_refresh.h"

namespace {

FormulaNotesRefresher notesRefresher = nullptr;

} // namespace

void SetFormulaNotesRefresher(FormulaNotesRefresher refresher) {
    notesRefresher = refresher;
}

void RefreshFormulaNotes(CExpression* formula) {
    if (notesRefresher)
        notesRefresher(formula);
}
