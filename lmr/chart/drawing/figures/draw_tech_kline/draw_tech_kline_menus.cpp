// The context menus of a K-line figure: the menu of its marked interval, of its indicator, of a
// K-line indicator, of a selected drawing line and of an overlay figure, the value-axis menu, the
// menu of the periods, and the figure's own menu commands. Menus are shown by the view at the pressed point
// with the main window as owner, so that their commands travel the frame's command road to the pane.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/kline_market_classes.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"

#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr UINT kMenuIntervalZoomKey = 0x401;
// OnContextMenu compares the whole flags value with this one, not single bits, to learn that the
// menu was asked for on a marked interval.
constexpr UINT kMenuSelectionMarkedFlags = 38;
// A marked interval narrower than this opens no menu.
constexpr int kMenuLeastSelectionWidth = 3;
// The view's draw state between the first and the last press of a line; no line menu may open
// then.
constexpr int kMenuPlacingState = 1;
constexpr DWORD kMenuSelectedSignStyles = 0x20000000 | 0x40000000 | 0x80000000;
constexpr DWORD kMenuLineSelectOption = 4096;
constexpr DWORD kMenuRightAxisOption = 0x100000;
constexpr DWORD kMenuBackwardAdjustOption = 0x80000;
// This has the same value as kMenuRightAxisOption but is tested on a different word: here the
// style of the graphics, there the public options. The two must not be merged.
constexpr DWORD kMenuSelectionMarkerShown = 0x100000;
constexpr DWORD kMenuOverlayFigureStyle = 0x40000;
constexpr DWORD kMenuPlainScaleStyle = 0x2000000;
// This and the next constant are written to MoveHint::kind, telling the caller whether the pointer
// is over the value axis or over a title icon.
constexpr BYTE kMenuAxisHint = 14;
constexpr BYTE kMenuTitleIconHint = 19;
// The icon that leaves the hint as it was.
constexpr int kMenuQuietIcon = 0x200;
// Compared with a line's name to pick its menu entries, so this text must stay equal to the name
// the alarm lines carry.
constexpr const char* kMenuAlarmLine = "预警线";

// The menus the figure offers; texts as the user reads them.
const platform::MenuTableRegistrar kMenuSelectionMenuTable(CDrawTechKLine::kSelectionMenu,
                                                           {{"__GENERAL_MENU__",
                                                             {{kZoomSelectionCommand, "放大"},
                                                              {kStageStatisticsCommand, "阶段统计"},
                                                              {kIntervalCopyCommand, "区间数据复制"}}}});
// Each registrar is a static object that enters its table under a menu id during start-up, and
// ShowFigureMenu later loads it by that id. Every table has one top-level entry, whose popup is
// what the user sees.
const platform::MenuTableRegistrar kMenuIndicatorMenuTable(CDrawTechKLine::kIndicatorMenu,
                                                           {{"__GENERAL_MENU__",
                                                             {{kCopyFormulaDataCommand, "复制数据"},
                                                              {kDeleteFigureCommand, "删除"},
                                                              platform::MenuTableItem::Separator(),
                                                              {kFormulaNotesCommand, "指标用法注释"},
                                                              {kFormulaParamsCommand, "调整指标参数"},
                                                              {kEditFormulaCommand, "修改指标公式"},
                                                              {kQuickFormulaCommand, "快速新建公式"}}}});
// The four chart kinds are marked as one radio group from candle to tower, so a further kind needs
// a command id within that range to take part in the mark.
const platform::MenuTableRegistrar kMenuKLineMenuTable(CDrawTechKLine::kKLineMenu,
                                                       {{"__GENERAL_MENU__",
                                                         {{kCandleChartCommand, "Ｋ线图"},
                                                          {kCloseLineChartCommand, "收盘价线"},
                                                          {kBarChartCommand, "美国线"},
                                                          {kTowerChartCommand, "宝塔线"},
                                                          {kLastPriceMarkCommand, "删除"},
                                                          platform::MenuTableItem::Separator(),
                                                          {kCopyFormulaDataCommand, "复制数据"},
                                                          {kEditBarDataCommand, "修改数据"}}}});
