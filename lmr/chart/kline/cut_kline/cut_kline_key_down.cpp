// The keys the K-line pane takes first: Left, Right, Home and End move the cross cursor (starting it
// when it is off), Esc ends the pan mode or the cursor, Delete removes a figure or every sub-chart,
// Tab hides and brings back the indicators over the main chart, and Space on a day chart opens the
// day's minutes or applies what was dragged onto the page. Keys it leaves go on to its key action.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/kline_market_classes.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/busy_count.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_text.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <cstdlib>

namespace {

// Both slash keys are reported as taken and do nothing else; they return before the cursor is
// touched.
constexpr UINT kKeySlash = 191;
constexpr UINT kKeyNumpadDivide = 111;
// Words of the key-down that other windows send: both 0xFFFF with Delete remove every sub-chart,
// both 13 with Space take the newest bar.
constexpr UINT kAllSubChartsWord = 0xFFFF;
constexpr UINT kNewestBarWord = 13;
constexpr DWORD kPanStepStyle = 0x20000;
constexpr int kPanEndAction = 6;
// What Space answers when it opened no day's minutes for want of a usable bar, and after
// Ctrl+Space. It is not zero, so the key counts as taken.
constexpr int kNoBar = 2;
// Tab's answer when it brought the main chart's indicators back.
constexpr int kIndicatorsBack = 2;
constexpr BYTE kMainChartKind = 8;
// The infomine search flags of a dragged instrument's code, then its name.
constexpr int kFindByCode = 4;
constexpr int kFindByName = 2;

// Tab keeps the indicators it hid under this section and key in the user's settings, as pieces of
// name and kind, and reads them from there when they are to come back.
const char* const kMainIndicatorsSection = "主图指标";
const char* const kMainIndicatorsKey = "主图指标详细";

bool KeyHeld(int vk) {
    return ::GetKeyState(vk) < 0;
}

// The packed form of a cursor key: the repeat word and the flags word as one signed number.
int PackedWords(UINT repeat, UINT flags) {
    // Words 0xFFFB and 0xFFFF join to 0xFFFFFFFB, which is -5 as a signed number; Right then hands
    // bar 5 to OnCursorIndex before it steps.
    return static_cast<int>((repeat & 0xFFFF) | ((flags & 0xFFFF) << 16));
}

// The name is compared without regard to case, and a missing indicator is not a plain K-line.
bool IsPlainKLine(const CTechAnalysisObj* indicator) {
    return indicator != nullptr && indicator->GetLineDef().name.CompareNoCase("KLine") == 0;
}

} // namespace

void CCutTechAnalysis::StartCursor(bool showBox) {
    GetPublicData()->SetOptionBits(kCrossOption, 0);
    // The cross is drawn inside the active figure's chart, which only the pointer chooses: a cursor
    // started from the keyboard, the pointer never having crossed the chart, runs on the main chart.
    if (m_pActiveFigure == nullptr)
        m_pActiveFigure = FigureWithId(kMainFigureId);
    // No bar is chosen yet. The caller works out the index, and ShowCursorLabelsAt puts it in at
    // the end of the key's handling, so nothing may use the index as a bar before that. showBox is
    // false when the caller found no bar to start from.
    m_nCursorIndex = -1;
    m_nCursorMode = 1;
    if (showBox && m_nPaneMode != 1 && m_nPaneMode != 2)
        ShowInfoBox(TRUE, RECT{});
}

