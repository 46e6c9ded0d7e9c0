/*
 * Splits a received text at "\r\n" into a fresh list and moves it over the one process-wide table,
 * which readers then see through a reference; a null or empty text clears it.
 */
#include "common/config/report_info_table.h"

#include "platform/base/resting_state.h"

#include <string>
#include <string_view>

namespace {

std::vector<CString>& Table() {
    static std::vector<CString> table;
    return table;
}

const platform::RestingState kReportInfoTableState(
    "report-information table",
    [] { return Table().empty() ? std::string() : std::to_string(Table().size()) + " lines"; },
    [] { Table().clear(); });

} // namespace

int ReplaceReportInfoTable(const char* text, int length) {
    std::vector<CString> lines;
    if (text == nullptr || length <= 0) {
        Table().clear();
        return 0;
    }
    const std::string_view whole(text, static_cast<size_t>(length));
    for (size_t start = 0; start < whole.size();) {
        size_t end = whole.find("\r\n", start);
        if (end == std::string_view::npos)
            end = whole.size();
        lines.emplace_back(whole.data() + start, static_cast<int>(end - start));
        // After an unterminated last line start passes the end and the loop stops; a closing
        // "\r\n" leaves start at the end, so no empty line follows.
        start = end + 2;
    }
    Table() = std::move(lines);
    return static_cast<int>(Table().size());
}

const std::vector<CString>& GetReportInfoTable() {
    return Table();
}
