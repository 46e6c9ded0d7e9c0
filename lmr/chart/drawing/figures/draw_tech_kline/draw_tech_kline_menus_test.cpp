// The context menus of the K-line pane's figures, on a day of the demo market: which menu a release
// opens, the items a drawing line's menu gains or loses, the value axis' menu and the zoom command.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/settings/public_data.h"

#include "platform/window/window_test_support.h"

using namespace kline_demo;

namespace {

// Each string is one whole menu as view.shownMenus records it: the command number, the text, a
// comma between items, a lone dash between groups and a star after a marked item. The comparisons
// are exact, so moving, renaming or marking an item fails the tests.
constexpr const char* kKLineMenuItems = "28724 Ｋ线图*, 28725 收盘价线, 28726 美国线, 28727 宝塔线, 28730 "
                                        "删除, -, 28719 复制数据, 28729 修改数据";
constexpr const char* kIndicatorMenuItems = "28719 复制数据, 28722 删除, -, 28720 指标用法注释, 28721 "
                                            "调整指标参数, 28723 修改指标公式, 28735 快速新建公式";
constexpr const char* kSelectionMenuItems = "28714 放大, 28716 阶段统计, 28739 区间数据复制";

class KLineFigureMenuTest : public KLineDemoTest {
protected:
    // The figure of the first sub-chart.
    CDrawTechKLine* SubChart() const {
        // Gives null when the pane has a single group or the second group starts with another kind
        // of object, so callers assert the result before they use it.
        return pane->m_arGroups.size() > 1
                   ? dynamic_cast<CDrawTechKLine*>(pane->m_arGroups[1]->GetFirstObject())
                   : nullptr;
    }
    CPoint Centre(const CDrawTechKLine* figure) const {
        return figure->GetGraphics()->GetChartRect().CenterPoint();
    }
    // A two-point line across the middle of the main chart, of the type named.
    CDrawLine* AddLine(const char* type) {
        // The line is level and 120 pixels long about the chart's centre, so a press at at.x + 20,
        // at.y + 3 falls within its length, 3 pixels below it.
        const CPoint at = Centre(Main());
        DrawLineHost* host = Main()->GetLineHost();
        auto* line = new CDrawLTrendLine(RECT{at.x - 60, at.y, at.x + 60, at.y}, host);
        // The object is a trend line whatever the name, so differences between the menus come from
        // the tool name alone.
        line->SetToolName(type);
        host->AppendLine(line);
        return line;
    }
};

TEST_F(KLineFigureMenuTest, AReleaseOpensTheMenuOfWhatWasPressed) {
    MakePane();
    ASSERT_NE(nullptr, SubChart());
    struct Case {
        const char* what;
        bool sub;
        UINT flags;
        // Width in pixels of the box put into trackRect before the call; 0 leaves it empty.
        int bandWidth;
        // Null when the call has to return FALSE and show nothing.
        const char* menu;
    };
    const Case cases[] = {
        {"a K-line marks its chart type", false, 1, 0, kKLineMenuItems},
        {"an indicator", true, 1, 0, kIndicatorMenuItems},
        {"a marked interval", false, 38, 40, kSelectionMenuItems},
        {"an interval under 3 pixels", false, 38, 2, nullptr},
        {"no flags", false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        view.shownMenus.clear();
        CDrawTechKLine* figure = c.sub ? SubChart() : Main();
        const CPoint at = Centre(figure);
        // The box is written straight into trackRect, so no tracking loop has to run. Under the
        // same flags, a width of 40 gives a box of 40 by 20 pixels and the interval's menu, while
        // a width of 2 gives none.
        figure->trackRect = RECT{at.x, at.y - 10, at.x + c.bandWidth, at.y + 10};
        EXPECT_EQ(c.menu != nullptr, figure->OnContextMenu(c.flags, at.x, at.y, &view, nullptr)) << c.what;
        if (c.menu == nullptr) {
            EXPECT_TRUE(view.shownMenus.empty()) << c.what;
            continue;
        }
        // An assertion that stops the test, because the next line reads element 0.
        ASSERT_EQ(1u, view.shownMenus.size()) << c.what;
        EXPECT_EQ(c.menu, view.shownMenus[0]) << c.what;
    }
    // With the same flags as the first case, the overlay style alone swaps the menu: the chart
    // types lose their mark and the overlay's own delete and flip items appear. The style comes
    // off before the assertion that could leave the test early.
    Main()->AddStyle(CCutTechAnalysis::kOverlayFigureStyle);
    view.shownMenus.clear();
    EXPECT_TRUE(Main()->OnContextMenu(1, Centre(Main()).x, Centre(Main()).y, &view, nullptr));
    Main()->RemoveStyle(CCutTechAnalysis::kOverlayFigureStyle);
    ASSERT_EQ(1u, view.shownMenus.size());
    EXPECT_EQ(
        "28719 复制数据, -, 28722 删除叠加, 28741 叠加线翻转, -, 28724 Ｋ线图, 28725 收盘价线, 28726 美国线, "
        "28727 宝塔线",
        view.shownMenus[0]);
}

// Press and menu are two steps that share the host's selLine: OnRButtonDown stores the line it
// finds under the point, and OnContextMenu then builds the menu for that selection.
TEST_F(KLineFigureMenuTest, ARightPressSelectsALineWhoseMenuFitsItsType) {
    MakePane();
    const CPoint at = Centre(Main());
    struct Case {
        const char* type;
        const char* menu;
    };
    // The segment has both the copy and the delete-all item; the parallel line lacks the copy
    // item; the alert line lacks both and has an item that clears its alerts instead.
    const Case cases[] = {
        {"线段", "30219 属性!, -, 30221 删除, 30218 全部删除, 30220 复制画线, 30216 删除当前周期所有画线"},
        {"预警线", "30219 属性!, -, 30221 删除, 30215 清空当前画线预警"},
        {"平行线", "30219 属性!, -, 30221 删除, 30218 全部删除, 30216 删除当前周期所有画线"},
    };
    for (const Case& c : cases) {
        // The lines of all cases lie at the same place, so one left over from the case before
        // could be the one found under the point.
        Main()->GetLineHost()->DeleteAllLines();
        CDrawLine* line = AddLine(c.type);
        view.shownMenus.clear();
        MoveHint hint;
        EXPECT_TRUE(Main()->OnRButtonDown(MK_RBUTTON, at.x + 20, at.y + 3, &view, &hint)) << c.type;
        EXPECT_EQ(line, Main()->GetLineHost()->selLine) << c.type;
        EXPECT_TRUE(view.shownMenus.empty()) << "the press only selects";
        // Flags of 0 opened no menu in the test above, so this menu can come only from the
        // selected line.
        EXPECT_TRUE(Main()->OnContextMenu(0, at.x + 20, at.y + 3, &view, nullptr)) << c.type;
        ASSERT_EQ(1u, view.shownMenus.size()) << c.type;
        EXPECT_EQ(c.menu, view.shownMenus[0]) << c.type;
    }
    // Still the line of the last case, a parallel line, which cannot be copied; its startPoint
    // therefore keeps -1 although a menu was opened on it.
    const POINT pressed = Main()->GetLineHost()->selLine->startPoint;
    EXPECT_EQ(-1, pressed.x) << "only a copyable line follows the point for its copy";
    view.shownMenus.clear();
    // While a drawing tool is set, the call still reports the release as handled but shows
    // nothing, even with a line selected and flags of 1.
    view.SetDrawState(30131);
    EXPECT_TRUE(Main()->OnContextMenu(1, at.x + 20, at.y + 3, &view, nullptr)) << "a tool is armed";
    view.SetDrawState(0);
    EXPECT_TRUE(view.shownMenus.empty());
}

// The name has to match as a whole: a trailing space is enough to refuse the segment, and an empty
// or null name gives FALSE. The copy item in the line menus follows the same division.
TEST_F(KLineFigureMenuTest, OnlyTheSimpleLineTypesCanBeCopied) {
    const std::pair<const char*, BOOL> cases[] = {
        {"线段", TRUE},     {"趋势线", TRUE},  {"射线", TRUE},    {"水平线", TRUE}, {"向上箭头", TRUE},
        {"向下箭头", TRUE}, {"预警线", FALSE}, {"平行线", FALSE}, {"", FALSE},      {"线段 ", FALSE}};
    for (const auto& [type, copyable] : cases)
        EXPECT_EQ(copyable, CDrawTechKLine::IsCopyableLine(type)) << type;
    EXPECT_FALSE(CDrawTechKLine::IsCopyableLine(nullptr));
}

// Unlike a line's menu, this one opens during the press itself, because OnRButtonDown offers the
// point to the value axis before it looks for lines or reads the hint.
TEST_F(KLineFigureMenuTest, ARightPressOnTheValueAxisOpensItsMenu) {
    MakePane();
    CDrawTechKLine* sub = SubChart();
    ASSERT_NE(nullptr, sub);
    struct Case {
        CDrawTechKLine* figure;
        const char* menu;
    };
    // Only the main chart's figure offers the scale types; the sub-chart's menu starts at the flip
    // item and ends with a delete item instead.
    const Case cases[] = {
        {Main(), "28732 普通坐标*, 28733 百分比坐标, 28744 对数坐标, 28745 四等分坐标, 28746 等比坐标, "
                 "28747 黄金分割坐标, -, 28736 坐标翻转, 29926 后复权, -, 28737 纵坐标在左边*, "
                 "28738 纵坐标在右边"},
        {sub, "28736 坐标翻转, 29926 后复权, -, 28737 纵坐标在左边*, 28738 纵坐标在右边, 28722 删除"},
    };
    for (const Case& c : cases) {
        view.shownMenus.clear();
        const CRect axis = c.figure->GetGraphics()->GetAxisRect(CGraphics::kLeftArea);
        ASSERT_FALSE(axis.IsRectEmpty());
        MoveHint hint;
        // Starting from 1 shows that the 14 expected below was written by the press.
        hint.kind = 1;
        EXPECT_TRUE(c.figure->OnRButtonDown(0, axis.CenterPoint().x, axis.CenterPoint().y, &view, &hint));
        EXPECT_EQ(14, hint.kind);
        ASSERT_EQ(1u, view.shownMenus.size());
        EXPECT_EQ(c.menu, view.shownMenus[0]);
    }
}

TEST_F(KLineFigureMenuTest, TheValueAxisMenuMarksTheScaleTheSideAndTheAdjustment) {
    MakePane();
    CDrawTechKLine* main = Main();
    // The option bits are shared beyond this pane, so both words are kept here and written back
    // after the loop.
    const DWORD saved[2] = {GetPublicData()->m_optionBits[0], GetPublicData()->m_optionBits[1]};
    struct Case {
        int scaleType;
        DWORD options;
        const char* marked; // the items marked, in menu order
    };
    // A scale and a side are marked in each case, and 0x80000 adds a mark without replacing one:
    // scale 0 with that bit marks 28732, 29926 and 28737, while scale 4 with 0x100000 marks 28744
    // and moves the side from 28737 to 28738.
    const Case cases[] = {
        {8, 0, "28745 28737"},
        {7, 0, "28747 28737"},
        {5, 0, "28746 28737"},
        {4, 0x100000, "28744 28738"},
        {0, 0x80000, "28732 29926 28737"},
    };
    for (const Case& c : cases) {
        main->GetGraphics()->SetScaleType(c.scaleType);
        // Setting a case's bits does not undo those of the case before: without this, the 0x100000
        // of the fourth case would still hold in the fifth and keep the axis on the right.
        GetPublicData()->ClearOptionBits(0x100000 | 0x80000, 0);
        GetPublicData()->SetOptionBits(c.options, 0);
        view.shownMenus.clear();
        // With the axis on the right only the right axis area answers.
        const CRect axis = main->GetGraphics()->GetAxisRect(c.options & 0x100000 ? CGraphics::kRightArea
                                                                                 : CGraphics::kLeftArea);
        ASSERT_FALSE(axis.IsRectEmpty());
        MoveHint hint;
        hint.kind = 1;
        EXPECT_TRUE(main->OnRButtonDown(0, axis.CenterPoint().x, axis.CenterPoint().y, &view, &hint));
        ASSERT_EQ(1u, view.shownMenus.size());
        std::string marked;
        std::stringstream items(view.shownMenus[0]);
        // Splitting at the commas leaves a space before the later items, so the number is the five
        // characters from the first that is not a space: " 28737 纵坐标在左边*" yields "28737".
        for (std::string item; std::getline(items, item, ',');)
            if (!item.empty() && item.back() == '*')
                marked += (marked.empty() ? "" : " ") + item.substr(item.find_first_not_of(' '), 5);
        EXPECT_EQ(c.marked, marked) << "scale type " << c.scaleType << ", options " << c.options;
    }
    main->GetGraphics()->SetScaleType(0);
    GetPublicData()->SetOptionWords(saved);
}

TEST_F(KLineFigureMenuTest, ALeftPressOnTheValueAxisArmsItsZoomWithoutAMenu) {
    MakePane();
    const CRect axis = Main()->GetGraphics()->GetAxisRect(CGraphics::kLeftArea);
    const CPoint chart = Centre(Main());
    // The chart is pressed first, while axisPressed is still 0, so the 1 seen later can only come
    // from the press on the axis.
    EXPECT_FALSE(Main()->OnLButtonDown(0, chart.x, chart.y, &view)) << "the chart's press is the pane's";
    EXPECT_EQ(0, Main()->axisPressed);
    EXPECT_TRUE(Main()->OnLButtonDown(0, axis.CenterPoint().x, axis.CenterPoint().y, &view));
    EXPECT_EQ(1, Main()->axisPressed);
    EXPECT_TRUE(view.shownMenus.empty());
}

TEST_F(KLineFigureMenuTest, ARightPressThatStaysOnTheTimeAxisOpensThePeriods) {
    MakePane();
    CDrawTechKLine* last = pane->m_pLastFigure;
    ASSERT_NE(nullptr, last);
    RECT area{};
    last->GetRect(&area);
    // Three pixels above the lower edge of the figure's whole area, which puts the point below the
    // plot and on the time axis.
    const POINT at{last->GetGraphics()->GetChartRect().CenterPoint().x, area.bottom - 3};
    ASSERT_EQ(26033, pane->HitTestCommand(at, at.x, at.y))
        << "on the time axis, where the page opens no menu";
    MoveHint hint;
    // This hint leads OnRButtonDown to the period menu. With flags of 0 the button does not count
    // as held, so the tracking loop is skipped and the press counts as one that did not drag.
    hint.kind = CDrawTechKLine::kTimeAxisHint;
    EXPECT_TRUE(last->OnRButtonDown(0, at.x, at.y, &view, &hint));
    ASSERT_EQ(1u, view.shownMenus.size());
    EXPECT_EQ(
        "30013 分时走势, -, 30038 TICK图(&0), 29844 1分钟图(&1), 29911 3分钟图, 29845 5分钟图(&5), "
        "29912 10分钟图, 29846 15分钟图(&Q), 29847 30分钟图(&3), 29848 60分钟图(&6), 29907 2小时图(&2), "
        "29908 4小时图(&4), 29849 日线图(&D), 29850 周线图(&W), 29851 月线图(&M), 29909 季线图(&S), "
        "29910 年线图(&Y)",
        view.shownMenus[0])
        << "a share has no free-minute period";
    // A special page shows no trend of its own.
    view.AddState(0x1000000, FALSE);
    // The same hint serves again, since the period menu's path returns without changing its kind.
    EXPECT_TRUE(last->OnRButtonDown(0, at.x, at.y, &view, &hint));
    view.RemoveState(0x1000000, FALSE);
    ASSERT_EQ(2u, view.shownMenus.size());
    // Found at position 0, so the trend item and the separator after it are both gone.
    EXPECT_EQ(0u, view.shownMenus[1].find("30038 TICK图(&0), 29844")) << view.shownMenus[1];
}

TEST_F(KLineFigureMenuTest, TheZoomCommandAsksTheViewForTheMarkedInterval) {
    MakePane();
    // Building the pane may already have logged messages, and the count below must cover the
    // command alone.
    platform::testing::MessageLog::Entries().clear();
    Main()->OnCommand(28714, 0);
    int zooms = 0;
    for (const auto& entry : platform::testing::MessageLog::Entries())
        if (entry.hwnd == view.window && entry.message == WM_KEYDOWN) {
            // The request reaches the view as a key message with a special wParam; counting the
            // matches also catches a zoom that is asked for twice.
            ++zooms;
            EXPECT_EQ(0x401u, entry.wParam);
            EXPECT_NE(0, entry.lParam) << "a token of the figure's zoom message";
        }
    EXPECT_EQ(1, zooms);
}

} // namespace
