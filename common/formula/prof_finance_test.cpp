/*
 * Tests finance lookups at two levels: the record holder on bytes built in memory, and the formula
 * functions PROFFINON and BLOCKCALC run through a data source. A memory store replaces the files
 * and counts reads, which makes reuse of loaded data visible. The fixture registers that store for
 * the whole process, then compiles and evaluates formula texts and returns each element's value
 * with the date it carries. An empty line in these tests means that the lookup gave no series.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/finance_report_context.h"
#include "common/formula/prof_finance_file.h"

#include <cstring>
#include <map>

using namespace formula_testing;

namespace {

// One finance record: item 5 holds value5, item 6 holds 1.
void AppendFinanceRecord(std::vector<BYTE>& bytes, const char* code, int date, float value5) {
    // Fields that are not written stay 0, and adding or averaging them has no effect on the two
    // items set here.
    std::vector<BYTE> record(ProfFinanceRecordSize, 0);
    std::memcpy(record.data(), code, std::min<size_t>(std::strlen(code), 6));
    std::memcpy(record.data() + 6, &date, 4);
    const float one = 1;
    std::memcpy(record.data() + ProfFinanceValuesOffset + 5 * 4, &value5, 4);
    std::memcpy(record.data() + ProfFinanceValuesOffset + 6 * 4, &one, 4);
    bytes.insert(bytes.end(), record.begin(), record.end());
}

// Finance files and block lists in memory, counting the files read.
class MemoryFinanceStore : public ProfFinanceStore {
public:
    bool ReadFinanceFile(LPCSTR code, std::vector<BYTE>& bytes) override {
        // Counted before the search, so a request for an unknown code is a read as well.
        ++reads;
        auto found = files.find(code);
        if (found == files.end())
            return false;
        bytes = found->second;
        return true;
    }
    bool ReadBlockStockList(LPCSTR blockName, std::vector<CString>& codes) override {
        auto found = blocks.find(blockName);
        if (found == blocks.end())
            return false;
        codes = found->second;
        return true;
    }
    std::map<std::string, std::vector<BYTE>> files;
    std::map<std::string, std::vector<CString>> blocks;
    int reads = 0;
};

TEST(ProfFinanceFileTest, RecordsItemsAndBadLengths) {
    EXPECT_EQ(ProfFinanceFile::ItemId("5"), 50005);
    EXPECT_EQ(ProfFinanceFile::ItemId("118"), 50118);
    EXPECT_EQ(ProfFinanceFile::ItemId("999"), 50999);
    // A number has to lie within 0 to 999 to give an id, so 1200 is refused although it is a plain
    // number.
    EXPECT_EQ(ProfFinanceFile::ItemId("1200"), -1);
    EXPECT_EQ(ProfFinanceFile::ItemId("-1"), -1);
    EXPECT_EQ(ProfFinanceFile::ItemId("eps"), -1);
    EXPECT_EQ(ProfFinanceFile::ItemId(" 7"), 50007);

    std::vector<BYTE> bytes;
    AppendFinanceRecord(bytes, "600000", 20251231, 3);
    // Added after the later date on purpose, so that only a sorting Load puts it first.
    AppendFinanceRecord(bytes, "600000", 20250630, 2);
    ProfFinanceFile file;
    std::vector<BYTE> torn = bytes;
    // One byte too many gives 973 bytes, which is not a multiple of 486.
    torn.push_back(0);
    EXPECT_FALSE(file.Load(torn));
    EXPECT_EQ(file.Count(), 0);
    ASSERT_TRUE(file.Load(bytes));
    EXPECT_EQ(file.DateAt(0), 20250630) << "sorted by date";
    EXPECT_EQ(file.ItemValue(1, 50005), 3);
    // Item 50118 is the record's date, read from its own field and not from the floats.
    EXPECT_EQ(file.ItemValue(1, 50118), 20251231);
    EXPECT_EQ(file.ItemValue(1, 50119), LowestValue) << "ids past the date hold no value";
    EXPECT_EQ(file.ItemValue(2, 50005), LowestValue);
    EXPECT_EQ(file.FindDate(20251231), 1);
    EXPECT_EQ(file.FindDate(20251230), -1);

    EXPECT_TRUE(IsPlainFinanceName("600000", true));
    EXPECT_FALSE(IsPlainFinanceName("6000001", true));
    EXPECT_FALSE(IsPlainFinanceName("../a", true));
    EXPECT_FALSE(IsPlainFinanceName("a\\b", false));
    EXPECT_FALSE(IsPlainFinanceName("..", false));
    EXPECT_TRUE(IsPlainFinanceName("银行", false));
}

class FinanceFormulaTest : public SeriesBuiltinTest {
protected:
    void SetUp() override {
        SeriesBuiltinTest::SetUp();
        AppendFinanceRecord(store.files["600000"], "600000", 20241231, 1);
        AppendFinanceRecord(store.files["600000"], "600000", 20250630, 2);
        AppendFinanceRecord(store.files["600000"], "600000", 20251231, 3);
        AppendFinanceRecord(store.files["600001"], "600001", 20250630, 10);
        AppendFinanceRecord(store.files["600001"], "600001", 20251231, 20);
        AppendFinanceRecord(store.files["600002"], "600002", 20251231, 50);
        // The three members differ in the dates they report, so an average divided by the size of
        // the block would be wrong for 20250630.
        store.blocks["BK1"] = {"600000", "600001", "600002"};
        SetProfFinanceStore(&store);
        // The request names 600000, the instrument used when a formula gives no code of its own.
        const DataSourceRequest request = [] {
            DataSourceRequest r{};
            std::memcpy(r.code.code, "600000", 6);
            return r;
        }();
        source = std::make_unique<CUODataSource>(&request);
        std::vector<StockDay> days(3);
        for (size_t i = 0; i < days.size(); ++i)
            days[i].date = 20260302 + static_cast<DWORD>(i);
        m_days = days;
        source->RequestSeries(m_days.data(), 3, 1, 1, 0, 1, 0, FALSE);
    }
    void TearDown() override {
        // The store is a member of this fixture, so the process-wide pointer to it must be cleared
        // before the fixture is destroyed.
        source.reset();
        SetProfFinanceStore(nullptr);
        SeriesBuiltinTest::TearDown();
    }
    // The values and the dates the elements of line X carry.
    std::pair<std::vector<double>, std::vector<int>> Line(const char* text,
                                                          const FinanceReportContext* context) {
        CExpression formula;
        EXPECT_EQ(formula.Compile(text), 0) << text;
        CalcParam param;
        param.dataSource = source.get();
        // The context field takes a non-const pointer, while the tests only hand over contexts to
        // be read.
        param.reportContext = const_cast<FinanceReportContext*>(context);
        formula.CalcNode(formula.root, &param);
        std::pair<std::vector<double>, std::vector<int>> line;
        for (int i = 0; i < param.count; ++i) {
            line.first.push_back(param.series[i].value);
            // An element without an attachment reports date 0, which keeps the two lists equally
            // long.
            line.second.push_back(
                param.series[i].attachment ? static_cast<int>(param.series[i].attachment->number) : 0);
        }
        return line;
    }

    MemoryFinanceStore store;
    std::unique_ptr<CUODataSource> source;
    std::vector<StockDay> m_days;
};

// The record of 20241231 lies before the range, so its value 1 must not appear. The sixth argument
// replaces the request's instrument, and a code containing path characters yields nothing.
TEST_F(FinanceFormulaTest, InstrumentFiguresByRangeAndContext) {
    auto range = Line("PROFFINON('5',20250101,20251231)", nullptr);
    EXPECT_EQ(range.first, (std::vector<double>{2, 3}));
    EXPECT_EQ(range.second, (std::vector<int>{20250630, 20251231}));
    EXPECT_EQ(Line("PROFFINON('5',20250101,20251231,0,0,'600001')", nullptr).first,
              (std::vector<double>{10, 20}));
    EXPECT_TRUE(Line("PROFFINON('1200',20250101,20251231)", nullptr).first.empty());
    EXPECT_TRUE(Line("PROFFINON('5',20250101,20251231,0,0,'../../x')", nullptr).first.empty());

    FinanceReportContext context{};
    // With 0, 0 in the formula the range comes from the context. Only 600002 holds 50 on that
    // date, so the result also proves which instrument was read.
    context.firstDate = 20251231;
    context.lastDate = 20251231;
    std::memcpy(context.code.code, "600002", 6);
    EXPECT_EQ(Line("PROFFINON('5',0,0)", &context).first, (std::vector<double>{50}))
        << "dates and instrument from the report";
    // Once the context names a block, the figure is looked up for the block and no longer for
    // 600002, and the name is refused because of its separator.
    std::memcpy(context.blockName, "../BK1", 6);
    EXPECT_TRUE(Line("PROFFINON('5',0,0)", &context).first.empty()) << "a block name that is a path";

    // A year offset of 1: the dates of 2024 read the records of 2025.
    auto next = Line("PROFFINON('5',0,0,PROFFINON('5',20241231,20241231),1)", nullptr);
    EXPECT_EQ(next.first, (std::vector<double>{3}));
    EXPECT_EQ(next.second, (std::vector<int>{20251231}));
}

TEST_F(FinanceFormulaTest, BlockAveragesPerDateAndIsReused) {
    // The inner series supplies the dates, 20250630 and 20251231, and its own values play no part
    // in the average.
    const char* text = "BLOCKCALC('5','BK1',0,0,PROFFINON('5',20250101,20251231))";
    auto average = Line(text, nullptr);
    // 2025-06-30: 600000 and 600001 report; 2025-12-31: all three.
    ASSERT_EQ(average.first.size(), 2u);
    // (2 + 10) / 2 = 6, as 600002 has no record for this date; the next is (3 + 20 + 50) / 3.
    EXPECT_EQ(average.first[0], 6);
    EXPECT_NEAR(average.first[1], 73 / 3.0, 1e-5) << "the averages are kept as floats";
    EXPECT_EQ(average.second, (std::vector<int>{20250630, 20251231}));
    // The formula uses both an instrument and a block. They have separate holders in the data
    // source, and the block's members are loaded into a temporary one, so neither pushes the other
    // out.
    const int reads = store.reads;
    EXPECT_EQ(Line(text, nullptr).first, average.first);
    EXPECT_EQ(store.reads, reads) << "the same block and range reads no file again";
    EXPECT_TRUE(Line("BLOCKCALC('5','a/b',0,0,PROFFINON('5',20250101,20251231))", nullptr).first.empty());
    EXPECT_TRUE(Line("BLOCKCALC('5','',0,0,PROFFINON('5',20250101,20251231))", nullptr).first.empty());
    // C holds bar prices whose elements carry no date, so there is neither a first nor a last date
    // to average between.
    EXPECT_TRUE(Line("BLOCKCALC('5','BK1',0,0,C)", nullptr).first.empty())
        << "a series without dates gives no range";
}

} // namespace
