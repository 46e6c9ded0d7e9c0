// The K-line pane's layout kept across runs: its record in a page file written and read back into a
// new pane, its block of the page record, the daily initial layout in the profile, the multi-chart
// list and the remembered period; a damaged record leaves the pane as it was.
#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/kline/kline_page_settings.h"

#include "common/config/ini_file.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "lmr/settings/favorite_groups.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"

#include <cstring>

using namespace kline_demo;

namespace {

// The lowest version whose records hold both the heights (above 4) and the custom period fields
// (above 6).
constexpr WORD kPageFileVersion = 7;

// Runs the pane's storing and loading against bytes in memory. The page file version is global
// state, so it is set for each test and put back to 0 afterwards; a test may change it in between.
class KLinePersistTest : public KLineDemoTest {
protected:
    void SetUp() override {
        KLineDemoTest::SetUp();
        SetPageFileVersion(kPageFileVersion);
    }
    void TearDown() override {
        SetPageFileVersion(0);
        KLineDemoTest::TearDown();
    }
    // The pane's record as a page file holds it.
    std::vector<BYTE> Store(CCutTechAnalysis& from) { return StoredBytes(from); }
    // Reads the bytes into the current pane; false when the record could not be read.
    bool Load(std::vector<BYTE> bytes) {
        // The file works directly on the buffer of the by-value vector, which outlives both the
        // file and the archive.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        try {
            pane->Serialize(ar);
        } catch (CException* e) {
            // Abort closes the archive without throwing again, and an MFC exception caught by
            // pointer has to be released with Delete.
            ar.Abort();
            e->Delete();
            return false;
        }
        return true;
    }
    std::string Profile(const char* section, const char* key) {
        return std::string(app->GetProfileString(section, key, ""));
    }
};

TEST_F(KLinePersistTest, APaneStoredInAPageFileComesBackWithItsGroupsAndKeepsTheLayoutInTheProfile) {
    MakePane();
    Apply({{"KLINE", "MA"}, {"VOL"}, {"MACD"}});
    pane->m_fGroupHeight[1] = 0.25f;
    pane->m_nPeriod = 7;
    pane->m_strPeriodName = "周线";
    const std::vector<BYTE> bytes = Store(*pane);
    // Storing also writes the profile, where the main chart carries its kind like any other
    // member.
    EXPECT_EQ("KLINE:1,MA:1;VOL:1;MACD:1;", Profile("日线初始指标组合", "日线初始指标组合"));
    const std::string ratios = Profile("日线初始指标组合", "日线初始比例");
    // The leading 3 is the group count; the commas on both sides of 0.250000 show it as one whole
    // entry in the list.
    EXPECT_EQ(0u, ratios.rfind("3,", 0)) << ratios;
    EXPECT_NE(std::string::npos, ratios.find(",0.250000,")) << ratios;

    // The second pane starts with another layout, so the groups seen after loading must come from
    // the bytes.
    MakePane(6, 1);
    ASSERT_EQ("KLINE,MA,净值;", Groups());
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ("KLINE,MA;VOL;MACD;", Groups());
    EXPECT_EQ(7, pane->m_nPeriod);
    EXPECT_EQ(std::string("周线"), pane->m_strPeriodName.GetString());
    EXPECT_FLOAT_EQ(0.25f, pane->m_fGroupHeight[1]);
    // The rebuild deletes the old figures, so the main and last figure pointers must refer to the
    // new ones.
    EXPECT_EQ(Main(), pane->m_pMainFigure);
    ASSERT_NE(nullptr, pane->m_pLastFigure);
    EXPECT_EQ(std::string("MACD"), pane->m_pLastFigure->GetIndicator()->GetLineDef().name.GetString());
    for (CUODrawObj* object : pane->m_arFigures)
        EXPECT_EQ(BarCount(), static_cast<CDrawTechKLine*>(object)->dataCount);
}

