/*
 * Builds batch records byte by byte and checks what ForEachRequest hands to its callback. BatchOf
 * makes the record, Visited walks it and turns the visits into one text, and the table at the end
 * compares that text with the expected one. Order, lengths and refusal thus show in a single
 * string.
 */
#include "common/store/request_batch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string BatchOf(SHORT count, const std::vector<SHORT>& lengths, const std::string& members) {
    // The count is written as given and not taken from lengths, so the two can disagree.
    // BatchOf(3, {2, 0, 3}, "abcde") gives 18 head bytes, 6 of lengths and 5 of members, 29 in
    // all.
    std::string bytes(18, '\0');
    std::memcpy(bytes.data(), &kBatchRequestType, 2);
    std::memcpy(bytes.data() + 16, &count, 2);
    for (SHORT length : lengths)
        bytes.append(reinterpret_cast<const char*>(&length), 2);
    return bytes + members;
}

// The requests visited, as texts, or "refused".
std::string Visited(const std::string& record) {
    std::string seen;
    const bool whole = ForEachRequest(
        reinterpret_cast<const BYTE*>(record.data()), static_cast<int>(record.size()),
        [&](const BYTE* one, int length) {
            seen += "[" + std::string(reinterpret_cast<const char*>(one), static_cast<size_t>(length)) + "]";
        });
    return whole ? seen : "refused";
}

TEST(RequestBatch, VisitsTheRequestOrEveryMemberOfABatchAndRefusesWhatDoesNotFit) {
    const struct {
        const char* label;
        std::string record;
        std::string visited;
    } cases[] = {
        {"one request", "ab", "[ab]"},
        {"a batch", BatchOf(3, {2, 0, 3}, "abcde"), "[ab][][cde]"},
        {"bytes after the members", BatchOf(1, {2}, "abcd"), "[ab]"},
        {"too short for a record", "a", "refused"},
        {"a batch without its count", BatchOf(0, {}, "").substr(0, 17), "refused"},
        {"a negative count", BatchOf(-1, {}, ""), "refused"},
        {"a count past the length table", BatchOf(2, {1}, ""), "refused"},
        {"a negative member length", BatchOf(1, {-1}, "a"), "refused"},
        {"members past the end", BatchOf(2, {2, 3}, "abcd"), "refused"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.visited, Visited(c.record)) << c.label;
}

} // namespace
