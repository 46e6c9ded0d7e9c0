/*
 * Checks the bytes of the requests a table makes, field by field at their offsets. A test shows a
 * list of some kind through ShowList, may set a page and a sort column, and then calls
 * MakeRequestPacket, whose result depends on all three. Unsorted tables ask for the quotes of
 * their visible rows; sorted ones send a sort request, or sort by name locally and then ask for
 * quotes. Nothing is sent, so no server is needed.
 */
#include "common/store/finance_tables.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/packet_field_test_support.h"

#include <cstring>

namespace {

CodeInfo CodeAt(const AskPacket& packet, size_t offset) {
    return PacketField<CodeInfo>(packet, offset);
}

// Compares exactly six bytes, since a code fills its field without a terminating zero.
bool SameCode(const CodeInfo& a, const CodeInfo& b) {
    return a.market == b.market && std::memcmp(a.code, b.code, 6) == 0;
}

class TableRequestsTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // Replaces the table made by the base fixture, so it has to follow the base SetUp and
        // precede ShowList, which configures and shows it.
        table = std::make_unique<OnePageTable>();
        futures.code.market = 0x4101;
        std::memcpy(futures.code.code, "IF0001", 6);
        std::snprintf(futures.name, sizeof(futures.name), "期指");
    }
    // A shown table of 名称, 现价, 涨幅%, 每股收益 over the instruments, of the given list kind, over a
    // market or, for the market word 0x0400, the named block.
    void ShowList(std::vector<StockUserInfo*> list, int listKind, WORD market = 0x1101, LPCSTR name = "") {
        MakeColumns({10047, 10049, 10057, 11195, 10204});
        StockLinkParam param{};
        param.type = 130;
        param.flags = listKind;
        param.code.market = market;
        param.SetName(name);
        table->SetTableParam(&param);
        ShowTable(700, 300);
        ListCodes(list);
        // Valid only after ShowList; until then page is null, and the tests reach the table
        // through it.
        page = static_cast<OnePageTable*>(Table());
    }
    // 市盈率, computed here from the finance figures, shown from the extended quote set.
    void AddEarningsRatioColumn() {
        FindColGroupMap("股票行情字段")
            ->AddColProperty(10124, new CZovTableColProperty(10124, -1, 0x27, -1, -1, -1, 8), "股票行情字段");
        page->AddColumn(10124);
        // The column joins a table that is already built, so the map from ids to positions is made
        // again; the tests look 10124 up through FindColumnIndex right after.
        page->BuildColumnIndexMap();
    }
    // Pointers into the fixture's own array, so a name changed there is seen by the table as well.
    std::vector<StockUserInfo*> FourStocks() { return {&stocks[0], &stocks[1], &stocks[2], &stocks[3]}; }

    StockUserInfo futures;
    OnePageTable* page = nullptr;
};

TEST_F(TableRequestsTest, VisibleRowsAreAskedUnderTheTablesToken) {
    ShowList(FourStocks(), 0x100);
    std::vector<StockUserInfo*> asked;
    std::vector<AskPacket> more;
    // A serial of 9 is passed to be found again in byte 2.
    const AskPacket packet = page->MakeRequestPacket(9, 0, &asked, &more);
    EXPECT_TRUE(more.empty());
    // The header row above the first data row has no instrument; the four rows follow it.
    ASSERT_EQ(20u + 8 * 5 + 8, packet.size());
    EXPECT_EQ(kQuoteAskType, PacketField<WORD>(packet, 0));
    EXPECT_EQ(9, packet[2]);
    EXPECT_EQ(page->GetRequesterToken(), PacketField<DWORD>(packet, 4));
    EXPECT_NE(0u, page->GetRequesterToken());
    EXPECT_TRUE(SameCode(stocks[0].code, CodeAt(packet, 8)));
    // The packet has room for five rows and a spare entry, 68 bytes in all, but the header row has
    // no code and is not counted.
    EXPECT_EQ(4, PacketField<SHORT>(packet, 16));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameCode(stocks[i].code, CodeAt(packet, 20 + 8 * i))) << i;
    EXPECT_EQ(4u, asked.size());
    // A second table must get another token, or its answers could not be told from this one's.
    EXPECT_NE(page->GetRequesterToken(), OnePageTable().GetRequesterToken());
}