// This is the part common to all lines. OnLineContextMenu adds the copy entry and the last entry
// to suit the selected line, and takes the delete-all entry away for an alarm line.
const platform::MenuTableRegistrar kMenuLineMenuTable(CDrawTechKLine::kLineMenu,
                                                      {{"__GENERAL_MENU__",
                                                        {{kLinePropertiesCommand, "属性"},
                                                         platform::MenuTableItem::Separator(),
                                                         {kDeleteLineCommand, "删除"},
                                                         {kDeleteAllLinesCommand, "全部删除"}}}});
const platform::MenuTableRegistrar kMenuOverlayMenuTable(CDrawTechKLine::kOverlayMenu,
                                                         {{"__GENERAL_MENU__",
                                                           {{kCopyFormulaDataCommand, "复制数据"},
                                                            platform::MenuTableItem::Separator(),
                                                            {kDeleteFigureCommand, "删除叠加"},
                                                            {kFlipOverlayCommand, "叠加线翻转"},
                                                            platform::MenuTableItem::Separator(),
                                                            {kCandleChartCommand, "Ｋ线图"},
                                                            {kCloseLineChartCommand, "收盘价线"},
                                                            {kBarChartCommand, "美国线"},
                                                            {kTowerChartCommand, "宝塔线"}}}});
// The scale kinds lead: an indicator's axis loses them and the separator after them.
const platform::MenuTableRegistrar kMenuValueAxisMenuTable(CDrawTechKLine::kValueAxisMenu,
                                                           {{"__GENERAL_MENU__",
                                                             {{kPlainScaleCommand, "普通坐标"},
                                                              {kPercentScaleCommand, "百分比坐标"},
                                                              {kLogScaleCommand, "对数坐标"},
                                                              {kScaleType8Command, "四等分坐标"},
                                                              {kScaleType5Command, "等比坐标"},
                                                              {kScaleType7Command, "黄金分割坐标"},
                                                              {kReciprocalPricesCommand, "倒数坐标"},
                                                              platform::MenuTableItem::Separator(),
                                                              {kFlipAxisCommand, "坐标翻转"},
                                                              {kBackwardAdjustCommand, "后复权"},
                                                              platform::MenuTableItem::Separator(),
                                                              {kValueAxisLeftCommand, "纵坐标在左边"},
                                                              {kValueAxisRightCommand, "纵坐标在右边"},
                                                              {kDeleteFigureCommand, "删除"}}}});

// The trend entry and its separator must stay the first two items, because ShowPeriodMenu removes
// the separator by position. The last entry is kept for foreign exchange quotes. An ampersand
// marks the access key.
const platform::MenuTableRegistrar kMenuPeriodMenuTable(CDrawTechKLine::kPeriodMenu,
                                                        {{"__GENERAL_MENU__",
                                                          {{kTrendPageCommand, "分时走势"},
                                                           platform::MenuTableItem::Separator(),
                                                           {kTicksCommand, "TICK图(&0)"},
                                                           {kOneMinuteCommand, "1分钟图(&1)"},
                                                           {kThreeMinutesCommand, "3分钟图"},
                                                           {kFiveMinutesCommand, "5分钟图(&5)"},
                                                           {kTenMinutesCommand, "10分钟图"},
                                                           {kFifteenMinutesCommand, "15分钟图(&Q)"},
                                                           {kThirtyMinutesCommand, "30分钟图(&3)"},
                                                           {kSixtyMinutesCommand, "60分钟图(&6)"},
                                                           {kTwoHoursCommand, "2小时图(&2)"},
                                                           {kFourHoursCommand, "4小时图(&4)"},
                                                           {kDailyCommand, "日线图(&D)"},
                                                           {kWeeklyCommand, "周线图(&W)"},
                                                           {kMonthlyCommand, "月线图(&M)"},
                                                           {kQuarterlyCommand, "季线图(&S)"},
                                                           {kYearlyCommand, "年线图(&Y)"},
                                                           {kTenthPeriodCommand, "任意分钟图(&U)"}}}});

