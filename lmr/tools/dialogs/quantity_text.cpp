#include "lmr/tools/dialogs/quantity_text.h"

#include <cmath>

namespace {

struct Shown {
    double number;
    const char* format;
    double unit;
};

Shown ShownQuantity(long long value, int scale, QuantityStyle style) {
    const long long s = scale > 1 ? scale : 1;
    const double v = static_cast<double>(value);
    const auto per = [s](long long base) { return static_cast<double>(base / s); };
    if (style == QuantityStyle::Amount) {
        if (value >= 100000000 / s)
            return {v / per(100000000), "%.2f千亿", 1e11};
        if (value >= 100000 / s)
            return {v / per(100000), "%.2f亿", 1e8};
        const double x = s > 1 ? v * static_cast<double>(s) : v;
        return x >= 10 ? Shown{x / 10, "%.2f万", 10000} : Shown{x * 1000, "%.2f", 1};
    }
    if (value >= 100000000 / s)
        return {v / per(100000000), "%.2f亿", 1e8};
    if (value >= 10000 / s)
        return {v / per(10000), "%.2f万", 10000};
    if (s == 1)
        return {v, "%.f", 1};
    const double x = v * static_cast<double>(s);
    return x >= 10000 ? Shown{x / 10000, "%.2f万", 10000} : Shown{x, "%.f", 1};
}

} // namespace

CString PrintedNumber(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

CString FormatQuantity(long long value, int scale, QuantityStyle style, double* rounded) {
    const Shown shown = ShownQuantity(value, scale, style);
    if (rounded != nullptr)
        *rounded = std::trunc((shown.number + 0.005) * 100 + 1e-15) * shown.unit / 100;
    CString text;
    text.Format(shown.format, shown.number);
    return text;
}