// The active figure is asked first and can take the key for itself. The cursor keys then only work
// out an index in i, and the common end of the function moves the cursor there. Keys with work of
// their own return from the switch. A FALSE answer leaves the key to the key action.
BOOL CCutTechAnalysis::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    if (m_pActiveFigure != nullptr)
        if (const BOOL taken = m_pActiveFigure->OnKeyDown(key, repeat, flags, view))
            return taken;
    CDrawTechKLine* main = GetFigure(-1);
    if (main == nullptr)
        return FALSE;
    // Kept to see at the end whether the window scrolled, in which case the whole pane has to be
    // redrawn.
    const int first0 = main->GetFirstVisible();
    const int count = m_arData.empty() ? 0 : m_arData[0]->GetCount();
    const bool ctrl = KeyHeld(VK_CONTROL);
    // Read before the switch, because StartCursor changes the mode.
    const bool cursorOff = m_nCursorMode == 0;
    int i = m_nCursorIndex;
    BOOL taken = TRUE;
    switch (key) {
    case VK_RETURN:
        break;
    case kKeyNumpadDivide:
    case kKeySlash:
        return TRUE;
    case VK_LEFT: {
        if (const int packed = PackedWords(repeat, flags); packed < 0 && (flags & 0xFFFF) != 0xFFFF)
            OnCursorIndex(-packed, -1, view);
        i = m_nCursorIndex;
        if (m_nCursorMode == 0 || i == -1) {
            // A cursor that is off starts one past the last bar shown, and the step below brings
            // it onto that bar: with 200 to 299 in view, i goes from 300 to 299.
            i = main->GetVisibleEnd();
            StartCursor(i > 0);
        }
        // Ctrl steps by a quarter of the window, 25 bars when 100 are shown.
        i -= ctrl ? main->GetVisibleCount() / 4 : 1;
        if (i < 0) {
            i = 0;
            // The first bar is shown already: the key action asks for earlier bars.
            if (first0 <= 0)
                return FALSE;
        }
        if (i > count)
            i = count - 1;
        break;
    }
    case VK_RIGHT: {
        if (const int packed = PackedWords(repeat, flags); packed < 0)
            OnCursorIndex(-packed, -1, view);
        i = m_nCursorIndex;
        if (m_nCursorMode == 0 || i == -1) {
            // The mirror of Left: one bar before the first shown, so that the step lands on it.
            // With the window at 200 and no shift, i goes from 199 to 200.
            i = main->GetFirstVisible() + main->shiftBars - 1;
            StartCursor(i >= 0);
        }
        GetPublicData()->SetOptionBits(kCrossOption, 0);
        i += ctrl ? main->GetVisibleCount() / 4 : 1;
        if (i >= count) {
            i = count - 1;
            // At the newest bar the cursor stays and the figures are rebuilt and laid out again.
            // The flag is down just for these two calls and has to be set again after them.
            m_bFullRecalc = 0;
            RebuildFigures(m_pMainData, view, 1, 0, nullptr);
            Layout(m_view, 0, nullptr);
            m_bFullRecalc = 1;
        }
        // With no bars at all count - 1 is -1; i becomes 0, and the test against count at the end
        // keeps the cursor from moving.
        if (i < 0)
            i = 0;
        break;
    }
    case VK_HOME: {
        auto* active = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure);
        // A shifted active figure starts its bars further right, so its left edge is the first
        // visible bar plus the shift.
        const int leftEdge = active != nullptr && active->shiftBars != 0
                                 ? active->GetFirstVisible() + active->shiftBars
                                 : main->GetFirstVisible();
        // Ctrl goes to the very first bar only when the cursor was on already; a cursor that is
        // just starting begins at the window's edge.
        i = !cursorOff && ctrl ? 0 : leftEdge;
        if (cursorOff)
            StartCursor(i >= 0);
        break;
    }
    case VK_END:
        // The visible end is one past the last bar shown. With 300 bars and the cursor on,
        // Ctrl+End gives 299.
        i = !cursorOff && ctrl ? count - 1 : main->GetVisibleEnd() - 1;
        if (cursorOff)
            StartCursor(i > 0);
        break;
    case VK_ESCAPE:
        EscapeKey(view);
        break;
    case VK_DELETE:
        return DeleteKey(repeat, flags);
    case VK_TAB:
        if (TabKey() == kIndicatorsBack)
            return kIndicatorsBack;
        break;
    case VK_SPACE:
        return SpaceKey(repeat, flags, view);
    default:
        taken = FALSE;
        break;
    }
    // Esc is in this list with the index read before the switch: once the cursor is off, its last
    // bar is drawn again without the cross. An index of -1 is left out by the range test.
    const bool cursorKey =
        key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END || key == VK_ESCAPE;
    if (view != nullptr && cursorKey && i >= 0 && i < count)
        ShowCursorLabelsAt(i, view);
    if (main->GetFirstVisible() != first0)
        RedrawPane(view);
    return taken ? TRUE : CCutBase::OnKeyDown(key, repeat, flags, view);
}

