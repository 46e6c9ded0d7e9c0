#pragma once
// Test support: the account service's answers read back. The account data is taken as the page
// frame hands such an answer on to the trading container, its heads are checked, its text is split
// into a table, and a table's values are found by column name as the program's readers find them.
#include "common/messages/kwemtor_records.h"
#include "lmr/tables/account_service_columns.h"
#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_answer_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <optional>
#include <string>
#include <vector>

// The fields of a text between its separators, empty ones kept; a separator at the very end makes
// no empty last field.
inline std::vector<std::string> DemoSplitFields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t from = 0;
    while (from < text.size()) {
        const size_t at = std::min(text.find(separator, from), text.size());
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return fields;
}

// The text of an answer carrying the account data of the function, its heads checked.
inline std::string DemoAccountText(const std::string& answer, SHORT function) {
    const std::optional<std::vector<BYTE>> record = MakeKwemtorAccountRecords(answer.data(), answer.size());
    if (!record) {
        ADD_FAILURE() << "the account data runs past the answer";
        return {};
    }
    EXPECT_EQ(ReadField<DWORD>(record->data(), 0), 35u);
    EXPECT_EQ(ReadField<DWORD>(record->data(), 4), record->size());
    const std::string data(record->begin() + sizeof(KwemtorRecordHeader), record->end());
    EXPECT_EQ(answer_head::kBody + data.size(), answer.size()) << "the data fills the answer";
    using namespace account_data;
    if (data.size() < kPacket + kText)
        return {};
    const DWORD lengthWord = ReadField<DWORD>(data.data(), kTransportLength);
    EXPECT_EQ(ntohl(lengthWord), data.size() - kPacket) << "the transport head counts what follows it";
    const DWORD sequenceWord = ReadField<DWORD>(data.data(), kTransportSequence);
    EXPECT_EQ(ReadField<DWORD>(data.data(), kTransportCheck),
              ((lengthWord << 19) | (lengthWord >> 13)) ^ ((sequenceWord << 25) | (sequenceWord >> 7)));
    EXPECT_EQ(ReadField<BYTE>(data.data(), kPacket + kDirection), 1);
    EXPECT_EQ(ReadField<SHORT>(data.data(), kPacket + kFunction), function);
    EXPECT_EQ(ReadField<LONG>(data.data(), kPacket + kError), 0) << "no error";
    const DWORD textLength = ReadField<DWORD>(data.data(), kPacket + kTextLength);
    EXPECT_EQ(kPacket + kText + textLength, data.size());
    return data.substr(kPacket + kText);
}

// A text table: its column names and its rows, each row's values in the columns' order.
struct DemoTextTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// The table of a text: column count, row count, names, then the values row by row, each field
// followed by the byte 0x01. Empty when the counts do not cover the fields.
inline DemoTextTable DemoReadTextTable(const std::string& text) {
    const std::vector<std::string> fields = DemoSplitFields(text, '\x01');
    DemoTextTable table;
    if (fields.size() < 2)
        return table;
    const size_t columns = std::stoul(fields[0]), rows = std::stoul(fields[1]);
    EXPECT_EQ(fields.size(), 2 + columns * (rows + 1)) << "the counts cover the fields";
    if (fields.size() != 2 + columns * (rows + 1))
        return table;
    table.columns.assign(fields.begin() + 2, fields.begin() + 2 + static_cast<long>(columns));
    for (size_t row = 0; row < rows; ++row) {
        const auto first = fields.begin() + 2 + static_cast<long>(columns * (row + 1));
        table.rows.emplace_back(first, first + static_cast<long>(columns));
    }
    return table;
}

// Where each named column lies in a table's column list, in the order of the names; nothing when one
// of them is missing.
inline std::optional<std::vector<size_t>> DemoColumnPositions(const std::vector<std::string>& columns,
                                                              const char* const* names, size_t count) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < count; ++i) {
        const auto found = std::find(columns.begin(), columns.end(), names[i]);
        if (found == columns.end())
            return std::nullopt;
        positions.push_back(static_cast<size_t>(found - columns.begin()));
    }
    return positions;
}

// The value of a column in a row; "(missing)" without such a column or row.
inline std::string DemoCell(const DemoTextTable& table, size_t row, const char* column) {
    const std::optional<std::vector<size_t>> at = DemoColumnPositions(table.columns, &column, 1);
    return at && row < table.rows.size() ? table.rows[row][(*at)[0]] : std::string("(missing)");
}
