#include "lmr/frame/main_command_code.h"

#include <iterator>

namespace {

// What a row does to the text arguments once it matched.
enum class TextRule { Zero, TakeExtra };

// Sub-codes first to last give the codes from code on, whatever the text.
struct FixedRow {
    int first;
    int last;
    int code;
};
constexpr FixedRow kFixedRows[] = {{115, 120, 2},   {121, 121, 300},  {127, 128, 803}, {129, 129, 700},
                                   {130, 132, 900}, {133, 133, 1000}, {134, 134, 910}, {136, 136, 930},
                                   {137, 137, 810}, {138, 138, 940}};

// A sub-code whose text is a number low to high gives the code from code on.
struct NumberRow {
    int subCode;
    int low;
    int high;
    int code;
    TextRule rule;
};
constexpr NumberRow kNumberRows[] = {{123, 0, 4, 501, TextRule::Zero},
                                     {124, 0, 4, 511, TextRule::Zero},
                                     {125, 2, 14, 602, TextRule::Zero},
                                     {125, 51, 55, 651, TextRule::TakeExtra},
                                     {126, 1, 2, 801, TextRule::TakeExtra}};

// Sub-code 122 names a market by its letters.
constexpr int kMarketSubCode = 122;
constexpr const char* kMarketNames[] = {"ZH", "XFKP", "WH", "HJ", "YY", "GZ", "QH", "WP", "YH", "ZX"};
constexpr int kFirstMarketCode = 401;
// Sub-code 135: "1" and anything else.
constexpr int kChoiceSubCode = 135;

CString CodeText(int code) {
    CString text;
    text.Format("%d", code);
    return text;
}

CString Apply(int code, TextRule rule, CString& text, CString& extra) {
    if (rule == TextRule::Zero) {
        text = "0";
    } else if (rule == TextRule::TakeExtra) {
        text = extra;
        extra = "0";
    }
    return CodeText(code);
}

} // namespace

CString MapMainCommandCode(int code, CString& text, CString& extra) {
    for (const FixedRow& row : kFixedRows)
        if (code >= row.first && code <= row.last)
            return CodeText(row.code + code - row.first);
    if (code == kChoiceSubCode)
        return CodeText(text == "1" ? 941 : 920);
    if (text.IsEmpty())
        return "-1";
    if (code == kMarketSubCode) {
        for (int i = 0; i < static_cast<int>(std::size(kMarketNames)); ++i)
            if (text.CompareNoCase(kMarketNames[i]) == 0)
                return Apply(kFirstMarketCode + i, TextRule::Zero, text, extra);
        return "-1";
    }
    for (const NumberRow& row : kNumberRows) {
        if (row.subCode != code)
            continue;
        for (int number = row.low; number <= row.high; ++number)
            if (text == CodeText(number))
                return Apply(row.code + number - row.low, row.rule, text, extra);
    }
    return "-1";
}
