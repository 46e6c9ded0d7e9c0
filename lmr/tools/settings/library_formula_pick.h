#pragma once
// The formula library's own chooser of one formula, as the settings dialogs ask for an indicator.
class CExpression;

// The formula the user chose, or null (cancelled, or no library).
CExpression* PickLibraryFormula();