TEST_F(TableRequestsTest, AListMixingMarketsAsksEachServerKindApart) {
    // The future stands between the stocks to show that records are grouped by server kind and not
    // cut along the row order.
    ShowList({&stocks[0], &futures, &stocks[1]}, 0x300);
    std::vector<AskPacket> more;
    const AskPacket last = page->MakeRequestPacket(3, 0, nullptr, &more);
    ASSERT_EQ(1u, more.size());
    const AskPacket& first = more[0];
    // Stocks first: two codes, counted with one more, in codes x 8 + 36 bytes.
    ASSERT_EQ(2u * 8 + 36, first.size());
    EXPECT_EQ(3, PacketField<SHORT>(first, 16));
    // The second stock follows the first directly, at 20 + 8, although a future lies between them
    // in the list.
    EXPECT_TRUE(SameCode(stocks[1].code, CodeAt(first, 28)));
    EXPECT_EQ(0, PacketField<LONG>(first, 36)) << "zero beyond the codes";
    // The futures record comes back as the return value because its kind is the last one found;
    // the stock record went into the vector.
    ASSERT_EQ(1u * 8 + 36, last.size());
    EXPECT_EQ(2, PacketField<SHORT>(last, 16));
    EXPECT_TRUE(SameCode(futures.code, CodeAt(last, 20)));
    for (const AskPacket* packet : {&first, &last})
        EXPECT_EQ(page->GetRequesterToken(), PacketField<DWORD>(*packet, 4));
}

TEST(QuoteListRequestTest, CodesInOrderAndMissingInstrumentsAsZeroCodes) {
    StockUserInfo a, b;
    a.code.market = 0x1101;
    std::memcpy(a.code.code, "600000", 6);
    b.code.market = 0x1201;
    std::memcpy(b.code.code, "000001", 6);
    const AskPacket two = MakeQuoteListRequest(4, 77, {&a, nullptr, &b});
    ASSERT_EQ(20u + 3 * 8, two.size());
    EXPECT_EQ(0x0201, PacketField<WORD>(two, 0));
    EXPECT_EQ(77u, PacketField<DWORD>(two, 4));
    EXPECT_EQ(3, PacketField<SHORT>(two, 16));
    EXPECT_EQ(0, PacketField<WORD>(two, 8)) << "no current code for several";
    // The null entry occupies the second slot, at 20 + 8, and pushes the third code to 36.
    EXPECT_EQ(0, PacketField<WORD>(two, 28));
    EXPECT_TRUE(SameCode(b.code, CodeAt(two, 36)));
    // With a single instrument its code is also in the head, at offset 8.
    EXPECT_TRUE(SameCode(a.code, CodeAt(MakeQuoteListRequest(4, 77, {&a}), 8)));
    EXPECT_TRUE(MakeQuoteListRequest(4, 77, {}).empty());
}

TEST_F(TableRequestsTest, AMarketListIsSortedByTheServerOnePageAtATime) {
    ShowList(FourStocks(), 0x100);
    // Only part of the list is on the page, so that the request can be seen to name a start and a
    // length: both are expected as 2, at offsets 22 and 24.
    page->ShowPage(3, 4);
    struct Case {
        WORD column;
        BOOL ascending;
        LONG sentColumn;
        BYTE descending;
        WORD options;
    };
    // The direction is sent inverted, as a descending flag: FALSE for ascending becomes 1. Column
    // 10204 alone adds 0x10 to the options 6.
    const Case cases[] = {{10057, FALSE, 10057, 1, 6}, {10049, TRUE, 10049, 0, 6}, {10204, FALSE, 10204, 1, 0x16}};
    for (const Case& c : cases) {
        page->SetSortColumn(page->FindColumnIndex(c.column), c.ascending);
        // Null for both lists is allowed when the caller wants only the packet.
        const AskPacket packet = page->MakeRequestPacket(2, 0, nullptr, nullptr);
        ASSERT_EQ(20u + 8 * 3, packet.size()) << c.column;
        EXPECT_EQ(kSortAskType, PacketField<WORD>(packet, 0));
        EXPECT_EQ(3, PacketField<SHORT>(packet, 16));
        EXPECT_EQ(c.options, PacketField<WORD>(packet, 18));
        EXPECT_EQ(0x1101, PacketField<WORD>(packet, 20));
        EXPECT_EQ(2, PacketField<SHORT>(packet, 22));
        EXPECT_EQ(2, PacketField<SHORT>(packet, 24));
        EXPECT_EQ(c.descending, packet[26]);
        EXPECT_EQ(c.sentColumn, PacketField<LONG>(packet, 28));
        EXPECT_EQ(0, PacketField<SHORT>(packet, 32));
    }
    // A new column layout starts unsorted.
    TableUpdateParam update;
    // An update left at its defaults is enough to drop the sort column.
    page->ApplyTableUpdate(&update);
    EXPECT_EQ(-1, page->GetSortColumn());
}

