#pragma once
// What the drawing built-ins share: the truth of a condition, the byte and colour fields of a drawing
// attachment, the result series marked as a drawing, and the text a quoted argument carries.
#include "common/formula/builtin_series.h"

#include <cstdint>

class CString;

// The attachment kinds the chart renderer reads.
constexpr BYTE AttachIcon = 1;
constexpr BYTE AttachLine = 2;
constexpr BYTE AttachText = 3;
constexpr BYTE AttachPolyline = 4;
constexpr BYTE AttachStick = 5;
constexpr BYTE AttachSlopeLine = 8;
constexpr BYTE AttachKLine = 11;

// A condition holds at a bar when it is neither missing nor 0.
inline bool DrawCondition(double value) {
    return !IsMissing(value) && value != 0;
}

// A number truncated toward zero, its low 8 bits.
inline BYTE DrawByte(double value) {
    return static_cast<BYTE>(TruncIndex(value) & 0xFF);
}

// A number truncated toward zero, its low 32 bits (colours and the extra word).
inline LONG DrawWord(double value) {
    return static_cast<LONG>(static_cast<uint32_t>(TruncIndex(value)));
}

// A bar distance in the two distance bytes. Distances beyond 16 bits would wrap into short ones, so
// they stop at the largest the bytes hold.
inline void SetDrawDistance(ValueAttachment& attachment, long long distance) {
    const long long held = distance < 0 ? 0 : (distance > 0xFFFF ? 0xFFFF : distance);
    attachment.param1 = static_cast<BYTE>(held & 0xFF);
    attachment.param2 = static_cast<BYTE>(held >> 8);
}

// A result series of n missing elements marked as a drawing; null when none could be made.
FormulaValue* MakeDrawingSeries(CalcParam* param, int n);

// The text of a quoted argument, or null when the argument is anything else or the text is empty.
const CString* QuotedText(ExpressionNodeList* list, int position);

// The empty-call rule (needed arguments) followed by the evaluation of count arguments.
bool EvaluateDrawArgs(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                      int* ok, BuiltinArg* args, int count, int needed);

// The start of the drawings of a price where a condition holds (polylines, part lines): a condition
// and a price evaluated, at least one of them a series, over a source with bars. False when there is
// nothing to draw; otherwise bars is how many the result covers.
bool EvaluateConditionPrice(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                            CalcParam* param, int* ok, BuiltinArg (&args)[2], int& bars);

// The result of a drawing along a condition series and a price series, marked as a drawing and as
// long as the longer of them; null when either is a plain number or no series could be made.
FormulaValue* DrawingAlong(CalcParam* param, const BuiltinArg& condition, const BuiltinArg& price, int& bars);

// The result of a drawing of a price where a condition holds, at least one of them a series: marked
// as a drawing and as long as the longer of them; null when both are plain numbers or no series could
// be made.
FormulaValue* DrawingOverEither(CalcParam* param, const BuiltinArg& condition, const BuiltinArg& price,
                                int& bars);

// The start of a drawing along a condition series and a price series, the first two of count
// arguments that are all needed: the arguments evaluated, then the result made as DrawingAlong makes
// it; null when there is nothing to draw.
FormulaValue* EvaluateDrawingAlong(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                                   CalcParam* param, int* ok, BuiltinArg* args, int count, int& bars);

// The decimals a drawn number is written with: the first place after which the rest is (nearly) a
// whole number, 1 to 10; whole numbers get 1.
int CountDecimals(double x);