TEST_F(KLinePersistTest, AShortOrDamagedRecordLeavesTheLayoutThePaneHas) {
    MakePane();
    Apply({{"KLINE", "MA"}, {"VOL"}, {"MACD"}});
    const std::vector<BYTE> bytes = Store(*pane);
    MakePane(6, 1);
    const std::string fresh = Groups();
    // The last member ends with a 4-byte kind and a 4-byte id, so cutting 6 bytes breaks off
    // inside the kind of MACD, after everything before it was read without error.
    EXPECT_FALSE(Load(std::vector<BYTE>(bytes.begin(), bytes.end() - 6)));
    EXPECT_EQ(fresh, Groups());
    // The group count stands before the 36 heights and the groups: (4 + KLINE 18 + MA 15),
    // (4 + VOL 16), (4 + MACD 17).
    std::vector<BYTE> damaged = bytes;
    // The three groups take 37 + 20 + 21 = 78 bytes and the heights 144; with the count's own 4
    // bytes it starts 226 bytes before the end.
    const size_t countAt = damaged.size() - 78 - 36 * sizeof(float) - 4;
    int count = 0;
    std::memcpy(&count, damaged.data() + countAt, 4);
    // Proves the computed offset before the bytes there are overwritten.
    ASSERT_EQ(3, count);
    // One above the limit of 36, and a negative count.
    for (int tooMany : {37, -1}) {
        std::memcpy(damaged.data() + countAt, &tooMany, 4);
        EXPECT_FALSE(Load(damaged)) << tooMany;
        EXPECT_EQ(fresh, Groups());
    }
}

TEST_F(KLinePersistTest, TheZoomRatioIsStoredAsAtLeastOneAndReadBackAsAtLeastMinusOne) {
    MakePane();
    pane->m_nZoomRatio = 0;
    Store(*pane);
    EXPECT_EQ(1, pane->m_nZoomRatio);
    EXPECT_EQ("1", Profile("k线缩放比例", "比例"));
    pane->m_nZoomRatio = -5;
    // The bytes hold -5, because the pane is limited to -1 after the ratio is written; the load
    // below therefore has to apply the limit itself.
    const std::vector<BYTE> bytes = Store(*pane);
    EXPECT_EQ(-1, pane->m_nZoomRatio);
    MakePane(6, 1);
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(-1, pane->m_nZoomRatio);
    EXPECT_EQ("-1", Profile("k线缩放比例", "比例"));
}

TEST_F(KLinePersistTest, ThePageRecordBlockHoldsTheFieldsAndEveryGroupsMembersByKindAndName) {
    MakePane();
    Apply({{"KLINE", "MA"}, {"VOL"}, {"MACD"}});
    pane->m_bPageByte = 9;
    pane->m_nZoomRatio = 12;
    std::vector<BYTE> block(sizeof(KLinePageSettings), 0xEE);
    // Any non-null data pointer makes the call do nothing, so the block's own address serves here.
    pane->GetStateRecord(block.data(), &block);
    EXPECT_EQ(0xEE, block[0]) << "a call with data leaves the record alone";
    pane->GetStateRecord(block.data(), nullptr);
    // The fields are packed, for example an int at offset 1, so they are copied out instead of
    // being read through an int pointer.
    const auto intAt = [&](size_t at) {
        int value = 0;
        std::memcpy(&value, block.data() + at, 4);
        return value;
    };
    EXPECT_EQ(9, block[0]);
    EXPECT_EQ(6, intAt(1));
    EXPECT_EQ(std::string("日线"), reinterpret_cast<const char*>(block.data() + 5));
    EXPECT_EQ(12, intAt(37));
    EXPECT_EQ(0xEE, block[41]) << "the view's bytes stay";
    EXPECT_EQ(3, intAt(169));
    // Per group its member count, then per member the kind and the 32-byte name.
    EXPECT_EQ(2, intAt(173));
    // The first group's count is at 173. Each member takes 36 bytes, so KLINE starts at 177 and MA
    // at 213; the count of the next group is at 249 and its member at 253, with the name at 257.
    EXPECT_EQ(1, intAt(177));
    EXPECT_EQ(std::string("KLINE"), reinterpret_cast<const char*>(block.data() + 181));
    EXPECT_EQ(1, intAt(213));
    EXPECT_EQ(std::string("MA"), reinterpret_cast<const char*>(block.data() + 217));
    EXPECT_EQ(1, intAt(249));
    EXPECT_EQ(std::string("VOL"), reinterpret_cast<const char*>(block.data() + 257));
    EXPECT_EQ(0, block[257 + 31]) << "the list area is zeroed";
}

