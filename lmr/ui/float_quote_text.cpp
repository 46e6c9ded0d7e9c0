/*
 * Draws single lines of quote text and turns a price into its text. DrawLabelledValue sends label
 * and value through DrawQuoteLine, which gives the context its former font back but leaves the
 * text colour changed.
 */
#include "lmr/ui/float_quote_text.h"

#include "lmr/ui/user_item_data.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/settings/value_format.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

void DrawQuoteLine(CDC* dc, CFont* font, COLORREF colour, const CString& text, CRect box, UINT format) {
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(colour);
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), &box, format | DT_SINGLELINE | DT_NOPREFIX);
    if (old != nullptr)
        dc->SelectObject(old);
}

CString FloatPriceText(int price, const UserItemData& record) {
    char text[kFormattedValueSize] = {};
    FormatLongValue(price, 0, record.priceUnit, record.decimals, text, 0);
    // The first character is the sign column and is dropped. The test for an empty text keeps text
    // + 1 from stepping past the terminator.
    return text[0] != '\0' ? CString(text + 1) : CString();
}

void DrawLabelledValue(CDC* dc, CFont* font, int labelX, const CRect& box, const char* label,
                       const CString& value, COLORREF valueColour) {
    DrawQuoteLine(dc, font, ChartColor("报表固定文本"), label, CRect(labelX, box.top, box.right, box.bottom),
                  DT_LEFT);
    DrawQuoteLine(dc, font, valueColour, value, box, DT_LEFT);
}
