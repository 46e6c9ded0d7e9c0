#pragma once
// Output lines of an evaluated formula and their styles: one CLineProperty per output, the colour and
// pen record the settings service also keeps per named colour, its font counterpart, and the record
// with which charts and calculators bind a formula line by name.
// These records hold texts and owned objects, so they live in memory only and keep their field order
// rather than a byte layout.
#include "common/formula/formula_value.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"

struct CalcParam;
class CUODataSource;

// The result codes a K-line drawing leaves in its evaluation record's index, which the line then
// keeps: plain or coloured K-lines.
constexpr LONG kPlainKLine = -10000;
constexpr LONG kColouredKLine = -10001;
inline bool IsKLineMark(LONG code) {
    return code == kPlainKLine || code == kColouredKLine;
}
// The first of two result codes that is a K-line mark; 0 when neither is.
inline LONG KLineMarkOf(LONG first, LONG second) {
    return IsKLineMark(first) ? first : IsKLineMark(second) ? second : 0;
}

struct ColorProperty {
    SHORT id;
    COLORREF colour;
    LONG width;
    LONG penStyle;
    CString name;
    BYTE flag;
    WORD extraWord;

    ColorProperty() { Init(); }
    ColorProperty(COLORREF colourValue, LONG widthValue, LONG penStyleValue);
    ColorProperty(SHORT idValue, COLORREF colourValue, LONG widthValue, LONG penStyleValue, LPCSTR nameText);

    void Init();
    // id, colour, width, pen style and name; flag and extraWord stay.
    void Assign(const ColorProperty& other);
    // As Assign; without a source, the fallback style (id -1, cyan, width 1, pen style 1), name kept.
    void CopyFrom(const ColorProperty* other);
    COLORREF GetColor() const { return colour; }
    COLORREF InvertColor() const;
};

struct FontProperty {
    SHORT id;
    // The class library's font object, owned.
    CObject* font;
    CString name;

    FontProperty() { Init(); }
    FontProperty(SHORT idValue, CObject* fontObject, LPCSTR nameText);
    FontProperty(const FontProperty&) = delete;
    FontProperty& operator=(const FontProperty&) = delete;
    ~FontProperty();

    void Init();
};

class CLineProperty {
public:
    LONG lineId = 0;
    CString name;
    // One value per bar, made with HostAlloc kind 4.
    FormulaValue* series = nullptr;
    LONG count = 0;
    LONG capacity = 0;
    WORD word1 = 0;
    // Result code of the evaluation: a K-line mark asks for plain or coloured K-lines.
    LONG int1 = 0;
    LONG drawFlags = 0;
    ColorProperty style;
    FormulaValue value1;
    FormulaValue value2;
    LONG int2 = 0;
    CUODataSource* dataSource = nullptr;
    LONG int3 = -1;
    // Value format text, made with HostAlloc kind 5.
    CString* formatText = nullptr;
    LONG int4 = -1;
    LONG int5 = 0;
    // The series as the column evaluator last wrote it whole: no element of it has an attachment, so
    // the next whole write need not look. The element evaluator forgets it when it writes the line.
    const FormulaValue* plainSeries = nullptr;

    CLineProperty() = default;
    CLineProperty(const CLineProperty&) = delete;
    CLineProperty& operator=(const CLineProperty&) = delete;
    ~CLineProperty();

    // n elements, every one missing; n <= 0 frees the series. The array is kept when it already has n
    // elements. previous is what the caller believes the size to be; the line's own size decides.
    void SetSeriesSize(int n, int previous);
    void FreeSeries();
    bool IsEmpty() const { return series == nullptr; }
    // Element i truncated to an integer; 0 without a series or for a missing element.
    int GetValueAt(int i) const;
    void ResetValues();

    LONG TestDrawFlag(LONG mask) const { return drawFlags & mask; }
    void SetDrawFlag(LONG mask) { drawFlags |= mask; }
    void ClearDrawFlag(LONG mask) { drawFlags &= ~mask; }
    // The mask's bits as the evaluation that filled the line left them in its own record's flags.
    void CopyDrawFlag(LONG mask, LONG evaluationFlags) {
        drawFlags = (drawFlags & ~mask) | (evaluationFlags & mask);
    }
    void SetDrawFlags(LONG flags) { drawFlags = flags; }

    void SetFormatText(LPCSTR text);
    void FreeFormatText();
    // The text shown for one value of the line.
    CString FormatValue(const FormulaValue& value) const;
};

// The last position a write over first..end may touch. A line without a series is first sized to
// the range, and a line shorter than the range is written only as far as it reaches.
int WritableEnd(CLineProperty* line, int end);

// Whether a formula's answer is its result series rather than one number: drawings that answer
// missing still leave their series in the record, and that series is the line.
inline bool AnswersWithSeries(double value, bool hasSeries) {
    return value == SeriesResult || (IsMissing(value) && hasSeries);
}
// Whether a write over first..end reaches the line: a line without a series takes nothing of an
// empty range.
inline bool WriteReaches(const CLineProperty* line, int first, int end) {
    return line->series || first < end;
}
// The end of the positions from first that one number answered fills: first when it fills none (a
// missing number, or a write that does not reach the line).
int NumberAnswerEnd(CLineProperty* line, double value, int first, int end);

struct IndicatorLineDef {
    CString name;
    CString text2;
    CString text3;
    WORD flags = 0;
    ColorProperty style;

    WORD TestFlag(WORD mask) const { return flags & mask; }
    void SetFlag(WORD mask) { flags |= mask; }
    void ClearFlag(WORD mask) { flags &= ~mask; }
    void SetFlags(WORD value) { flags = value; }
    bool IsNameEmpty() const { return name.IsEmpty(); }
    // 0 when equal without regard to case; a null text throws the class library's exception.
    int CompareName(LPCSTR text) const;
};

// The texts of the attachments of the record's series, joined in element order.
CString SeriesText(const CalcParam* param);
