#pragma once
// One item of a formula tree as formula files store it: the item's value (nothing, a formula or a
// combined condition), the kind of the root above it, its text, level and images. Files are written
// as a walk through the tree, root, groups and formulas in order.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>

class CArchive;
class CExpValue;
class CExpression;

constexpr BYTE kItemLevelRoot = 1;
constexpr BYTE kItemLevelGroup = 2;
constexpr BYTE kItemLevelFormula = 4;

struct FormulaItemRecord {
    FormulaItemRecord();
    ~FormulaItemRecord();
    FormulaItemRecord(const FormulaItemRecord&) = delete;
    FormulaItemRecord& operator=(const FormulaItemRecord&) = delete;

    // Storing writes the value the record points at; loading makes a new value that the record owns
    // until a tree takes it. A value tag other than 0, 1 or 2 raises the archive's badSchema.
    void Serialize(CArchive& ar);
    // The loaded value, handed over to the caller.
    std::unique_ptr<CExpValue> TakeValue();
    // Makes the record carry a value of its own, as a loaded one.
    void AdoptValue(std::unique_ptr<CExpValue> owned);

    // Not owned while storing; the loaded value while loading.
    CExpValue* value = nullptr;
    BYTE kind = 0;
    CString text;
    BYTE level = 0;
    int image = 0;
    int selectedImage = 0;
    // Used only when items are copied between trees, never stored.
    int stateMask = 16;
    int state = 0;

private:
    std::unique_ptr<CExpValue> m_loaded;
};

// The formula a value stands for; null for no value and for a combined condition.
CExpression* FormulaOfValue(CExpValue* value);