// One Esc ends one thing: in pan mode it ends the pan and returns with the cursor mode as it was,
// and a further Esc is needed for the cursor.
void CCutTechAnalysis::EscapeKey(CUOView* view) {
    if (view != nullptr && view->TestCutStyle(kPanModeStyle)) {
        view->RemoveCutStyle(kPanStepStyle, TRUE);
        for (CDrawTechKLine* figure : KLineFigures())
            figure->OnTrackAction(0, 0, 0, 0, 0, kPanEndAction);
        view->RemoveCutStyle(kPanModeStyle, TRUE);
        if (HWND window = view->GetSafeHwnd()) {
            POINT at{};
            ::GetCursorPos(&at);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            ::ScreenToClient(window, &at);
            // The pointer itself has not moved, so no mouse message would come; the pane is told
            // where it is to bring its state up to date.
            OnPointerOver(0, at.x, at.y);
        }
        return;
    }
    // The cursor's drawing is updated while the mode still says it is on, so the mode is cleared
    // last. Without a view or window there is nothing to draw and just the mode changes.
    if (view != nullptr && view->GetWnd() != nullptr) {
        CClientDC dc(view->GetWnd());
        view->PrepareDC(&dc, nullptr);
        dc.SetBkMode(TRANSPARENT);
        UpdateCursorInfo(view, &dc);
        Layout(view, 0, nullptr);
    }
    m_nCursorMode = 0;
}

// Moves the cursor to a bar, fills the axis labels for it and has them drawn as if the pointer
// stood on the bar's close. The index must be that of a held bar; OnKeyDown checks it. The result
// is the point used, or -1, -1 when there is no main figure, data or graphics.
POINT CCutTechAnalysis::ShowCursorLabelsAt(int index, CUOView* view) {
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr || m_pMainData == nullptr || main->GetGraphics() == nullptr)
        return POINT{-1, -1};
    // Without the cross the labels are drawn as an update: the views hold back partial redraws.
    const ScopedBusyCount busy(m_nCursorMode == 0 ? 1 : 0);
    const StockDay& bar = m_pMainData->GetBar(index);
    // The figure maps prices in the price unit the bars carry; its coordinate system maps values.
    const int y = main->ValueToY(bar.close);
    OnCursorIndex(index, y, view);
    // Read after OnCursorIndex: if that call scrolls the window to bring the bar into view, the
    // bar's x changes.
    const int x = static_cast<int>(main->GetBarX(index));
    // Without a text for the bar the old axis labels are dropped, so that they do not stay beside
    // a cursor that has moved on.
    if (!main->GetValueText(&m_tip, index, POINT{x, y}, 0)) {
        m_tip.ForgetAxisTexts();
        return POINT{x, y};
    }
    CString time;
    // GetValueText leaves the bar's time in this field, and it is replaced here by the text to
    // show.
    m_tip.horizontal = GetBarTimeTextOf(time, m_tip.horizontal);
    const StockUserInfo* stock = GetStock();
    // The close is written with the instrument's own price unit and decimals. Without a frame or
    // an instrument the text from GetValueText stays.
    if (GetCurrentMainFrame(view) != nullptr && stock != nullptr)
        CUODrawObj::FormatLong(bar.close, bar.close, GetCodePriceUnit(&stock->code),
                               GetCodeDecimals(&stock->code), m_tip.vertical, 0);
    // The tip's own text is emptied, so that FollowPointer has the axis labels to show and no tip.
    // The tip has to be complete before that call.
    m_tip.text.Empty();
    FollowPointer(x, y, TRUE);
    return POINT{x, y};
}