TEST_F(KLinePersistTest, ALayoutTooBigForThePageRecordIsCutAtTheLastWholeMember) {
    MakePane();
    std::vector<ZovWizardData*> list;
    // Twenty groups of four members, the record's name and three formulas, need 20 * 148 = 2960
    // bytes, more than the list area holds.
    for (int g = 0; g < 20; ++g) {
        auto* record = new ZovWizardData;
        record->name = g == 0 ? "KLINE" : "MACD";
        for (const char* item : {"MA", "BOLL", "MA"})
            record->formulas.Add(item);
        list.push_back(record);
    }
    ASSERT_EQ(1, pane->ApplyIndicatorGroups(0, &list));
    // ApplyIndicatorGroups leaves the list with the caller, unlike the pane's constructor, which
    // frees the one it is given.
    FreeWizardList(&list);
    // Sixteen extra bytes behind the block keep their 0xEE unless the writer runs past its end.
    std::vector<BYTE> record(sizeof(KLinePageSettings) + 16, 0xEE);
    pane->GetStateRecord(record.data(), nullptr);
    int groups = 0;
    std::memcpy(&groups, record.data() + 169, 4);
    // Thirteen groups of four fill 1924 bytes; the fourteenth keeps the three members that fit.
    EXPECT_EQ(14, groups);
    int lastMembers = 0;
    // A full group is 4 + 4 * 36 = 148 bytes, so the fourteenth begins 13 * 148 bytes into the
    // list.
    std::memcpy(&lastMembers, record.data() + 173 + 13 * 148, 4);
    EXPECT_EQ(3, lastMembers);
    for (size_t at = sizeof(KLinePageSettings); at < record.size(); ++at)
        ASSERT_EQ(0xEE, record[at]) << "nothing past the block";
}

TEST_F(KLinePersistTest, AListNotStartingWithAMainChartGetsKLineWithMaAndInnerKLineItemsGo) {
    MakePane();
    Apply({{"MACD"}});
    EXPECT_EQ("KLINE,MA;MACD;", Groups());
    EXPECT_EQ(Main(), pane->m_pMainFigure);
    Apply({{"KLINE", "KLINE", "MA", "BOLL"}});
    EXPECT_EQ("KLINE,MA,BOLL;", Groups());
    // A member may carry its kind after a colon; Groups shows the name alone.
    Apply({{"KLINE"}, {"VOL:1"}, {"MACD"}});
    EXPECT_EQ("KLINE;VOL;MACD;", Groups());
    for (CUODrawObj* object : pane->m_arFigures)
        EXPECT_EQ(BarCount(), static_cast<CDrawTechKLine*>(object)->dataCount);
}

TEST_F(KLinePersistTest, TheInitialTextOfTheProfileRebuildsThePaneAndStaysAsTheUserLeftIt) {
    const struct {
        const char* text;
        const char* groups;
    } cases[] = {
        {"KLINE;VOL:1;MACD:1;", "KLINE;VOL;MACD;"},
        {"KLINE,MA:1;VOL:1;", "KLINE,MA;VOL;"},
        {"KLINE,BOLL:1,MA:1;VOL:1;", "KLINE,BOLL,MA;VOL;"},
        {"", "KLINE;"},
    };
    for (const auto& c : cases) {
        // A new pane for each case, so no layout is carried over from the one before.
        MakePane(6, 1);
        app->WriteProfileString("日线初始指标组合", "日线初始指标组合", c.text);
        pane->ApplyInitialIndicators();
        EXPECT_EQ(c.groups, Groups()) << c.text;
        // "KLINE,MA:1;VOL:1;" has no kind on KLINE, whereas the pane itself would store "KLINE:1";
        // equality shows that the original text was written back.
        EXPECT_EQ(c.text, Profile("日线初始指标组合", "日线初始指标组合"));
    }
}

