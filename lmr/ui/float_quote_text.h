#pragma once
// The texts of a floating-watch quote as the contract window and the floating quote windows draw
// them: one left, centred or right line in a font and colour, a price without its sign column, and a
// label followed by its value on one row.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

class CDC;
class CFont;
struct UserItemData;

void DrawQuoteLine(CDC* dc, CFont* font, COLORREF colour, const CString& text, CRect box, UINT format);
// The house price format of the record's unit and decimals, without its sign column.
CString FloatPriceText(int price, const UserItemData& record);
// The label from labelX on the box's row in the fixed-text colour, then the value in the box.
void DrawLabelledValue(CDC* dc, CFont* font, int labelX, const CRect& box, const char* label,
                       const CString& value, COLORREF valueColour);
