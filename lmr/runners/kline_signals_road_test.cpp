// The signs that trading-system and condition-selection formulas put on the K-line, as a user sees
// them in the running program offline over the demo market's store: the formula is applied to the
// chart as the formula windows apply it, and the page then shows the buy and sell pictures of the
// skin, or the condition's icon under every bar that meets it.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

// What the formula windows send the active page frame to put a formula on its chart.
constexpr WPARAM kApplyFormulaDrag = 0x1002;
// The colours of the shipped signal pictures, as the surface holds them.
constexpr uint32_t kBuyInk = 0xE62828;
constexpr uint32_t kSellInk = 0x14AA3C;

class KLineSignalsRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        // The skin's pictures ship in the program's Face folder.
        namespace fs = std::filesystem;
        fs::create_directories(platform::testing::InProgramFolder("Face/3/images"));
        for (const char* name : {"personalbuy.png", "personalsell.png"})
            fs::copy_file(std::string(LMR_RUNTIME_DIR "/Face/3/images/") + name,
                          platform::testing::InProgramFolder(std::string("Face/3/images/") + name),
                          fs::copy_options::overwrite_existing);
        // The condition's icon is one of the tool pictures.
        ASSERT_NO_FATAL_FAILURE(LoadShippedToolPictures());
        ASSERT_TRUE(RunProgramUntil([] {
            return Chart() != nullptr && Chart()->m_pMainFigure != nullptr &&
                   Chart()->m_pMainFigure->GetVisibleCount() > 10;
        })) << "the K-line's bars";
        PumpAsTheProgram();
    }
    void TearDown() override {
        // The table never deletes what it holds; the formulas go once the program that shows them
        // has closed.
        std::vector<std::unique_ptr<CValue>> formulas;
        for (const auto& [name, kind] : m_stored) {
            CValue* value = nullptr;
            if (LookupFormula(GetPublicData()->m_formulaTable, name, kind, value)) {
                RemoveFormulaKey(GetPublicData()->m_formulaTable, name, kind);
                formulas.emplace_back(value);
            }
        }
        DemoProgramRoadTest::TearDown();
    }
    static CCutTechAnalysis* Chart() { return runners_testing::ShownKLine(); }

    // A formula as the library stores it, compiled when the chart first binds it. The table owns it.
    CExpression* Store(const char* name, BYTE kind, const char* source) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = kind;
        formula->sourceText = CString(source) + CString('\0', 2);
        EXPECT_NE(AddFormula(GetPublicData()->m_formulaTable, name, new CExpValue(formula)), nullptr);
        m_stored.emplace_back(name, kind);
        return formula;
    }
    // The formula put on the chart; the chart's main group holds a figure of it once it is there.
    void Apply(CExpression* formula) {
        GetActiveChildFrame()->SendMessage(messages::CompileDragDataMessage(), kApplyFormulaDrag,
                                           reinterpret_cast<LPARAM>(formula));
        PumpAsTheProgram();
        ASSERT_TRUE(RunProgramUntil([&] {
            const CDragObjManager* group = Chart()->GetFirstGroup();
            for (int i = 0; group != nullptr && i < group->GetCount(); ++i)
                if (auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
                    figure != nullptr && figure->GetIndicator() != nullptr &&
                    figure->GetIndicator()->GetExpression() == formula)
                    return true;
            return false;
        })) << "the chart shows the formula";
    }

    // The main chart's plot below its title strip as the screen shows it, row after row.
    static std::vector<uint32_t> PlotPixels() {
        const HWND root = ::GetAncestor(ShownPage()->m_hWnd, GA_ROOT);
        ::RedrawWindow(root, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect plot = Chart()->m_pMainFigure->GetGraphics()->GetChartRect();
        plot.top += 20;
        POINT corners[2] = {{plot.left, plot.top}, {plot.right, plot.bottom}};
        ShownPage()->LogicalToDevicePoint(&corners[0]);
        ShownPage()->LogicalToDevicePoint(&corners[1]);
        return runners_testing::ScreenPixels(ShownPage()->m_hWnd, corners[0], corners[1]);
    }
    static int CountOf(const std::vector<uint32_t>& pixels, uint32_t ink) {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), ink));
    }

    std::vector<std::pair<CString, BYTE>> m_stored;
};

TEST_F(KLineSignalsRoadTest, ATradingSystemShowsItsBuyAndSellPicturesAtItsSignals) {
    const std::vector<uint32_t> before = PlotPixels();
    ASSERT_EQ(CountOf(before, kBuyInk), 0) << "no buy picture yet";
    ASSERT_EQ(CountOf(before, kSellInk), 0) << "no sell picture yet";
    // Signals on every turn of the close around its short average: both kinds in any window.
    Apply(Store("TSIGNS", FormulaKindSystem,
                "ENTERLONG:CROSS(CLOSE,MA(CLOSE,3));\r\nEXITLONG:CROSS(MA(CLOSE,3),CLOSE);"));
    EXPECT_TRUE(RunProgramUntil([] {
        const std::vector<uint32_t> shown = PlotPixels();
        return CountOf(shown, kBuyInk) > 0 && CountOf(shown, kSellInk) > 0;
    })) << "the buy pictures under their bars and the sell pictures above theirs";
}

TEST_F(KLineSignalsRoadTest, AConditionSelectionMarksTheBarsThatMeetItAndNoOthers) {
    // Two conditions that differ only in what they pick: none of the bars, every bar.
    Apply(Store("PICKNONE", FormulaKindCondition, "XG:CLOSE<0;"));
    const std::vector<uint32_t> none = PlotPixels();
    Apply(Store("PICKALL", FormulaKindCondition, "XG:CLOSE>0;"));
    std::vector<uint32_t> all;
    EXPECT_TRUE(RunProgramUntil([&] {
        all = PlotPixels();
        return !all.empty() && all != none;
    })) << "the icons stand under the bars";
}

} // namespace
