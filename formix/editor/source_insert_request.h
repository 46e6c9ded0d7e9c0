#pragma once
// The request that puts text or a formula's body into the formula source view, sent with message
// 1127: the caret offset to add after the inserted text and, directly after it, the payload (a
// CString, or with wParam kInsertFormulaBody a CExpression). In memory only.
#include "platform/base/win_types.h"

constexpr UINT kInsertSourceMessage = 1127;
constexpr WPARAM kInsertFormulaBody = 0x800000;

#pragma pack(push, 1)
struct SourceInsertRequest {
    short caretOffset;
    void* payload;
};
#pragma pack(pop)
