#pragma once
// The account service's text records, for the tests of the account-service codecs and for the demo
// market, whose quote server hands it the account requests that reach it (packet type 0x0C0A).
//
// A request is the quote-channel wrapper (type 0x0C0A at 0, the requester at 4, the payload's
// length at 20, the payload from 24) around the request record (the 19-byte head: lead byte 1, the
// function number at 4, the text's length at 11; then the text), either directly or inside a framed
// packet (a 16-byte head starting with the mark 0xAF822574, big-endian). The text is a table: column
// count, row count, names and values, separated by the byte 0x01.
//
// The answer is the account data the terminal reads: the 16-byte transport head (the packet length,
// big-endian, at 4; a sequence word at 8; at 12 the check of the words at 4 and 8: the first rotated
// left by 19 bits, exclusive-or the second rotated left by 25, on the words as stored), the 19-byte
// head (direction 1, the function, the text's length, an error number) and the answer table, all
// behind the answer record's own head (0x0C0A at 0, the requester at 4, the data's length at 16, the
// data from 20). A function the service has no table for is answered with an error: error number
// and the table error_no, error_info. Texts are GBK.
//
// Tests set the table or the error of a function and read what the requests asked.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace peers {

constexpr uint16_t kAccountRecordType = 0x0C0A;

struct AccountTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// The check of a transport head's words at 4 and 8, as they lie in memory.
uint32_t AccountHeadCheck(uint32_t word4, uint32_t word8);
// A table as text: column count, row count, names, values, each followed by the byte 0x01.
std::string AccountTableText(const AccountTable& table);
// The account data of an answer: the transport head (with the sequence as its second word), the
// packet head of the function with the error number, and the text.
std::string AccountAnswerData(int16_t function, const std::string& text, int32_t errorNumber,
                              uint32_t sequence);

class AccountRecordService {
public:
    void SetTable(int16_t function, AccountTable table);
    void SetError(int16_t function, int32_t errorNumber, std::string message);
    // The answer record to one request record as the quote channel carries it; empty when the bytes
    // are not an account request.
    std::string Answer(std::string_view request);
    // "<function> <name>=<value> ..." per request answered, in order.
    std::vector<std::string> Trace() const;

private:
    struct Error {
        int32_t number;
        std::string message;
    };

    mutable std::mutex mutex_;
    std::map<int16_t, AccountTable> tables_;
    std::map<int16_t, Error> errors_;
    std::vector<std::string> trace_;
    uint32_t sequence_ = 0;
};

} // namespace peers