// Works in two ways: both words 0xFFFF remove every sub-chart, anything else removes one figure,
// after the overlaid instruments have gone if there are any. The answer is 1 in each case, so
// Delete does not go on to the key action.
int CCutTechAnalysis::DeleteKey(UINT repeat, UINT flags) {
    m_pTempStock = nullptr;
    const bool everySubChart =
        (repeat & 0xFFFF) == kAllSubChartsWord && (flags & 0xFFFF) == kAllSubChartsWord;
    if (!everySubChart && (m_pMainData == nullptr || m_arData.size() > 1)) {
        if (m_bSecondStockDefault)
            return 1;
        SaveGroupHeights();
        // The heights are saved first and the mode is set just for the removal, so that the groups
        // that remain keep their heights.
        m_nLayoutMode = kKeepHeightsLayout;
        RemoveOverlayFigures();
        UpdateFlipList(nullptr, 0);
        m_nLayoutMode = 0;
    }
    if (everySubChart) {
        DeleteSubFigures(0, 0);
    } else {
        DeleteFigure(-2, 0);
        InitLayout(0);
        SetRect(m_rect, m_view);
    }
    // A layout still waiting to be applied was made for the figures before the deletion, so it is
    // dropped with its list.
    if (m_bLayoutPending) {
        FreeWizardList(&m_arWizard);
        m_bLayoutPending = 0;
    }
    return 1;
}

int CCutTechAnalysis::TabKey() {
    SaveGroupHeights();
    m_nLayoutMode = kKeepHeightsLayout;
    CDragObjManager* main = GetFirstGroup();
    if (main == nullptr)
        return 1;
    // Stays false when the group holds no K-line figure. The search ends at the first figure with
    // another indicator, since one is enough to make Tab hide and not restore.
    bool onlyKLine = false;
    for (int i = 0; i < main->GetCount(); ++i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(main->GetObject(i));
        if (member == nullptr)
            continue;
        onlyKLine = IsPlainKLine(member->GetIndicator());
        if (!onlyKLine)
            break;
    }
    if (!onlyKLine) {
        // The names are stored before anything is deleted, because the deletion takes the
        // indicators they are read from.
        CString list;
        for (int i = 1; i < main->GetCount(); ++i) {
            auto* member = dynamic_cast<CDrawTechKLine*>(main->GetObject(i));
            const CTechAnalysisObj* indicator = member != nullptr ? member->GetIndicator() : nullptr;
            if (indicator == nullptr || IsPlainKLine(indicator))
                continue;
            CString piece;
            // An indicator MA with 1 in the low byte of its flags is written as "MA:1,"; two of
            // them follow each other in one string.
            piece.Format("%s:%d,", static_cast<const char*>(indicator->GetLineDef().name),
                         indicator->GetLineDef().flags & 0xFF);
            list += piece;
        }
        GetPublicData()->WriteSetting(kMainIndicatorsSection, kMainIndicatorsKey, list, UserSettingsFile(),
                                      CString());
        // The index moves on only past a member that is kept: after a deletion the next member
        // stands at the same place. Member 0 is never looked at, here or in the list above.
        for (int i = 1; i < main->GetCount();) {
            auto* member = dynamic_cast<CDrawTechKLine*>(main->GetObject(i));
            if (member == nullptr || IsPlainKLine(member->GetIndicator())) {
                ++i;
                continue;
            }
            // The group may go with its last overlay; it is looked up again after each deletion.
            DeleteFigure(static_cast<int>(member->GetObjectID()), 0);
            main = GetFirstGroup();
            if (main == nullptr)
                break;
        }
        SaveFloatingIndicators();
        return 1;
    }
    CString stored;
    GetPublicData()->ReadSetting(kMainIndicatorsSection, kMainIndicatorsKey, &stored, UserSettingsFile(),
                                 CString());
    // With nothing stored, Tab brings in the MA formula, sent to the frame's window as if it had
    // been dropped there.
    if (stored.IsEmpty()) {
        CExpression* average = GetPublicData()->FindFormula("MA", 1);
        CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
        if (average != nullptr && frame != nullptr && frame->GetFrameWindow() != nullptr)
            ::SendMessage(frame->GetFrameWindow(), messages::CompileDragDataMessage(), kFormulaDropCode,
                          reinterpret_cast<LPARAM>(average));
    } else {
        CStringArray pieces;
        // The comma at the end of the stored list can leave an empty piece, which the count of
        // parts below passes over. "MA:1" gives the parts MA and 1, and with them the formula to
        // look up.
        SplitStringToArray(stored, ",", pieces);
        for (INT_PTR p = 0; p < pieces.GetSize(); ++p) {
            // A piece without its kind, or with an empty part, names nothing.
            CStringArray parts;
            if (SplitStringToArray(pieces[p], ":", parts) != 2)
                continue;
            CExpression* formula =
                GetPublicData()->FindFormula(parts[0], static_cast<BYTE>(std::atoi(parts[1]) & 0xFF));
            if (formula == nullptr)
                continue;
            // The record lives on the stack, so it is good for this call only. Each formula goes
            // the way of one dropped on the pane.
            PaneNotifyRecord record;
            record.kind = PaneNotifyRecord::kDroppedFormula;
            record.data = formula;
            OnPaneCommand(kFormulaDropCode, reinterpret_cast<LPARAM>(&record));
        }
    }
    // The group is looked up again, since the dropped formulas may have changed the main chart's
    // groups.
    if (CDragObjManager* group = GetFirstGroup())
        group->SetInverted(FALSE);
    ShareMainZoom(0);
    m_nLayoutMode = 0;
    return kIndicatorsBack;
}

