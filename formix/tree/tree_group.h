#pragma once
// The data of a group or formula item of a formula tree. Several items, in one tree or in several,
// may show the same formula; each has its own record. The value belongs to a formula map.
#include "platform/base/win_types.h"
#include "platform/controls/commctrl.h"

class CExpValue;

constexpr BYTE kTreeGroupGroup = 2;
constexpr BYTE kTreeGroupFormula = 4;

struct CTreeGroup {
    BYTE kind = kTreeGroupGroup;
    HTREEITEM item = nullptr;
    CExpValue* value = nullptr;
};
