/*
 * Checks what CExchCalcMain leaves on disk: the settings file named at construction and the result
 * file written on request. The settings tests pass data from one driver to a second through the
 * file alone, so the first driver goes out of scope and the shared ExchValues() are reset before
 * the second is built. The result test runs the fixture's driver and loads the file with the
 * record classes in the order they were written. Formulas come back by name from the formula
 * table, which is why the fixture installs tables holding CROSSMA.
 */
#include "formix/systest/exch_test_support.h"

#include "common/formula/formula_keys.h"
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/symbol_table.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/mem_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using systest_testing::MemoryExchHost;
using tradetest_testing::ArchiveBytes;

std::vector<BYTE> ExchFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

class ExchFilesTest : public systest_testing::ExchDriverTest {
protected:
    // The base part comes first, since it builds the driver. CROSSMA has to be in the formula
    // table before any file is read, because a loaded formula is expected to be this very object.
    void SetUp() override {
        ExchDriverTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("exch_files_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        formula_testing::InstallFormulaTables(tables, formula_testing::TableContents::Empty);
        stored = new CExpression;
        stored->SetName("CROSSMA");
        stored->kind = FormulaKindSystem;
        AddFormula(tables[kFormulaTable], "CROSSMA", new CExpValue(stored));
    }
    // The base TearDown drops the driver, which may still point at stored, before the tables go.
    void TearDown() override {
        ExchDriverTest::TearDown();
        formula_testing::RemoveFormulaTables(tables);
        std::filesystem::remove_all(folder);
    }
    std::string PathOf(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    CMapVariabile* tables[3] = {nullptr, nullptr, nullptr};
    CExpression* stored = nullptr;
};

TEST_F(ExchFilesTest, SettingsComeBackWithTheFormulaAndTheInstruments) {
    const std::string path = PathOf("exchsetting.cfg");
    host.Add(0x1101, "600000", {1000});
    host.Add(0x1201, "000001", {1000});
    {
        CExchCalcMain first(host, path.c_str());
        TExchExp exp;
        exp.formula = stored;
        exp.period = 5;
        first.SetParam(exp);
        TExchModel model;
        model.perStockModel = 0;
        model.initialCapital = 250000;
        model.stocks.Add(&host.instruments[0]->info);
        model.stocks.Add(&host.instruments[1]->info);
        first.SetParam(model);
        TExchBuy settingsBuy;
        settingsBuy.barCount = 365;
        settingsBuy.excludeForcedClose = 1;
        // 300 characters are more than a length of one byte can state, so the name also tests the
        // long form of a stored string.
        settingsBuy.lineName = CString(std::string(300, 'L').c_str());
        first.SetParam(settingsBuy);
        TExchSell settingsSell;
        settingsSell.stopLossEnabled = 1;
        first.SetParam(settingsSell);
        first.SetOptimizeFromFormula(stored, 1);
        // The dates are set after the last call on first and are still expected from the file, so
        // the write has to come with the destruction of first at the end of this block.
        ExchValues().testStartDate = 20200101;
        ExchValues().testEndDate = 20201231;
    }
    const std::vector<BYTE> written = ExchFileBytes(path);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1); // nothing left beside it

    // With the shared values back at their defaults, the dates and the capital checked below can
    // only come from the file.
    ExchValues() = ExchEngineValues();
    // This destroys the instrument; first, whose model pointed at it, is already gone.
    host.instruments.erase(host.instruments.begin() + 1); // an instrument the host no longer knows
    CExchCalcMain second(host, path.c_str());
    EXPECT_EQ(second.Formula().formula, stored);
    EXPECT_EQ(second.Formula().period, 5);
    // An unknown instrument keeps its place as null, so the count stays 2 and the indexes do not
    // shift. Code that walks the instruments has to expect null.
    ASSERT_EQ(second.GetInstrumentCount(), 2);
    EXPECT_EQ(second.GetInstrument(0), &host.instruments[0]->info);
    EXPECT_EQ(second.GetInstrument(1), nullptr);
    EXPECT_EQ(second.Model().perStockModel, 0);
    EXPECT_EQ(second.Buy().barCount, 365);
    EXPECT_EQ(second.Buy().lineName.GetLength(), 300);
    EXPECT_EQ(second.Sell().stopLossEnabled, 1);
    EXPECT_EQ(ExchValues().testStartDate, 20200101);
    EXPECT_EQ(ExchValues().initialCapitalValue, 250000);
    // The switch is stored the other way round: excludeForcedClose = 1 comes back as
    // countForcedClose = 0.
    EXPECT_EQ(ExchValues().countForcedClose, 0);
}

TEST_F(ExchFilesTest, ACutSettingsFileKeepsWhatWasRead) {
    const std::string path = PathOf("exchsetting.cfg");
    {
        CExchCalcMain first(host, path.c_str());
        TExchExp exp;
        exp.formula = stored;
        first.SetParam(exp);
        TExchBuy settingsBuy;
        settingsBuy.barCount = 77;
        first.SetParam(settingsBuy);
    }
    std::vector<BYTE> bytes = ExchFileBytes(path);
    // The cut takes the last 30 bytes, so what stands earlier in the file, the formula and the buy
    // settings, has to survive.
    bytes.resize(bytes.size() - 30);
    // The temporary stream closes at the end of this statement, so the shortened file is complete
    // before second opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CExchCalcMain second(host, path.c_str());
    // The constructor has already read the file, as the test above shows, so this is a second
    // read. A cut file and a missing one both answer 0.
    EXPECT_EQ(second.ReadSetting(), 0);
    EXPECT_EQ(second.Formula().formula, stored);
    EXPECT_EQ(second.Buy().barCount, 77);
}

// Without a settings file (a fresh program folder) the test's capital is the default model's, so a
// first test can buy.
TEST_F(ExchFilesTest, WithoutASettingsFileTheCapitalIsTheDefaultModels) {
    for (const std::string& path : {std::string(), PathOf("missing.cfg")}) {
        // The fixture's driver works on the same ExchValues(), so it goes before they are reset.
        // The second pass needs the reset too, to lose what the first one left.
        driver.reset();
        ExchValues() = ExchEngineValues();
        CExchCalcMain fresh(host, path.c_str());
        EXPECT_EQ(fresh.ReadSetting(), 0) << path;
        EXPECT_DOUBLE_EQ(ExchValues().initialCapitalValue, TExchModel().initialCapital) << path;
        EXPECT_DOUBLE_EQ(ExchValues().workingCapital, TExchModel().initialCapital) << path;
        EXPECT_EQ(ExchValues().countForcedClose, 1) << path;
    }
}

TEST_F(ExchFilesTest, ResultFileReadsBackThroughTheRecordLoaders) {
    TExchExp exp;
    // The fixture's own formula, SYSTEM, is not in the table, so LoadFormula could not find it by
    // name; stored is.
    exp.formula = stored;
    driver->SetParam(exp);
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", std::vector<LONG>(15, 1234)), {1});
    MemoryExchHost::SignalAt(host.Add(0x1201, "000001", std::vector<LONG>(15, 1000)), {2});
    const std::string path = PathOf("result.exh");
    EXPECT_EQ(driver->WriteResultFile(path.c_str()), 1); // no result yet
    Run();
    ASSERT_EQ(driver->WriteResultFile(path.c_str()), 0);

    const std::vector<BYTE> bytes = ExchFileBytes(path);
    // The file reads straight from the buffer of bytes, so bytes is declared first and outlives
    // both file and ar. The cast only satisfies the parameter type, as the archive just loads.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    TExchExp loadedExp;
    // The loads from here on follow the layout of the file: formula, model, buy, sell, summary,
    // deal flows, optimisation. Nothing marks the parts, so one read too short or too long garbles
    // those after it.
    loadedExp.LoadFormula(ar, tables[kFormulaTable]);
    EXPECT_EQ(loadedExp.formula, stored);
    TExchModel model;
    model.Serialize(ar);
    EXPECT_EQ(model.stocks.GetSize(), 2);
    TExchBuy loadedBuy;
    loadedBuy.Serialize(ar);
    EXPECT_EQ(loadedBuy.barCount, 30);
    TExchSell loadedSell;
    loadedSell.Serialize(ar);
    EXPECT_EQ(loadedSell.closeAfterPeriods, 3);
    TCaclAllStockResult summary;
    summary.Serialize(ar);
    // Comparing the serialized bytes covers whatever Serialize writes, without naming the fields
    // here.
    EXPECT_EQ(ArchiveBytes([&](CArchive& out) { summary.Serialize(out); }),
              ArchiveBytes([&](CArchive& out) { driver->GetSummary(-1)->Serialize(out); }));
    TDealFlowList flows;
    flows.Serialize(ar);
    EXPECT_EQ(ArchiveBytes([&](CArchive& out) { flows.Serialize(out); }),
              ArchiveBytes([&](CArchive& out) { driver->GetDealFlows(-1)->Serialize(out); }));
    ASSERT_EQ(flows.Count(), 2);
    // The single signal at bar 1 gives two deals, the buy and its close.
    EXPECT_EQ(flows.At(0)->DealCount(), 2);
    TExchOptimize optimize;
    optimize.Serialize(ar);
    BYTE extra = 0;
    EXPECT_EQ(ar.Read(&extra, 1), 0u); // nothing after the optimisation stream
}

} // namespace