// These are matched byte for byte with a line's tool name. A renamed tool loses its copy entry
// without any error until the name is changed here as well.
const char* const kMenuCopyableLines[] = {"线段", "趋势线", "射线", "水平线", "向上箭头", "向下箭头"};

// The view's draw state holds either a special state or the command id of the armed tool, so one
// integer is tested against the placing state, the copy command and the range of line tools.
bool MenuIsDrawingToolState(int state) {
    return state == kMenuPlacingState || state == kCopyLineCommand || kLineToolCommands.Contains(state);
}

} // namespace

// The whole name must match, case included, and a null name counts as not copyable.
BOOL CDrawTechKLine::IsCopyableLine(const char* typeName) {
    if (typeName == nullptr)
        return FALSE;
    for (const char* name : kMenuCopyableLines)
        if (std::strcmp(name, typeName) == 0)
            return TRUE;
    return FALSE;
}

// Loads the registered menu, lets prepare adapt the popup, and shows it at a point given in the
// view's logical coordinates. A result of 1 means that the menu was shown, not that something was
// chosen; 0 means there was no view, no such menu or no popup. prepare has run before the menu is
// shown, so it may capture pointers that are valid just for the call.
int CDrawTechKLine::ShowFigureMenu(CUOView* view, UINT id, int x, int y,
                                   const std::function<void(CMenu*)>& prepare) {
    CMenu menu;
    if (view == nullptr || !menu.LoadMenu(id))
        return 0;
    // The popup comes from the local menu object and must not be kept after this method returns.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return 0;
    if (prepare)
        prepare(popup);
    // Two conversions are needed, from logical to device and from client to screen coordinates.
    // Without a window handle the second is skipped and the point stays in device coordinates.
    POINT at{x, y};
    view->LogicalToDevicePoint(&at);
    if (HWND window = view->GetSafeHwnd())
        ::ClientToScreen(window, &at);
    // The menu's commands go to the page frame of the chart clicked: the frame created last may show
    // another page, and its update pass would grey what the chart carries out.
    CUOBaseMainFrame* frame = GetCurrentMainFrame(view);
    // Without a main frame, or with one that has no window yet, the view's own window owns the
    // menu.
    CWnd* owner = frame != nullptr && frame->GetFrameWindow() != nullptr
                      ? CWnd::FromHandle(frame->GetFrameWindow())
                      : view->GetWnd();
    view->ShowContextMenu(view, at.x, at.y, popup, owner, 0, 0);
    return 1;
}

