// formula_csv: compiles a formula and evaluates it over bars read from a CSV file, printing one row
// per bar with the bar's date and each output line's value (an empty field where it is missing).
#include "common/formula/output_line.h"
#include "platform/base/gbk.h"
#include "tools/formula_csv/bars_csv.h"
#include "tools/formula_csv/formula_session.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: formula_csv FORMULA BARS.csv\n"
                         "       formula_csv -f FORMULA_FILE BARS.csv\n"
                         "FORMULA is UTF-8 text, e.g. 'M5:MA(CLOSE,5);M10:MA(CLOSE,10);'\n"
                         "BARS.csv lines: date,open,high,low,close,volume,amount\n");
    // Exit code 2 marks wrong usage; failures to read or compile return 1.
    return 2;
}

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    // Only a failed open returns false; an empty file gives an empty text.
    if (!in)
        return false;
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Undoes the packing of ParseDate, so minute must match the kind of the bars: 3401050931 splits
// into 34 + 1990, 1, 5, 9 and 31 and prints as 2024-01-05 09:31, while the day form 20240105
// prints as 2024-01-05.
std::string DateText(DWORD packed, bool minute) {
    char text[32];
    if (minute)
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", packed / 100000000 + 1990,
                      packed / 1000000 % 100, packed / 10000 % 100, packed / 100 % 100, packed % 100);
    else
        std::snprintf(text, sizeof text, "%04u-%02u-%02u", packed / 10000, packed / 100 % 100, packed % 100);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::string formulaText;
    const char* csvPath = nullptr;
    // The -f form needs both a file and a CSV path after it; with two arguments the first is taken
    // as formula text.
    if (argc == 4 && std::string(argv[1]) == "-f") {
        if (!ReadFile(argv[2], formulaText)) {
            std::fprintf(stderr, "formula_csv: cannot read %s\n", argv[2]);
            return 1;
        }
        csvPath = argv[3];
    } else if (argc == 3) {
        formulaText = argv[1];
        csvPath = argv[2];
    } else {
        return Usage();
    }
    std::ifstream csv(csvPath, std::ios::binary);
    if (!csv) {
        std::fprintf(stderr, "formula_csv: cannot read %s\n", csvPath);
        return 1;
    }
    CsvBars bars;
    std::string error;
    if (!ReadCsvBars(csv, bars, &error)) {
        std::fprintf(stderr, "formula_csv: %s: %s\n", csvPath, error.c_str());
        return 1;
    }
    FormulaSession session;
    const bool minute = bars.minuteBars;
    // The dates are copied out because the bars are moved into the session next, and each row
    // still needs its date.
    std::vector<DWORD> dates;
    for (const StockDay& bar : bars.bars)
        dates.push_back(bar.date);
    session.LoadBars(std::move(bars.bars), minute);
    // The session works in GBK and this program's input and output in UTF-8, so the formula is
    // converted going in and the message coming out.
    if (!session.Compile(platform::Utf8ToGbk(formulaText), &error)) {
        std::fprintf(stderr, "formula_csv: %s\n", platform::GbkToUtf8(error).c_str());
        return 1;
    }
    // This refers to the session's own list, which another Compile would free.
    const CLinePropertyArray& lines = session.Run();
    std::string row = "date";
    for (INT_PTR l = 0; l < lines.GetSize(); ++l)
        row += "," + platform::GbkToUtf8(lines[l]->name.GetString());
    std::puts(row.c_str());
    for (size_t i = 0; i < dates.size(); ++i) {
        row = DateText(dates[i], minute);
        for (INT_PTR l = 0; l < lines.GetSize(); ++l) {
            // The comma goes in before the value is checked, so a missing value still keeps its
            // column. An output may have no series, or fewer values than there are bars, so both
            // are tested before the value is read.
            row += ',';
            const CLineProperty* line = lines[l];
            if (line->series && static_cast<LONG>(i) < line->count && !IsMissing(line->series[i].value)) {
                char value[64];
                std::snprintf(value, sizeof value, "%.10g", line->series[i].value);
                row += value;
            }
        }
        std::puts(row.c_str());
    }
    return 0;
}