TEST_F(TableRequestsTest, ABlockSortedByEarningsSendsItsCodesAndLocalValues) {
    auto* earnings = new HisFinanceData{};
    earnings->valid = 1;
    earnings->figures[34] = 0.25f; // 11195
    // The finance figures go into a store outside the fixture, so they must be in place before the
    // request reads them and are released at the end of the test.
    ASSERT_TRUE(AddFinanceEntry(&stocks[1].code, earnings));
    ShowList(FourStocks(), 0x200);
    page->ShowPage(1, 4);
    page->SetSortList(page->GetCodeList());
    AddEarningsRatioColumn();
    // 10124 has its values computed here, so the request has to carry them along with the codes.
    page->SetSortColumn(page->FindColumnIndex(10124), FALSE);
    const AskPacket packet = page->MakeRequestPacket(2, -1, nullptr, nullptr);
    // n + 3 units for the codes, (4n + 4) / 8 rounded up for the values.
    ASSERT_EQ(20u + 8 * (4 + 3 + 3), packet.size());
    EXPECT_EQ(0x0800, PacketField<WORD>(packet, 20));
    EXPECT_EQ(4, PacketField<SHORT>(packet, 32));
    // The two lowest bits of byte 3 are masked off; only the six above them are compared.
    EXPECT_EQ(1 << 2, packet[3] & 0xFC);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameCode(stocks[i].code, CodeAt(packet, 36 + 8 * i)));
    // Just stocks[1] has finance figures. The others send 0 and keep their places, so value i
    // belongs to code i. The values begin at 36 + 4 * 8 = 68.
    const float expected[] = {0, 250, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(expected[i], PacketField<float>(packet, 68 + 4 * i)) << i;
    // Making the packet has a lasting effect: the list kind given as 0x200 reads 0x300 afterwards.
    EXPECT_EQ(0x300, page->GetTableParam().flags & 0xF00) << "a sorted block is a code list for good";
    ReleaseFinanceData(1);
}

TEST_F(TableRequestsTest, ABlockTheServerKnowsByNameIsSortedUnderItsName) {
    // The market word 0x0400 marks a named block, so the name is what identifies the list to the
    // server.
    ShowList(FourStocks(), 0x400, 0x0400, "自选股");
    page->ShowPage(1, 4);
    AddEarningsRatioColumn();
    page->SetSortColumn(page->FindColumnIndex(10124), FALSE);
    const AskPacket packet = page->MakeRequestPacket(2, 0, nullptr, nullptr);
    // (36n + 24) / 8 units, rounded up: room for a float and the 32-character name.
    ASSERT_EQ(20u + 8 * 21, packet.size());
    EXPECT_EQ(0x0400, PacketField<WORD>(packet, 20));
    EXPECT_EQ(4, PacketField<SHORT>(packet, 32));
    EXPECT_EQ(1 << 2, packet[3] & 0xFC);
    EXPECT_EQ(0.0f, PacketField<float>(packet, 36));
    // The array is padded with zeros and compared over all 32 bytes, so leftovers behind the name
    // in the packet would fail the test too.
    char name[32] = "自选股";
    EXPECT_EQ(0, std::memcmp(packet.data() + 40, name, sizeof name)) << "the name itself, not where it lies";
}

TEST_F(TableRequestsTest, NamesAreSortedHereAndTheRowsAskedForTheirQuotes) {
    // The names are set before the list is shown and run against the list order, so an unsorted
    // result cannot pass.
    std::snprintf(stocks[0].name, sizeof(stocks[0].name), "丁");
    std::snprintf(stocks[1].name, sizeof(stocks[1].name), "甲");
    std::snprintf(stocks[2].name, sizeof(stocks[2].name), "丙");
    std::snprintf(stocks[3].name, sizeof(stocks[3].name), "乙");
    ShowList(FourStocks(), 0x100);
    page->ShowPage(1, 4);
    page->SetSortColumn(page->FindColumnIndex(10047), TRUE);
    const AskPacket packet = page->MakeRequestPacket(2, 0, nullptr, nullptr);
    ASSERT_FALSE(packet.empty());
    // A quote request, not a sort request: the order is settled locally and the server only
    // supplies the rows.
    EXPECT_EQ(kQuoteAskType, PacketField<WORD>(packet, 0));
    // Ordered by the names' bytes as stored.
    std::vector<StockUserInfo*> sorted = FourStocks();
    // Computed with strcmp instead of being written out, because the order of these characters
    // depends on the encoding the names are stored in.
    std::sort(sorted.begin(), sorted.end(),
              [](const StockUserInfo* a, const StockUserInfo* b) { return std::strcmp(a->name, b->name) < 0; });
    for (int i = 0; i < 4; ++i) {
        // Row 0 is the header, so sorted entry i is found in row i + 1.
        EXPECT_EQ(sorted[static_cast<size_t>(i)], page->GetStockByRow(i + 1)) << i;
        EXPECT_TRUE(SameCode(sorted[static_cast<size_t>(i)]->code, CodeAt(packet, 20 + 8 * i))) << i;
    }
}

} // namespace
