#pragma once
// The edit that takes only a number as it is typed: digits, backspace and one decimal point after
// at least one character. Pasted text is left as it comes.
#include "common/controls/zov_edit.h"

class CNumberEdit : public CZovEdit {
protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};
