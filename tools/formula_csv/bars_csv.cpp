/*
 * Turns CSV text into packed bar records. ReadCsvBars trims each line and hands it to ParseLine,
 * which splits it at commas and gives the first field to ParseDate and the other six to
 * ParseNumber. The first line that fails ends the read, and its reason goes back with the line
 * number. The dates decide between day and minute bars, and one input must hold a single kind.
 */
#include "tools/formula_csv/bars_csv.h"

#include "tools/formula_csv/formula_session.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

// The packed date of a date field, in day form, or in minute form when it carries a time.
bool ParseDate(const std::string& field, DWORD& packed, bool& minute) {
    int year = 0, month = 0, day = 0, hour = 0, min = 0;
    int used = 0;
    minute = false;
    // The dashed form is tried first: on 20240105 it stops after the year for want of a dash, and
    // the second form reads the digits. %n gives the length consumed, after which a time may
    // follow.
    if (std::sscanf(field.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) == 3 ||
        std::sscanf(field.c_str(), "%4d%2d%2d%n", &year, &month, &day, &used) == 3) {
        const char* rest = field.c_str() + used;
        while (*rest == ' ' || *rest == 'T')
            ++rest;
        if (*rest) {
            int timeUsed = 0;
            // The time must end the field, so 09:31 passes and 09:31:00 does not.
            if (std::sscanf(rest, "%2d:%2d%n", &hour, &min, &timeUsed) != 2 || rest[timeUsed] != '\0')
                return false;
            minute = true;
        }
    } else {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || min > 59 || hour < 0 || min < 0)
        return false;
    if (minute) {
        // Years count from 1990 so that the minute form fits 32 bits: 2024-01-05 09:31 becomes 34
        // * 100000000 + 1050931 = 3401050931. The year 2033 would need 4300000000, past the DWORD
        // maximum of 4294967295.
        if (year < 1990 || year > 2032)
            return false;
        packed = static_cast<DWORD>(year - 1990) * 100000000u +
                 static_cast<DWORD>(month * 1000000 + day * 10000 + hour * 100 + min);
    } else {
        if (year < 1900 || year > 9999)
            return false;
        packed = static_cast<DWORD>(year * 10000 + month * 100 + day);
    }
    return true;
}

bool ParseNumber(const std::string& field, double limit, double scale, double& value) {
    char* end = nullptr;
    const double number = std::strtod(field.c_str(), &end);
    // An empty field, trailing text, infinity and NaN fail here.
    if (end == field.c_str() || *end != '\0' || !std::isfinite(number))
        return false;
    // Rounding comes before the limit check, so the limit applies to the number as stored: 12.345
    // at scale 1000 becomes 12345.
    value = std::round(number * scale);
    return std::fabs(value) <= limit;
}

std::string Trimmed(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from])))
        ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1])))
        --to;
    return text.substr(from, to - from);
}

bool ParseLine(const std::string& line, StockDay& bar, bool& minute, std::string& reason) {
    std::vector<std::string> fields;
    std::stringstream columns(line);
    for (std::string field; std::getline(columns, field, ',');)
        fields.push_back(Trimmed(field));
    if (fields.size() != 7) {
        reason = "expected 7 fields (date, open, high, low, close, volume, amount)";
        return false;
    }
    bar = StockDay{};
    if (!ParseDate(fields[0], bar.date, minute)) {
        reason = "bad date '" + fields[0] + "'";
        return false;
    }
    // The bar record keeps prices and amounts as 32-bit whole numbers and volumes unsigned.
    constexpr double kLongLimit = std::numeric_limits<LONG>::max() - 1;
    double values[6] = {};
    const double limits[6] = {
        kLongLimit, kLongLimit, kLongLimit, kLongLimit, std::numeric_limits<DWORD>::max() - 1.0, kLongLimit};
    for (int i = 0; i < 6; ++i) {
        const double scale = i < 4 ? kPriceUnit : 1;
        // ParseNumber checks only the magnitude, so the volume, which is cast to an unsigned
        // DWORD, needs its own test for a negative value.
        if (!ParseNumber(fields[i + 1], limits[i], scale, values[i]) || (i == 4 && values[i] < 0)) {
            reason = "bad or out-of-range number '" + fields[i + 1] + "'";
            return false;
        }
    }
    bar.open = static_cast<LONG>(values[0]);
    bar.high = static_cast<LONG>(values[1]);
    bar.low = static_cast<LONG>(values[2]);
    bar.close = static_cast<LONG>(values[3]);
    bar.volume = static_cast<DWORD>(values[4]);
    bar.amount = static_cast<LONG>(values[5]);
    return true;
}

} // namespace

bool ReadCsvBars(std::istream& in, CsvBars& out, std::string* error) {
    out = CsvBars{};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // This also drops the carriage return that getline leaves on files with Windows line ends.
        line = Trimmed(line);
        if (line.empty() || (number == 1 && !std::isdigit(static_cast<unsigned char>(line[0]))))
            continue;
        StockDay bar;
        bool minute = false;
        std::string reason;
        // The first bar sets the kind. A later line that parses but differs in kind leaves reason
        // empty, which selects the mixed-bars message below. Bars read before a failing line stay
        // in out.
        if (!ParseLine(line, bar, minute, reason) || (!out.bars.empty() && minute != out.minuteBars)) {
            if (error)
                *error = "line " + std::to_string(number) + ": " +
                         (reason.empty() ? "day and minute bars mixed" : reason);
            return false;
        }
        out.minuteBars = minute;
        out.bars.push_back(bar);
    }
    return true;
}