int CCutTechAnalysis::SpaceKey(UINT repeat, UINT flags, CUOView* view) {
    // Period 6 is the day chart. On the others Space is not taken and goes on.
    if (m_nPeriod != 6)
        return 0;
    if (view == nullptr)
        return 1;
    // Shift is tested before Ctrl, so with both held the command is sent and no item is opened.
    if (KeyHeld(VK_SHIFT)) {
        SendFrameCommand(view, kInfoMinesCommand);
        return 1;
    }
    if (KeyHeld(VK_CONTROL)) {
        OpenCursorBarInfo(view);
        return kNoBar;
    }
    if (GetCurrentMainFrame(view) == nullptr)
        return 1;
    PageOpenParam* dragged = GetCurrentPageParam();
    // A copy, because the name is still needed for the lookups below, up to the moment the record
    // is cleared.
    const CString name = dragged->GetTitle();
    CExpression* formula = GetPublicData()->FindFormula(name, 1);
    if (formula != nullptr && formula->IsType(kMainChartKind)) {
        PaneNotifyRecord record;
        record.kind = PaneNotifyRecord::kFormulaData;
        record.data = formula;
        OnPaneCommand(0, reinterpret_cast<LPARAM>(&record));
        dragged->Clear();
        return 1;
    }
    // Holds the indicator until SetFigureIndicator takes it over, so the returns in between free
    // it.
    std::unique_ptr<CTechAnalysisObj> object;
    CDrawTechKLine* target = nullptr;
    if (formula != nullptr) {
        object.reset(CreateTechAnalysisObj(name, 0));
        if (object)
            object->BuildLines(name, 1);
        // An overlay formula goes onto the main chart; otherwise no target is named.
        if (formula->TestFlag(indicator::kOverlayFormula))
            target = GetFigure(static_cast<int>(kMainFigureId));
    } else {
        object.reset(CreateTechAnalysisObj(name, 1));
    }
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main != nullptr && m_nCursorIndex2 < 0)
        m_nCursorIndex2 = main->IndexAtPoint(m_ptLastMouse, TRUE);
    auto* active = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure);
    // With a shifted active figure and the cross off, the bar is taken from the right click's
    // point and replaces the one found from the last mouse position.
    if (main != nullptr && m_nCursorIndex >= 0 && active != nullptr && active->shiftBars != 0 &&
        m_nCursorMode == 0)
        m_nCursorIndex2 = main->IndexAtPoint(m_ptRightClick, TRUE);
    const int bar = m_nCursorIndex2;
    if (bar < 0)
        return kNoBar;
    const int count = m_arData.empty() ? 0 : m_arData[0]->GetCount();
    int newest = 0;
    // The newest bar is asked for by both words being 13: with 300 bars newest becomes 299. Zero
    // means it was not asked for.
    if ((repeat & 0xFFFF) == kNewestBarWord && (flags & 0xFFFF) == kNewestBarWord) {
        newest = count - 1;
        if (newest < 0)
            return 1;
    }
    // A Space with no name waiting, or one for the newest bar, opens the minutes. The bar under
    // the pointer is still passed along: with bar 120 there and 299 the newest, the call gets 120
    // to check and 299 as the day.
    if (count > 0 && (name.IsEmpty() || newest != 0))
        return OpenDayMinutes(bar, newest != 0 ? newest : bar, view);
    // Noted first, because release() empties the pointer. An indicator that was made ends the
    // key's work even if the figure answered 0.
    const bool made = object != nullptr;
    if (SetFigureIndicator(object.release(), view, target) != 0 || made) {
        dragged->Clear();
        return 1;
    }
    // The name was no indicator, so it is tried as an instrument, by code before name. Each lookup
    // runs only if the one before it found nothing.
    StockUserInfo* stock = GetStockByCodeInfo(nullptr, FALSE);
    if (stock == nullptr)
        stock = FindStockByCode(name, 0, kFindByCode, FALSE);
    if (stock == nullptr)
        stock = FindStockByCode(name, 0, kFindByName, FALSE);
    if (stock == nullptr) {
        m_nCursorIndex2 = -1;
        return 0;
    }
    // An index is not replaced by an ordinary instrument, nor the other way round; the key is left
    // untaken and the record keeps its name.
    if (const StockUserInfo* current = GetStock();
        current != nullptr && kline_markets::IsStockIndexLike(current->code.market) !=
                                  kline_markets::IsStockIndexLike(stock->code.market))
        return 0;
    view->FreeStockList();
    // ChangeStock gives the number of bars to ask for, so it has to come before SendAsk.
    m_askBody.barCount = static_cast<WORD>(ChangeStock(stock));
    SendAsk();
    dragged->Clear();
    return 1;
}