// First removes the entries that do not apply to this figure, then marks the current settings
// among those left. The order of the removals matters, since one of them goes by position.
void CDrawTechKLine::PrepareValueAxisMenu(CMenu* menu) const {
    const CGraphics* coordinates = graphics.get();
    CUOBase* owner = GetParent();
    const StockUserInfo* stock = owner != nullptr ? owner->GetStock() : nullptr;
    // Reciprocal prices are a foreign-exchange quote's.
    if (stock == nullptr || kline_markets::MarketClass(stock->code.market) != kline_markets::kForexClass)
        menu->DeleteMenu(kReciprocalPricesCommand, MF_BYCOMMAND);
    if (indicator && !indicator->IsKLine()) {
        // Scale kinds are the price chart's: an indicator keeps only the flip and the axis side.
        for (UINT id : {kPlainScaleCommand, kPercentScaleCommand, kLogScaleCommand, kScaleType8Command,
                        kScaleType5Command, kScaleType7Command, kReciprocalPricesCommand})
            menu->DeleteMenu(id, MF_BYCOMMAND);
        // With the seven scale entries gone, the separator that followed them is the first item.
        // Run any earlier, this would delete a scale entry and leave the separator at the top.
        menu->DeleteMenu(0, MF_BYPOSITION);
    } else if (indicator) {
        // The price chart itself cannot be deleted from its axis menu; an indicator keeps that
        // entry.
        menu->DeleteMenu(kDeleteFigureCommand, MF_BYCOMMAND);
    }
    // Without graphics the menu still opens, but none of its entries gets a mark, not even those
    // that depend on the public options.
    if (coordinates == nullptr)
        return;
    // Percent is the fallback when none of the types below matches. They are tried in the order 8,
    // 7, 5, 4 and the first match wins, so exactly one scale entry is chosen.
    UINT marked = kPercentScaleCommand;
    for (const auto& [type, id] : {std::pair{8, kScaleType8Command}, std::pair{7, kScaleType7Command},
                                   std::pair{5, kScaleType5Command}, std::pair{4, kLogScaleCommand}})
        if (coordinates->IsScaleType(type)) {
            marked = id;
            break;
        }
    // The plain style counts only if no scale type matched: a figure of type 4 that also has this
    // style is still marked as logarithmic.
    if (marked == kPercentScaleCommand && coordinates->HasStyle(kMenuPlainScaleStyle))
        marked = kPlainScaleCommand;
    // For an indicator the chosen entry was deleted above, so this call finds nothing to mark.
    menu->CheckMenuItem(marked, MF_BYCOMMAND | MF_CHECKED);
    if (GetPublicData()->TestOptionBits(kMenuBackwardAdjustOption, 0))
        menu->CheckMenuItem(kBackwardAdjustCommand, MF_BYCOMMAND | MF_CHECKED);
    // The two sides form a radio group, so marking one clears the other. The side comes from the
    // public options, not from this figure.
    menu->CheckMenuRadioItem(kValueAxisLeftCommand, kValueAxisRightCommand,
                             GetPublicData()->TestOptionBits(kMenuRightAxisOption, 0) ? kValueAxisRightCommand
                                                                                      : kValueAxisLeftCommand,
                             MF_BYCOMMAND);
    if (figureType & kInvertedAxis)
        menu->CheckMenuItem(kFlipAxisCommand, MF_BYCOMMAND | MF_CHECKED);
    if (pane != nullptr && pane->ShowsReciprocalPrices())
        menu->CheckMenuItem(kReciprocalPricesCommand, MF_BYCOMMAND | MF_CHECKED);
}

// Kind 1 just sets the hint, while kind 2 also opens the axis menu. The result is 1 when the point
// belongs to an icon or an axis and 0 when it is left to others. hint may be null.
int CDrawTechKLine::HandleAxisMouse(int kind, int x, int y, MoveHint* hint) {
    CUOView* view = m_view;
    if (view == nullptr || graphics == nullptr)
        return 0;
    const POINT at{x, y};
    // The intraday view's own axis menu is not among the figure's menus: its axes stay the pane's.
    if ((kind != 1 && kind != 2) || (kind == 2 && view->IsViewType(CUOView::kViewTypeTrend)))
        return 0;
    // The icon row lies in the top cell of the value axis: it answers before the axis does.
    if (const int icon = indicator ? TitleIconAt(x, y) : -1; icon != -1) {
        // The point counts as taken even over the quiet icon; only the hint is left alone there.
        if (hint != nullptr && icon != kMenuQuietIcon)
            hint->kind = kMenuTitleIconHint;
        return 1;
    }
    // The right area is tested in any case, the left one only while the option for a right axis is
    // off. With the option on, both tests below look at the same rectangle.
    const DWORD near = GetPublicData()->TestOptionBits(kMenuRightAxisOption, 0) ? CGraphics::kRightArea
                                                                                : CGraphics::kLeftArea;
    if (!graphics->GetAxisRect(near).PtInRect(at) &&
        !graphics->GetAxisRect(CGraphics::kRightArea).PtInRect(at))
        return 0;
    if (hint != nullptr)
        hint->kind = kMenuAxisHint;
    // In a pane of kind 1 no menu opens, yet the press still counts as taken, as it also does when
    // the menu could not be shown.
    if (kind == 2 && !IsPaneKind1())
        ShowFigureMenu(view, kValueAxisMenu, x, y, [this](CMenu* menu) { PrepareValueAxisMenu(menu); });
    return 1;
}

