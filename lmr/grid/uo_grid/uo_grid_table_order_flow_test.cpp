/*
 * Checks that order-flow answers reach the right cells of a two-row grid, and that bar columns get
 * their range from the cell texts. The fixture fills the cells with "old", so a test can tell a
 * cell that was skipped from one that was written. Answer builds a packet for the second
 * instrument and sends it through the delivery helper, and Cell reads the same instrument's row
 * back. Cells keep their text between answers within a test, so the order of the calls matters.
 */
#include "lmr/grid/grid_table_test_support.h"

#include "common/config/comm_notify_test_support.h"

#include <cstring>

namespace {

class OrderFlowTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // The order-flow ids get their column properties before MakeColumns asks for columns such
        // as 10128 and 10141.
        for (WORD id = 10128; id <= 10146; ++id)
            FindColGroupMap("股票行情字段")
                ->AddColProperty(id, new CZovTableColProperty(id, -1, 0x27, -1, -1, -1, 8), "股票行情字段");
        MakeColumns({10047, 10204, 10205, 10216, 10228, 10128, 10130, 10132, 10135, 10138, 10141});
        ShowTable(900, 300);
        StockUserInfo* list[] = {&stocks[0], &stocks[1]};
        ListCodes(list, 2);
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col < Table()->GetColumnCount(); ++col)
                Table()->SetItemText(row, col, "old");
    }
    // An answer of one entry for the second instrument, delivered as the dispatcher delivers the
    // answers to the table's requests (or to another table's).
    void Answer(SHORT subKind, const std::vector<BYTE>& values, LONG count = 1, bool ours = true) {
        // The 36 zero bytes are the packet head; the fields are then copied in at the offsets
        // OnListAnswer reads.
        std::vector<BYTE> packet(36, 0);
        const WORD type = 0x0509;
        // A token one higher than the table's own stands for a request made by another table.
        const DWORD requester = Table()->GetRequesterToken() + (ours ? 0 : 1);
        std::memcpy(packet.data(), &type, 2);
        packet[2] = CurrentAskSerial();
        std::memcpy(packet.data() + 4, &requester, 4);
        std::memcpy(packet.data() + 16, &subKind, 2);
        std::memcpy(packet.data() + 32, &count, 4);
        const BYTE* code = reinterpret_cast<const BYTE*>(&stocks[1].code);
        // The 8 bytes of the code open the entry and the values follow, so twelve floats make the
        // 56 bytes of sub-kind 106.
        packet.insert(packet.end(), code, code + 8);
        packet.insert(packet.end(), values.begin(), values.end());
        DeliverWholePacket(*Table(), packet);
    }
    template <typename T> static std::vector<BYTE> Values(std::initializer_list<T> values) {
        std::vector<BYTE> bytes(values.size() * sizeof(T));
        std::memcpy(bytes.data(), std::data(values), bytes.size());
        return bytes;
    }
    // Row 2 belongs to stocks[1], the instrument Answer sends.
    CString Cell(WORD id) { return Table()->GetItemText(2, Table()->FindColumnIndex(id)); }
};

TEST_F(OrderFlowTest, FloatFamiliesSkipValuesThatShowAsZero) {
    // 0.0004 formats as 0.000 and leaves "old" in 10204, while -1.25 is written with three
    // decimals.
    std::initializer_list<float> ddx = {0.0004f, -1.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Answer(106, Values(ddx));
    EXPECT_EQ(CString("old"), Cell(10204));
    EXPECT_EQ(CString("-1.250"), Cell(10205));
    Answer(107, Values<float>({2.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CString("2.500"), Cell(10216));
    Answer(108, Values<float>({3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CString("3.000"), Cell(10228));
    EXPECT_EQ(CString("old"), Table()->GetItemText(1, Table()->FindColumnIndex(10228))) << "another row";
}

TEST_F(OrderFlowTest, CountsShowInTheColumnOfTheirSign) {
    struct Case {
        SHORT s1;
        SHORT s3;
        const char* rising1;
        const char* falling1;
        const char* rising3;
        const char* falling3;
    };
    // The expectations build on one another: after 5 and then -5, the rising cell still reads "5"
    // beside the new "-5", and the 0 of the last case leaves both alone.
    const Case cases[] = {{5, -7, "5", "old", "old", "-7"}, {-5, 0, "5", "-5", "old", "-7"}, {0, 2, "5", "-5", "2", "-7"}};
    for (const Case& c : cases) {
        Answer(101, Values<SHORT>({c.s1, 0, c.s3, 0, 0}));
        EXPECT_EQ(CString(c.rising1), Cell(10128)) << c.s1;
        EXPECT_EQ(CString(c.falling1), Cell(10130)) << c.s1;
        EXPECT_EQ(CString(c.rising3), Cell(10132)) << c.s3;
        EXPECT_EQ(CString(c.falling3), Cell(10135)) << c.s3;
    }
    // Sub-kind 100 writes its zero. The 40 belongs to 10144, which has no column in this grid, so
    // it is dropped.
    Answer(100, Values<LONG>({0, 12, 40}));
    EXPECT_EQ(CString("0"), Cell(10138));
    EXPECT_EQ(CString("12"), Cell(10141));
}

TEST_F(OrderFlowTest, AnswersThatDoNotFitChangeNothing) {
    // Sub-kind 105 has no entry size, so the answer is left before any entry is read.
    Answer(105, Values<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The packet is 36 + 8 + 8 = 52 bytes, short of the 92 that one entry of 106 needs.
    Answer(106, Values<float>({1, 1}));           // the entry is cut short
    Answer(106, Values<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 0);
    Answer(99, Values<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    Answer(106, Values<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 1, false); // another table's
    for (WORD id : {10204, 10205, 10128})
        EXPECT_EQ(CString("old"), Cell(id)) << id;
}

TEST_F(OrderFlowTest, BarColumnsKeepTheRangeOfTheirVisibleValues) {
    // The column becomes a bar column just for this test; its mask bit is taken away again at the
    // end.
    hxTableColume* ddx = static_cast<hxTableColume*>(Table()->GetColumn(Table()->FindColumnIndex(10204)));
    *ddx->mask |= 0x2000000;
    Table()->SetItemText(1, Table()->FindColumnIndex(10204), "-0.500");
    Table()->SetItemText(2, Table()->FindColumnIndex(10204), "+2.250");
    Table()->ComputeColumnRanges();
    EXPECT_FLOAT_EQ(2.25f, ddx->barMax);
    EXPECT_FLOAT_EQ(-0.5f, ddx->barMin);
    // A column drawn as text keeps no range.
    hxTableColume* ddy = static_cast<hxTableColume*>(Table()->GetColumn(Table()->FindColumnIndex(10205)));
    Table()->ComputeColumnRanges();
    // Without a bar bit ComputeColumnRange returns before it sets the starting extremes, so barMax
    // still holds 0.
    EXPECT_FLOAT_EQ(0.0f, ddy->barMax);
    *ddx->mask &= ~0x2000000u;
}

} // namespace
