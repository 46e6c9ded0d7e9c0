/*
 * Checks the fixed-layout records for links, pages, requests and cached values: how they are
 * initialised, copied and cut to size. The link record is also stored to bytes and loaded again,
 * with the page file version deciding whether its extra words are read. Several tests first fill a
 * record with other data, so that a field left untouched shows up.
 */
#include "common/formula/cached_value.h"
#include "common/formula/express_request.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/archive_file_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using archive_file_testing::LoadArchiveRecord;
using archive_file_testing::StoreArchiveRecord;

namespace {

StockLinkParam MakeLinkRecord() {
    StockLinkParam link;
    link.Init();
    link.type = 130;
    link.flags = 0x8100;
    link.code.market = 0x1101;
    // The six characters are copied without a terminating NUL, so code that reads them must stop
    // at six.
    std::memcpy(link.code.code, "600000", 6);
    link.SetName("浦发银行");
    for (int i = 0; i < StockLinkParam::kExtraWords; ++i)
        link.extra[i] = static_cast<WORD>(i + 1);
    return link;
}

// The page file version is shared state that the load consults. It goes back to 0 even when the
// load fails, so later tests start from the same version.
bool LoadLinkRecord(StockLinkParam& link, const std::string& bytes, WORD version) {
    SetPageFileVersion(version);
    const bool ok = LoadArchiveRecord(link, bytes);
    SetPageFileVersion(0);
    return ok;
}

TEST(StockLinkParamTest, NameIsABoundedCopy) {
    StockLinkParam link;
    link.Init();
    const std::string forty(40, 'N');
    link.SetName(forty.c_str());
    EXPECT_EQ(std::string(link.GetName()), forty.substr(0, 32));
    link.SetName("AB");
    EXPECT_EQ(std::string(link.GetName()), "AB");
    // This byte held an 'N' from the longer name, so zero shows that a shorter name leaves no old
    // tail.
    EXPECT_EQ(link.name[31], 0);
}

TEST(StockLinkParamTest, StoredFormReadsBackByPageFileVersion) {
    StockLinkParam link = MakeLinkRecord();
    const std::string bytes = StoreArchiveRecord(link);
    // In order: type, flags, market, code length, code, name and extra words, 169 bytes in all.
    ASSERT_EQ(bytes.size(), 4u + 4 + 2 + 1 + 6 + 32 + 120);
    // The literal is split because a hex escape would swallow the digits that follow it.
    EXPECT_EQ(bytes.substr(10, 7), std::string("\x06"
                                               "600000"));

    StockLinkParam old;
    old.Init();
    // Version 0 has no extra words, so loading must leave this 77 alone.
    old.extra[0] = 77;
    ASSERT_TRUE(LoadLinkRecord(old, bytes.substr(0, bytes.size() - 120), 0));
    EXPECT_EQ(old.type, 130);
    EXPECT_EQ(old.flags, 0x8100);
    EXPECT_EQ(old.code, link.code);
    EXPECT_EQ(old.GetName(), link.GetName());
    EXPECT_EQ(old.extra[0], 77);

    StockLinkParam current;
    current.Init();
    ASSERT_TRUE(LoadLinkRecord(current, bytes, 1));
    EXPECT_EQ(std::memcmp(&current, &link, sizeof link), 0);
    // One byte missing fails in version 1; 30 bytes end inside the name, which reaches to 49, and
    // fail in version 0.
    EXPECT_FALSE(LoadLinkRecord(current, bytes.substr(0, bytes.size() - 1), 1));
    EXPECT_FALSE(LoadLinkRecord(current, bytes.substr(0, 30), 0));
}

TEST(StockLinkParamTest, LongStoredCodeIsCutToSixCharacters) {
    // The explicit length 21 keeps the NULs inside the literal. The length byte 0x0A announces ten
    // characters.
    std::string bytes("\x01\0\0\0\0\0\0\0\x01\x11\x0A"
                      "1234567890",
                      21);
    bytes += std::string(32, 'n');
    StockLinkParam link;
    link.Init();
    ASSERT_TRUE(LoadLinkRecord(link, bytes, 0));
    EXPECT_EQ(std::string(link.code.code, 6), "123456");
    EXPECT_EQ(link.code.market, 0x1101);
}

TEST(PageOpenParamTest, NamesKeysLinksAndCopiesKeepThePage) {
    PageOpenParam page;
    page.Reset();
    EXPECT_EQ(page.pageId, -1);
    EXPECT_TRUE(page.IsEmpty());
    const std::string long300(300, 'p');
    page.SetName(long300.c_str());
    EXPECT_EQ(std::string(page.name), long300.substr(0, 255));
    EXPECT_EQ(std::string(page.GetTitle()), long300.substr(0, 255));

    // Setting a key drops the name, so the title falls back to the code.
    CodeInfo key{0x1201, {'0', '0', '0', '0', '0', '1'}};
    page.SetKey(&key);
    EXPECT_FALSE(page.HasName());
    EXPECT_EQ(std::string(page.GetTitle()), "000001");

    StockLinkParam link = MakeLinkRecord();
    PageOpenParam other;
    other.Reset();
    other.pageId = 9;
    other.SetLink(&link);
    page.pageId = 3;
    // A copy takes over the content but not the page number: 3 stays, not 9. Copying from null
    // empties the page and also keeps the number.
    page.CopyFrom(&other);
    EXPECT_EQ(page.pageId, 3);
    EXPECT_EQ(std::memcmp(&page.link, &link, sizeof link), 0);
    page.CopyFrom(nullptr);
    EXPECT_TRUE(page.IsEmpty());
    EXPECT_EQ(page.pageId, 3);
}

TEST(ExpressRequestTest, InitKeepsTheLowTypeBitsAndZeroesTheWholeRecord) {
    ExpressRequest request;
    // The fill makes every byte nonzero, so a field that Init forgot would be seen.
    std::memset(&request, 0xCD, sizeof request);
    request.Init(0x30990);
    EXPECT_EQ(request.type, 0x990);
    EXPECT_EQ(request.data, nullptr);
    EXPECT_EQ(request.further[2], 0);
    ExpressWindowPos pos;
    std::memset(&pos, 0xCD, sizeof pos);
    pos.Init();
    EXPECT_EQ(pos.flags, 0u);
    EXPECT_EQ(pos.byte, 0);
}

TEST(CachedValueTest, ValidOnlyForItsBarAndANumber) {
    CachedValue cached;
    cached.Init();
    EXPECT_FALSE(cached.IsValidFor(-1));
    cached.index = 5;
    cached.value.SetDouble(12.3);
    EXPECT_TRUE(cached.IsValidFor(5));
    EXPECT_FALSE(cached.IsValidFor(6));
    // Both markers for "no value" are refused even though the bar index matches.
    for (LONG none : {MissingValue, LowestValue}) {
        cached.value.SetDouble(none);
        EXPECT_FALSE(cached.IsValidFor(5));
    }
    cached.Reset();
    EXPECT_EQ(cached.index, -1);
    EXPECT_EQ(cached.value.value, -1.0);
}

} // namespace