// The bits of figureType say which icons may be hit. The quiet icon takes part only while the
// line-select option is on, so its bit is cleared from a local copy otherwise. -1 means no icon.
int CDrawTechKLine::TitleIconAt(int x, int y) const {
    if (graphics == nullptr)
        return -1;
    int icons = figureType;
    if (!GetPublicData()->TestOptionBits(kMenuLineSelectOption, 0))
        icons &= ~kMenuQuietIcon;
    return graphics->HitTestTitleIcons(x, y, icons);
}

// The caller must pass a view: it is asked for its mode before ShowFigureMenu makes its own null
// test. A figure without a parent or a stock is treated as not being foreign exchange.
BOOL CDrawTechKLine::ShowPeriodMenu(CUOView* view, int x, int y) {
    CUOBase* owner = GetParent();
    const StockUserInfo* stock = owner != nullptr ? owner->GetStock() : nullptr;
    const bool forex =
        stock != nullptr && kline_markets::MarketClass(stock->code.market) == kline_markets::kForexClass;
    const bool special = view->IsSpecialMode() != 0;
    return ShowFigureMenu(view, kPeriodMenu, x, y, [forex, special](CMenu* menu) {
        if (!forex)
            menu->DeleteMenu(kTenthPeriodCommand, MF_BYCOMMAND);
        // A special page shows no trend of its own: the item and the separator after it go.
        if (special) {
            menu->DeleteMenu(kTrendPageCommand, MF_BYCOMMAND);
            // Position 0 is the separator only once the trend entry is gone. In the opposite order
            // this would remove the trend entry, the other call would find nothing, and the
            // separator would stay on top.
            menu->DeleteMenu(0, MF_BYPOSITION);
        }
    });
}

// The overlay style is tested first, so a K-line laid over another chart gets the overlay menu. A
// figure without an indicator falls through to the indicator menu.
UINT CDrawTechKLine::FigureMenuId() const {
    if (HasStyle(kMenuOverlayFigureStyle))
        return kOverlayMenu;
    return indicator && indicator->IsKLine() ? kKLineMenu : kIndicatorMenu;
}

// The first case that applies decides: a selected line, then a marked interval, then the figure
// itself. The line comes before the test of flags, so its menu opens even when flags is 0.
BOOL CDrawTechKLine::OnContextMenu(UINT flags, int x, int y, CUOView* view, int*) {
    if (view == nullptr)
        return FALSE;
    if (HasSelectedLine())
        return OnLineContextMenu(x, y, view);
    if (flags == 0)
        return FALSE;
    if (flags == kMenuSelectionMarkedFlags) {
        // The absolute value covers an interval dragged to the left. A width of 2 opens nothing
        // and 3 opens the menu; a narrow interval does not fall back to the figure's menu.
        if (std::abs(trackRect.right - trackRect.left) < kMenuLeastSelectionWidth)
            return FALSE;
        return ShowFigureMenu(view, kSelectionMenu, x, y, nullptr);
    }
    const UINT id = FigureMenuId();
    if (id != kKLineMenu)
        return ShowFigureMenu(view, id, x, y, nullptr);
    // FigureMenuId returns kKLineMenu only if indicator is set, so it can be used here without
    // another test.
    const int style = indicator->GetChartType();
    return ShowFigureMenu(view, id, x, y, [style](CMenu* menu) {
        // The chart type is itself the command id of its entry. A value outside the range from
        // candle to tower would leave the group without a mark.
        menu->CheckMenuRadioItem(kCandleChartCommand, kTowerChartCommand, static_cast<UINT>(style),
                                 MF_BYCOMMAND);
    });
}