// The repeated KLINE:1 inside the first group of the second text must vanish, so both texts end in
// the same layout.
TEST_F(KLinePersistTest, ANewPaneGivenTheStoredListStartsWithIt) {
    // The text the pane itself stores names the main chart with its kind.
    for (const char* text : {"KLINE,MA:1;MACD:1;", "KLINE:1,MA:1,KLINE:1;MACD:1;"}) {
        std::vector<ZovWizardData*> list;
        ParseFavoriteGroups(text, &list);
        ForgetPane();
        pane = std::make_unique<CCutTechAnalysis>(RECT{0, 0, 800, 600}, &view, stock, 3, 6, 0, 0, &list);
        EXPECT_TRUE(list.empty()) << "the pane frees the list";
        EXPECT_EQ("KLINE,MA;MACD;", Groups()) << text;
    }
}

TEST_F(KLinePersistTest, APaneShowingTheArbitrageFormulaWritesNoLayoutText) {
    // The formula has to be known to the engine before a group can show it.
    ASSERT_NE(nullptr, engine.Register("TLFX", "SPREAD:CLOSE-OPEN;"));
    MakePane();
    Apply({{"KLINE", "MA"}, {"VOL"}, {"MACD"}});
    const CString file = GetUserPath(kUserPathSettings, 0) + "UserSeting\\MultiData.ini";
    std::ofstream(platform::NativePath(std::string(file)));
    pane->SaveMultiData();
    // The view is not synchronised by instrument here, so the list goes to the section for
    // periods.
    EXPECT_EQ("KLINE:1,MA:1;VOL:1;MACD:1;", std::string(ReadIniText("多周期", "主图指标详细", "", file)));
    Apply({{"TLFX"}, {"VOL"}});
    // Cleared first, so that a write by either of the two calls below would show.
    WritePrivateProfileString("多周期", "主图指标详细", "", file);
    pane->SaveMultiData();
    pane->SaveFloatingIndicators();
    EXPECT_EQ("", std::string(ReadIniText("多周期", "主图指标详细", "", file)));
    CString text;
    EXPECT_EQ(0, pane->GetIndicatorGroupText(&text));
}

TEST_F(KLinePersistTest, ThePeriodIsWrittenOnceAndNotKeptWhileTheOptionIsOff) {
    MakePane();
    ASSERT_LT(GetPublicData()->GetOptionInt(26222), 1);
    int period = 7;
    EXPECT_EQ(0, pane->RememberPeriod(&period, 1));
    EXPECT_EQ("7", std::string(ReadIniText("k线周期", "period", "", CCutTechAnalysis::UserSettingsFile())));
    period = 3;
    // The file holds 7 by now, yet with the option off the read must leave the caller's 3 in
    // place.
    EXPECT_EQ(0, pane->RememberPeriod(&period, 0));
    EXPECT_EQ(3, period);
}

TEST_F(KLinePersistTest, TheJumpToTheNewestBarIsReadWhenAPaneIsMadeAndWrittenWhenToggled) {
    MakePane();
    EXPECT_EQ(0, CCutTechAnalysis::IsJumpToNewest()) << "absent: off";
    WritePrivateProfileString("NewKLine", "刷新最新柱", "1", CCutTechAnalysis::UserSettingsFile());
    // The value changed in the file takes effect when the next pane is made.
    MakePane();
    EXPECT_EQ(1, CCutTechAnalysis::IsJumpToNewest());
    pane->ToggleNewKLine();
    EXPECT_EQ("0",
              std::string(ReadIniText("NewKLine", "刷新最新柱", "", CCutTechAnalysis::UserSettingsFile())));
    EXPECT_EQ(0, CCutTechAnalysis::IsJumpToNewest());
}

TEST_F(KLinePersistTest, AnOldRecordWithoutHeightsKeepsThePanesHeights) {
    MakePane();
    Apply({{"KLINE", "MA"}, {"VOL"}});
    // Version 4 is the last one without heights, so the 0.75 set below does not get into the
    // bytes.
    SetPageFileVersion(4);
    pane->m_fGroupHeight[0] = 0.75f;
    const std::vector<BYTE> bytes = Store(*pane);
    MakePane(6, 1);
    pane->m_fGroupHeight[0] = 0.5f;
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ("KLINE,MA;VOL;", Groups());
    // The load deletes and rebuilds the figures, which lays the pane out anew; 0.5 survives
    // because it was copied before that and put back.
    EXPECT_FLOAT_EQ(0.5f, pane->m_fGroupHeight[0]);
}

} // namespace