int CCutTechAnalysis::OpenDayMinutes(int bar, int day, CUOView* view) {
    const int count = m_arData.empty() ? 0 : m_arData[0]->GetCount();
    // The newest bar is refused as well: with 300 bars, 0 to 298 pass. It is bar that is tested
    // here, while the date is read from day.
    if (bar < 0 || bar >= count - 1) {
        m_nCursorIndex2 = -1;
        return kNoBar;
    }
    StockUserInfo* stock = GetStock();
    const DWORD date = m_arData[0]->GetBar(day).date;
    // For the current trading day no request with a date is made. The caller still gets the minute
    // chart's command as the answer.
    if (stock == nullptr || view == nullptr || GetBourseInfo(stock->code.market) == nullptr ||
        static_cast<int>(date) == GetMarketTradeDate(stock)) {
        m_nCursorIndex2 = -1;
        return static_cast<int>(kMinuteChartCommand);
    }
    // SendMessage returns once the window has handled the command, so the page's own switch is
    // done before the request with the date follows.
    if (HWND window = view->GetSafeHwnd())
        ::SendMessage(window, WM_COMMAND, kMinuteChartCommand, 0);
    m_nTrendDate = static_cast<int>(date);
    MinuteChartRequest request;
    request.kind = static_cast<int>(kMinuteChartCommand);
    request.date = date;
    request.cursorIndex = &m_nCursorIndex2;
    request.stock = stock;
    // Reset before the message goes out, so whoever reads the index through the request finds -1,
    // and the next Space looks for its bar anew.
    m_nCursorIndex2 = -1;
    view->OnPaneMessage(static_cast<int>(kMinuteChartCommand), &request);
    return static_cast<int>(kMinuteChartCommand);
}