// Reached only with a selected line, so selLine is set. TRUE while a tool is in use means that the
// click is used up without a menu, and the same holds when EditAnchorAt takes the point.
BOOL CDrawTechKLine::OnLineContextMenu(int x, int y, CUOView* view) {
    CDrawLine* line = lineHost->selLine;
    view->RedrawObject(this);
    if (MenuIsDrawingToolState(view->GetDrawState()))
        return TRUE;
    if (lineHost->EditAnchorAt(view, x, y))
        return TRUE;
    return ShowFigureMenu(view, kLineMenu, x, y, [line, x, y](CMenu* menu) {
        menu->SetDefaultItem(kLinePropertiesCommand);
        // startPoint is set while the menu is being built, whichever entry the user then picks.
        // Lines that cannot be copied keep their old value.
        if (IsCopyableLine(line->GetToolName())) {
            menu->AppendMenu(MF_STRING, kCopyLineCommand, "复制画线");
            // A copy follows the pointer from where the menu opened.
            line->startPoint = POINT{x, y};
        }
        // An alarm line loses the delete-all entry and gets one that clears its alarms. Any other
        // line gets the entry that deletes the lines of the current period.
        if (line->IsNamed(kMenuAlarmLine)) {
            menu->DeleteMenu(kDeleteAllLinesCommand, MF_BYCOMMAND);
            menu->AppendMenu(MF_STRING, kClearLineAlarmsCommand, "清空当前画线预警");
        } else {
            menu->AppendMenu(MF_STRING, kDeletePeriodLinesCommand, "删除当前周期所有画线");
        }
    });
}

// Zooming needs no indicator and copying an interval needs no selection, so both are answered
// before the test for a mark. The remaining commands go to the indicator only if this figure shows
// that it is selected. FALSE means that the figure did not carry the command out.
BOOL CDrawTechKLine::OnCommand(UINT id, int code) {
    if (id == kZoomSelectionCommand)
        return SendZoomMessage(kMenuIntervalZoomKey) != 0;
    if (!indicator)
        return FALSE;
    if (id == kIntervalCopyCommand)
        return indicator->CopyRangeToClipboard(this) != 0;
    // The cast gives null both without graphics and with graphics of another type, so the first
    // sign of selection then simply does not count.
    const auto* linear = dynamic_cast<const CUOLinear*>(graphics.get());
    // One of three signs is enough: a selected id other than -1, the marker shown by the graphics,
    // or a selection style on the indicator.
    const bool marked = (linear != nullptr && !linear->IsSelectedId(-1)) ||
                        (graphics != nullptr && graphics->HasStyle(kMenuSelectionMarkerShown)) ||
                        indicator->HasStyle(kMenuSelectedSignStyles);
    return marked && indicator->OnCommand(id, code) != 0;
}

// hint is required but never written here; a null one makes the answer FALSE. The line-select
// option must be on as well.
BOOL CDrawTechKLine::TestsLinesAt(int x, int y, MoveHint* hint) {
    if (!indicator || hint == nullptr || !GetPublicData()->TestOptionBits(kMenuLineSelectOption, 0))
        return FALSE;
    const int first = firstVisible + rightBlankBars;
    // Limits the test to bars that have data: with 100 bars, a first index of 90 and 50 visible,
    // the count is 10. If first lies at or past the end, the count is not positive and HitTest is
    // not called.
    const int count = std::min(visibleCount, dataCount - first);
    return count > 0 && indicator->HitTest(this, x, y, first, count, 0, nullptr) >= 0;
}
