/*
 * Answers account requests from tables and errors held in memory by function number. Answer checks
 * and unwraps a request, notes it in the trace, picks an error or a table, and wraps the table's
 * text in two nested heads and the record head. SetTable and SetError may be called at any time,
 * also while requests are served, because one mutex guards the maps, the trace and the sequence
 * counter. A malformed request gets an empty string and leaves no trace line.
 */
#include "tools/peers/account_records_service.h"

#include "tools/peers/peer_trace.h"
#include "tools/peers/wire_bytes.h"

#include <algorithm>
#include <cstdlib>

namespace peers {
namespace {

constexpr uint32_t kFramedMark = 0xAF822574;
constexpr size_t kWrapperHead = 24;
constexpr size_t kFramedHead = 16;
constexpr size_t kPacketHead = 19;
constexpr size_t kAnswerHead = 20;
constexpr char kSeparator = '\x01';
constexpr int32_t kUnknownFunction = 1;

// The count must stay between 1 and 31: with 0 the right shift would be by 32, which is undefined
// for a 32-bit word.
uint32_t RotateLeft(uint32_t word, int bits) {
    return word << bits | word >> (32 - bits);
}

std::vector<std::string> SplitFields(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    // A separator at the very end adds no empty field, while one in the middle does: "a", 0x01,
    // 0x01, "b" gives three fields, the second empty.
    while (start < text.size()) {
        const size_t end = text.find(kSeparator, start);
        fields.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// "name=value ..." of a request table, for the trace; the names as far as the values go.
std::string RequestFields(std::string_view text) {
    const std::vector<std::string> fields = SplitFields(text);
    if (fields.size() < 2)
        return text.empty() ? std::string() : " " + std::string(text);
    // A negative or unreadable column count becomes 0, which leaves the trace line without fields.
    const size_t columns = static_cast<size_t>(std::max(0L, std::strtol(fields[0].c_str(), nullptr, 10)));
    std::string line;
    // Only the first row is shown. With 2 columns the names are fields 2 and 3 and the values 4
    // and 5; the bound on the value's index covers the smaller name index too.
    for (size_t c = 0; c < columns && 2 + columns + c < fields.size(); ++c)
        line += " " + fields[2 + c] + "=" + fields[2 + columns + c];
    return line;
}

} // namespace

uint32_t AccountHeadCheck(uint32_t word4, uint32_t word8) {
    return RotateLeft(word4, 19) ^ RotateLeft(word8, 25);
}

std::string AccountTableText(const AccountTable& table) {
    std::string text =
        std::to_string(table.columns.size()) + kSeparator + std::to_string(table.rows.size()) + kSeparator;
    for (const std::string& column : table.columns)
        text += column + kSeparator;
    for (const auto& row : table.rows)
        for (size_t c = 0; c < table.columns.size(); ++c)
            text += (c < row.size() ? row[c] : std::string()) + kSeparator;
    return text;
}

std::string AccountAnswerData(int16_t function, const std::string& text, int32_t errorNumber,
                              uint32_t sequence) {
    std::string data(kFramedHead + kPacketHead, '\0');
    WriteBig32(data, 0, kFramedMark);
    // The length leaves out the 16-byte framed head: a text of 10 bytes gives 19 + 10 = 29.
    WriteBig32(data, 4, static_cast<uint32_t>(kPacketHead + text.size()));
    WriteBig32(data, 8, sequence);
    // The check is taken from the bytes just written, so both words must be in place first. They
    // are stored big-endian but read back little-endian.
    WriteLittle(data, 12, AccountHeadCheck(ReadLittle(data, 4, 4), ReadLittle(data, 8, 4)), 4);
    data[kFramedHead] = 1;
    data[kFramedHead + 1] = 1;
    WriteLittle(data, kFramedHead + 2, 1, 2);
    WriteLittle(data, kFramedHead + 4, static_cast<uint16_t>(function), 2);
    WriteLittle(data, kFramedHead + 6, 0x08080808, 4);
    WriteLittle(data, kFramedHead + 11, static_cast<uint32_t>(text.size()), 4);
    WriteLittle(data, kFramedHead + 15, static_cast<uint32_t>(errorNumber), 4);
    return data + text;
}

void AccountRecordService::SetTable(int16_t function, AccountTable table) {
    std::lock_guard lock(mutex_);
    // Answer looks for an error before a table, so an old error would hide the new table.
    errors_.erase(function);
    tables_[function] = std::move(table);
}

void AccountRecordService::SetError(int16_t function, int32_t errorNumber, std::string message) {
    std::lock_guard lock(mutex_);
    // A table set earlier stays stored but is not served while the error stands.
    errors_[function] = {errorNumber, std::move(message)};
}

std::vector<std::string> AccountRecordService::Trace() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

std::string AccountRecordService::Answer(std::string_view request) {
    if (request.size() < kWrapperHead || ReadLittle(request, 0, 2) != kAccountRecordType)
        return {};
    const uint32_t requester = ReadLittle(request, 4, 4);
    const size_t payloadLength = ReadLittle(request, 20, 4);
    // The size check above keeps this subtraction from wrapping below zero.
    if (payloadLength > request.size() - kWrapperHead)
        return {};
    std::string_view record = request.substr(kWrapperHead, payloadLength);
    // The framed head is optional and is skipped by its mark alone; its length and check words are
    // not compared.
    if (record.size() >= kFramedHead && ReadBig32(record, 0) == kFramedMark)
        record.remove_prefix(kFramedHead);
    if (record.size() < kPacketHead || record[0] != 1)
        return {};
    const auto function = static_cast<int16_t>(ReadLittle(record, 4, 2));
    const size_t textLength = ReadLittle(record, 11, 4);
    if (textLength > record.size() - kPacketHead)
        return {};
    const std::string_view text = record.substr(kPacketHead, textLength);

    // Held to the end, so trace order and sequence numbers agree between concurrent requests.
    std::lock_guard lock(mutex_);
    AppendTraceLine(trace_, std::to_string(function) + RequestFields(text));
    int32_t errorNumber = 0;
    AccountTable table;
    if (const auto error = errors_.find(function); error != errors_.end()) {
        errorNumber = error->second.number;
        table = {{"error_no", "error_info"}, {{std::to_string(errorNumber), error->second.message}}};
    } else if (const auto found = tables_.find(function); found != tables_.end()) {
        table = found->second;
    } else {
        errorNumber = kUnknownFunction;
        table = {{"error_no", "error_info"}, {{std::to_string(errorNumber), "功能号未开通"}}};
    }
    // The counter moves only here, so refused requests use up no number.
    const std::string data = AccountAnswerData(function, AccountTableText(table), errorNumber, sequence_++);

    std::string answer(kAnswerHead, '\0');
    WriteLittle(answer, 0, kAccountRecordType, 2);
    WriteLittle(answer, 4, requester, 4);
    WriteLittle(answer, 16, static_cast<uint32_t>(data.size()), 4);
    return answer + data;
}

} // namespace peers
