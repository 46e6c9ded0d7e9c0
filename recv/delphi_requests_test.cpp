#include "recv/delphi_requests.h"

#include "recv/uo_communication.h"

#include "common/stock/code_info_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using stock_testing::Code;

WORD wordAt(const std::vector<BYTE>& bytes, size_t offset) {
    return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

TEST(DelphiRequestsTest, QuoteRequestAddsDistinctCodesRecord) {
    const CodeInfo codes[] = {Code(0x1101, "600000"), Code(0x1201, "000001"), Code(0x1101, "600000")};
    const std::vector<BYTE> batch = BuildCodeRequestBatch(0x0201, codes, 3);
    ASSERT_EQ(batch.size(), 118u);
    EXPECT_EQ(wordAt(batch, 0), 0x8FFE);
    EXPECT_EQ(wordAt(batch, 16), 2);
    EXPECT_EQ(wordAt(batch, 18), 52);
    EXPECT_EQ(wordAt(batch, 20), 44);
    // First record: every code in order, then eight zero bytes.
    EXPECT_EQ(wordAt(batch, 22), 0x0201);
    EXPECT_EQ(batch[22 + 2], 0);
    EXPECT_EQ(wordAt(batch, 22 + 16), 3);
    EXPECT_EQ(memcmp(&batch[22 + 20], codes, sizeof(codes)), 0);
    for (size_t i = 22 + 44; i < 22 + 52; ++i)
        EXPECT_EQ(batch[i], 0) << i;
    // Second record: the distinct codes in order of first appearance.
    const size_t second = 22 + 52;
    EXPECT_EQ(wordAt(batch, second), 0x0A01);
    EXPECT_EQ(wordAt(batch, second + 16), 2);
    EXPECT_EQ(memcmp(&batch[second + 20], &codes[0], 8), 0);
    EXPECT_EQ(memcmp(&batch[second + 28], &codes[1], 8), 0);
}

TEST(DelphiRequestsTest, PlainRequestHasOneRecord) {
    const CodeInfo one = Code(0x1101, "600000");
    const std::vector<BYTE> batch = BuildCodeRequestBatch(0x0A03, &one, 1);
    ASSERT_EQ(batch.size(), 56u);
    EXPECT_EQ(wordAt(batch, 16), 1);
    EXPECT_EQ(wordAt(batch, 18), 36);
    EXPECT_EQ(wordAt(batch, 20), 0x0A03);
}

TEST(DelphiRequestsTest, CodesDifferingInLetterCaseCountOnce) {
    const CodeInfo codes[] = {Code(0x1101, "ab12"), Code(0x1101, "AB12"), Code(0x1201, "ab12")};
    const std::vector<BYTE> batch = BuildCodeRequestBatch(0x0201, codes, 3);
    // Two distinct codes: the market word still tells them apart.
    EXPECT_EQ(wordAt(batch, 20), 20 + 3 * 8);
}

TEST(DelphiRequestsTest, DispatchResults) {
    CUOCommunication* manager = GetThreadCommunication();
    const CodeInfo one = Code(0x1101, "600000");
    EXPECT_EQ(DelphiConnect(manager, nullptr), 0);
    DelphiRequest request{0x0201, nullptr, 1, 5};
    EXPECT_EQ(DelphiConnect(manager, &request), 0);
    struct Case {
        DWORD type;
        DWORD length;
        DWORD handle;
        int result;
    };
    const Case cases[] = {
        {0x0201, 1, 0, -1}, // no session
        {0x0A03, 0, 5, -1}, // no codes
        {0x0A03, 1, 5, 0},  // a handle this thread never opened
        {0x10201, 1, 5, 0}, // only the low half of the type counts
        {0x0101, 0, 5, 0},  // nothing to send
        {0x0101, 8, 5, 0},  // unknown handle
        {0x0301, 1, 5, -1}, // unknown type
    };
    for (const Case& c : cases) {
        request = {c.type, &one, c.length, c.handle};
        EXPECT_EQ(DelphiConnect(manager, &request), c.result) << std::hex << c.type << " " << c.length;
    }
}

} // namespace
