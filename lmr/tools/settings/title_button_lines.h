#pragma once
// The lines of "TopTitleButton.cfg" that the market-button dialog edits: fields separated by ","
// with no quoting (an empty field stays empty, a missing one reads empty), and the label rows of
// "RightTabFile.cfg", each followed by ";". Both files are edited by hand.
#include "platform/base/cstring.h"

#include <vector>

// The "more" menu's last line, which opens the customisation and is never shown in its list.
inline constexpr char kMoreMarketsPlaceholder[] = "外汇空.bmp,128,1,102,,自定义,自定义,自定义";

std::vector<CString> SplitButtonLine(const CString& line);
// Field n (1-based) of a split line; empty when the line is shorter.
CString ButtonLineField(const std::vector<CString>& fields, int n);
// A line with fields 1 to 4 of the source, the market as field 5 and the name as fields 6 and 7
// (and 8 with eightFields).
CString MakeButtonLine(const std::vector<CString>& source, const CString& market, const CString& name,
                       bool eightFields);
// The non-empty rows of a label line, in order.
std::vector<CString> SplitLabelRows(const CString& line);
