/*
 * Turns column records into semicolon-separated lines and back, and keeps those lines in a profile
 * file under decimal id keys. Single lines are read, written and deleted through the profile
 * calls, while a group is merged in memory and written in one call. Applying a line,
 * WriteColPropertyCfg and WriteColPropertySection set savedWidth to width; WriteColPropertyLine
 * takes a const record and leaves it.
 */
#include "lmr/grid/col_property_file.h"

#include "common/config/user_path.h"
#include "lmr/grid/column_dictionary.h"
#include "platform/base/profile.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <optional>
#include <vector>

namespace {

CString ColumnKey(WORD id) {
    CString key;
    key.Format("%u", static_cast<unsigned>(id));
    return key;
}

// Empty fields are dropped, not kept as blanks: "a;;b" gives a and b, so later fields move up one
// place. The last field needs no semicolon after it.
std::vector<CString> NonEmptyFields(const CString& value) {
    std::vector<CString> fields;
    const std::string& text = value.str();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            fields.emplace_back(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    return fields;
}

std::optional<long> FieldNumber(const CString& field) {
    const char* begin = field;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(begin, &end, 10);
    // Without digits end stays at begin. Text after the number is ignored, so "12x" gives 12. The
    // 32-bit bounds matter where long is 64 bits wide.
    if (end == begin || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return std::nullopt;
    return number;
}

void TakeNumber(const CString& field, int& target) {
    if (std::optional<long> number = FieldNumber(field))
        target = static_cast<int>(*number);
}

} // namespace

CString ColPropertyFilePath() {
    return GetUserPath(4, 0) + "ColProperty.cfg";
}

BOOL ReadColPropertyCfg(WORD id, CString& value, const CString& section) {
    const CString file = ColPropertyFilePath();
    const CString key = ColumnKey(id);
    std::vector<char> buffer(256);
    for (;;) {
        const DWORD length =
            GetPrivateProfileString(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), file);
        // A value that does not fit comes back cut to size - 1 characters, so with 256 bytes a
        // length of 254 is known to be whole, while 255 is read again with 512.
        if (length + 1 < buffer.size()) {
            value = CString(buffer.data());
            return length > 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

void WriteColPropertyCfg(WORD id, CZovTableColProperty* record, const CString& section, const CString& file) {
    if (record == nullptr)
        record = GetColProperty(id);
    if (record == nullptr)
        return;
    record->savedWidth = record->width;
    WriteColPropertyLine(id, *record, section, file);
}

namespace {

CString ColPropertyLineOf(const CZovTableColProperty& record) {
    CString line;
    line.Format("%s;%i;%i;%i;%i;%i;%i", static_cast<LPCSTR>(record.caption), record.dataMask,
                record.dataFormat, record.columnMask, record.headerFormat, record.colorId,
                static_cast<int>(record.width));
    return line;
}

// The section's lines as the profile lists them, in file order.
std::vector<std::string> SectionLines(const CString& section, const CString& file) {
    std::vector<char> buffer(4096);
    DWORD length = 0;
    for (;;) {
        length = GetPrivateProfileSection(section, buffer.data(), static_cast<DWORD>(buffer.size()), file);
        // This call reports size - 2 when it cuts the list, hence + 2 here where a single value
        // needs + 1.
        if (length + 2 < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::string> lines;
    for (size_t at = 0; at < length && buffer[at] != '\0';) {
        lines.emplace_back(buffer.data() + at);
        at += lines.back().size() + 1;
    }
    return lines;
}

// For "  10047 =x" the key is "10047". A line with no equals sign, or with nothing before it,
// gives an empty string, which matches no id, so the caller copies that line unchanged.
std::string TrimmedKey(const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return std::string();
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t", equals == 0 ? 0 : equals - 1);
    return first < equals && last != std::string::npos ? line.substr(first, last - first + 1) : std::string();
}

} // namespace

void WriteColPropertyLine(WORD id, const CZovTableColProperty& record, const CString& section,
                          const CString& file) {
    WritePrivateProfileString(section.IsEmpty() ? GetColGroupName(id) : section, ColumnKey(id),
                              ColPropertyLineOf(record), file.IsEmpty() ? ColPropertyFilePath() : file);
}

void WriteColPropertySection(const CString& section, const std::vector<ColPropertyEntry>& records) {
    if (records.empty())
        return;
    const CString file = ColPropertyFilePath();
    // Keyed by the id's text: an id given twice keeps its later record and is written once.
    std::map<std::string, CString> values;
    for (const ColPropertyEntry& entry : records) {
        entry.record->savedWidth = entry.record->width;
        values[ColumnKey(entry.id).str()] = ColPropertyLineOf(*entry.record);
    }
    // The section's other lines stay where they are; a record's line replaces its old one in place
    // and new ones follow, as writing them one by one would leave them.
    std::string text;
    for (const std::string& line : SectionLines(section, file)) {
        const auto own = values.find(TrimmedKey(line));
        if (own == values.end()) {
            text += line;
        } else {
            text += own->first + "=" + own->second.str();
            // Erasing marks the id as written, so the loop over the records below appends just
            // those the section did not have.
            values.erase(own);
        }
        text += '\0';
    }
    // Walks the records and not the map, so new lines follow in the caller's order.
    for (const ColPropertyEntry& entry : records) {
        const auto own = values.find(ColumnKey(entry.id).str());
        if (own == values.end())
            continue;
        text += own->first + "=" + own->second.str();
        text += '\0';
        values.erase(own);
    }
    // An empty string ends the list. The call below replaces the whole section, which is why the
    // unrelated lines were copied into text.
    text += '\0';
    WritePrivateProfileSection(section, text.c_str(), file);
}

bool ApplyColPropertyLine(const CString& value, CZovTableColProperty& record, bool keepCaption) {
    const std::vector<CString> fields = NonEmptyFields(value);
    if (fields.size() < 7)
        return false;
    if (!keepCaption)
        record.caption = fields[0];
    TakeNumber(fields[1], record.dataMask);
    TakeNumber(fields[2], record.dataFormat);
    TakeNumber(fields[3], record.columnMask);
    TakeNumber(fields[4], record.headerFormat);
    TakeNumber(fields[5], record.colorId);
    // 127 is the largest value a signed char can be relied on to hold.
    if (std::optional<long> width = FieldNumber(fields[6]); width && *width >= 0 && *width <= 127)
        record.width = static_cast<signed char>(*width);
    record.savedWidth = record.width;
    return true;
}

void RemoveColPropertyLine(WORD id) {
    // A null value makes the profile call delete the key.
    WritePrivateProfileString(GetColGroupName(id), ColumnKey(id), nullptr, ColPropertyFilePath());
}
