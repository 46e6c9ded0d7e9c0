#pragma once
// A read-only rich edit that is written by appending coloured runs: plain texts, lines, and the
// report's label/value pairs, each label right-aligned and each value left-aligned in 18 characters.
#include "platform/controls/rich_edit.h"

// The report's colours.
constexpr COLORREF kReportLabelColour = 0x000000;
constexpr COLORREF kReportValueColour = 0xFF0000;
constexpr COLORREF kReportHeadingColour = 0x0000FF;
constexpr COLORREF kReportSpacingColour = 0xFFFFFF;

class CRichEditCtrlEx : public CRichEditCtrl {
public:
    // Child, visible, bordered, both scroll bars, read-only and multi-line, in the default GUI font.
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);
    // Empties the text; read-only is lifted for the moment it takes.
    void Clear();
    void AppendText(LPCSTR text, COLORREF colour);
    void AppendLine(LPCSTR text, COLORREF colour);
    void AppendPair(LPCSTR label, LPCSTR value, COLORREF labelColour, COLORREF valueColour, BOOL newLine);
    void AppendTwoPairs(LPCSTR label1, LPCSTR value1, LPCSTR label2, LPCSTR value2, COLORREF labelColour,
                        COLORREF valueColour, BOOL newLine);
};
