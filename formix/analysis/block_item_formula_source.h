#pragma once
// Where the item dialog gets a formula: a new indicator made in the formula editor, or one chosen
// in the formula data browser. Both belong to the formula manager, which lives above this folder;
// the library installs the manager's source here with its tools and takes it away when it closes.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class BlockItemFormulaSource {
public:
    // The name of a new indicator the user made and confirmed; FALSE when none was made.
    virtual BOOL MakeNewIndicator(CString& name) = 0;
    // The name of the formula the user chose after the prompt; FALSE when none was chosen.
    virtual BOOL ChooseFormula(LPCSTR prompt, CString& name) = 0;

protected:
    ~BlockItemFormulaSource() = default;
};

// Null while there is no formula manager: the two buttons then do nothing.
void SetBlockItemFormulaSource(BlockItemFormulaSource* source);
BlockItemFormulaSource* GetBlockItemFormulaSource();
