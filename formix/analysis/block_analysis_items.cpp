#include "formix/analysis/block_analysis_items.h"

#include "common/config/user_path.h"
#include "common/config/whole_file_write.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kLongestItemWord = 255;

bool IsWordEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::vector<ListColHandName> FixedBlockColumns() {
    std::vector<ListColHandName> columns(kFixedColumns);
    columns[0].name = "板块名";
    columns[1].name = "股票数";
    return columns;
}

CString FormatItemValue(int format, double value) {
    if (value == 0)
        return format == 1 ? "0.00" : format == 2 ? "0.000" : "0";
    CString text;
    switch (format) {
    case 0:
        text.Format("%d", static_cast<int>(value));
        break;
    case 2:
    case 4:
        text.Format("%.3f", value);
        break;
    case 3:
        text.Format("%e", value);
        break;
    default:
        text.Format("%.2f", value);
        break;
    }
    return text;
}

void ParseItemFile(std::string_view text, std::vector<ListColHandName>& columns) {
    // Lines before the first bracketed name belong to no item.
    size_t current = columns.size();
    size_t at = 0;
    while (text.size() - at >= 2) {
        size_t end = at;
        while (end < text.size() && !IsWordEnd(text[end]) && end - at < kLongestItemWord)
            ++end;
        const std::string_view word = text.substr(at, end - at);
        if (word.size() >= 2 && word.front() == '[' && word.back() == ']') {
            ListColHandName column;
            column.name = CString(word.data() + 1, static_cast<int>(word.size() - 2));
            columns.push_back(column);
            current = columns.size() - 1;
        } else if (!word.empty() && word.front() >= '0' && word.front() <= '9' && current < columns.size()) {
            const std::string copy(word);
            int format = 0;
            int method = 0;
            if (std::sscanf(copy.c_str(), "%d-%d", &format, &method) >= 1)
                columns[current].format = format;
            if (copy.find('-') != std::string::npos)
                columns[current].method = method;
            columns[current].width = kItemColumnWidth;
        } else if (!word.empty() && word.front() == ';' && current < columns.size()) {
            columns[current].formula = CString(word.data() + 1, static_cast<int>(word.size() - 1));
        }
        const size_t lineEnd = text.find('\n', at);
        if (lineEnd == std::string_view::npos)
            break;
        at = lineEnd;
        while (at < text.size() && (text[at] == '\r' || text[at] == '\n'))
            ++at;
    }
}

CString ItemFileText(const std::vector<ListColHandName>& columns) {
    CString text;
    for (size_t c = kFixedColumns; c < columns.size(); ++c) {
        CString item;
        item.Format("[%s]\n;%s\n%d-%d\n", columns[c].name.GetString(), columns[c].formula.GetString(),
                    columns[c].format, columns[c].method);
        text += item;
    }
    return text;
}

CString BlockItemFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "blockanalyse.def";
}

void LoadItemFile(LPCSTR path, std::vector<ListColHandName>& columns) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return;
    std::string text;
    try {
        text.resize(static_cast<size_t>(file.GetLength()));
        if (!text.empty())
            text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    } catch (CException* e) {
        e->Delete();
        return;
    }
    ParseItemFile(text, columns);
}

BOOL SaveItemFile(LPCSTR path, const std::vector<ListColHandName>& columns) {
    const CString text = ItemFileText(columns);
    return WriteFileWhole(path, text.GetString(), static_cast<size_t>(text.GetLength())) ? TRUE : FALSE;
}
