// The figure's tool handling for its drawing lines, driven by the view's drawing state: arming a
// tool makes the next press create its line, later presses and moves place it, presses on a line
// select it and drags move it; keys and the line commands edit, copy and delete lines. A result of
// kTaken tells the pane that the figure took the event.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_arrow_mark.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_order.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_text.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/price_alarms.h"
#include "lmr/settings/public_data.h"

#include "lmr/tables/command_ids.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Both ends of this range are included. The armed range below starts one lower and excludes its
// end, so state 30131 counts as armed but creates no line.
constexpr int kFirstTool = 30132;
constexpr int kLastTool = 30179;
constexpr int kArmedFirst = 30131;
constexpr int kArmedEnd = 30180;
constexpr int kDipStickTool = 30166;
constexpr int kTriangleTool = 30156;
constexpr int kLevelLineTool = 30151;
// The points an open polyline takes at most.
constexpr int kPolylinePoints = 100;
constexpr int kLevelWidth = 100;
// The box a new text starts in.
constexpr int kTextBoxWidth = 100;
constexpr int kTextBoxHeight = 20;
constexpr int kEdgeGap = 10;
// An order-entry line near the right edge moves this far left.
constexpr int kOrderLineRoom = 100;
// The stored order record and where its copy of the line's two data points lies.
constexpr int kOrderRecordSize = 17564;
// The copy is read straight from this offset, so a record must first be checked against the full
// record size.
constexpr int kOrderGeometryAt = 16992 + 16;
// A view of this type takes no line presses.
constexpr int kNoPressViewType = 512;
constexpr int kMoveCursor = 10351;
// Lines no copy is made of: the regression tools, the trade line, the alert line and the
// multi-point patterns.
bool IsCopyable(int id) {
    return !kRegressionToolCommands.Contains(id) && id != kTradeLineToolCommand && id != kAlarmLineToolCommand &&
           !kPatternToolCommands.Contains(id);
}

constexpr const char* kMainKLineFigure = "KLINE0";

// The line as an alert line, null for any other.
CDrawLWarning* AsAlertLine(CDrawLine* line) {
    // Both the name and the class must match; a line that carries the name but is of another class
    // also gives null.
    return line != nullptr && line->IsNamed(CDrawLWarning::kToolName) ? dynamic_cast<CDrawLWarning*>(line)
                                                                      : nullptr;
}

void SetArrowCursor() {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// The bit lives in the shared public data, not in the host, so it is visible outside this figure.
void SetDrawingActive(bool on) {
    if (on)
        GetPublicData()->SetOptionBits(DrawLineHost::kDrawingActiveBit, 0);
    else
        GetPublicData()->ClearOptionBits(DrawLineHost::kDrawingActiveBit, 0);
}

} // namespace

// Creates the host on first use, so callers need no null check. Code that should not create one,
// such as ClearHoverIfOut, looks at lineHost directly.
DrawLineHost* CDrawTechKLine::GetLineHost() {
    if (!lineHost)
        lineHost = std::make_unique<DrawLineHost>(this);
    return lineHost.get();
}

int CDrawTechKLine::CreateTradeLine(const BYTE* record, int length) {
    return GetLineHost()->CreateTradeLine(record, length);
}

int CDrawTechKLine::HitTestHandles(int x, int y, CUOView* view, int message, int flags) {
    return GetLineHost()->HitTestHandles(x, y, view, static_cast<UINT>(message), static_cast<UINT>(flags));
}

BOOL CDrawTechKLine::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    return GetLineHost()->MoveHandle(handle, x, y, view, static_cast<UINT>(flags));
}

void CDrawTechKLine::EditProperties(int code, int /*argument*/) {
    GetLineHost()->EditProperties(code, GetView());
}

// Drops the selection but leaves the line in the list. PtInRect leaves out the right and bottom
// edges, so a point exactly on them counts as outside.
void CDrawTechKLine::ClearHoverIfOut(int x, int y) {
    if (!lineHost || lineHost->selLine == nullptr)
        return;
    RECT area{};
    lineHost->selLine->GetRect(&area);
    if (!::PtInRect(&area, POINT{x, y}))
        lineHost->selLine = nullptr;
}

BOOL CDrawTechKLine::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    return GetLineHost()->OnKeyDown(key, repeat, flags, view);
}

// Without a view the rectangle stays empty, but the lines are still asked to draw.
void CDrawTechKLine::DrawOverlay(CDC* dc, int flag) {
    RECT draw{};
    if (CUOView* view = GetView(); view != nullptr)
        view->GetDrawRect(&draw);
    GetLineHost()->DrawLines(dc, draw, flag);
}

// Uses SendMessage, so the frame has handled the command by the time this returns. Callers that
// send several commands rely on their order.
void DrawLineHost::PostToMainFrame(UINT command) const {
    CUOBaseMainFrame* frame = GetCurrentMainFrame(GetView());
    HWND window = frame != nullptr ? frame->GetFrameWindow() : nullptr;
    if (window != nullptr)
        ::SendMessage(window, WM_COMMAND, command, 0);
}

void DrawLineHost::EndPaneDrawing(CUOView* view) {
    if (auto* pane = view != nullptr ? dynamic_cast<CCutBase*>(view->GetCurrentCut()) : nullptr)
        pane->DrawLineFlag = 0;
}

void DrawLineHost::RedrawFigure(CUOView* view) const {
    if (view != nullptr)
        view->RedrawObject(m_figure);
}

// Routes a mouse event by the view's drawing state. 0 means not taken, -1 means the press went to
// tracking, and an idle press that misses the lines can return a data index plus one. Branches
// that return early keep selHandle; the rest fall through to the reset at the end.
int DrawLineHost::HitTestHandles(int x, int y, CUOView* view, UINT message, UINT flags) {
    if (GetDrawLineSwitches().hidden || view == nullptr)
        return 0;
    const BOOL down = message == WM_LBUTTONDOWN;
    const int s = view->GetDrawState();
    if (down && s == kTrackingState) {
        m_figure->TrackMouse(0, x, y, CUOMinuteFigure::kNoTrackAction);
        return -1;
    }
    if (down && s >= kFirstTool && s <= kLastTool) {
        if (const int result = CreateArmedTool(s, x, y, view); result != 0)
            return result;
    } else if (s == kPlacingState) {
        return PlacingStep(down, message == WM_LBUTTONUP, x, y, view);
    } else if (s == kEraserState && down && !view->IsViewType(kNoPressViewType)) {
        return EraserPress(view, x, y);
    } else if (s == static_cast<int>(kCopyLineCommand) && selLine != nullptr) {
        // The press that drops a copied line in place: clearing clickPlacement ends its floating
        // state, and Esc no longer deletes it.
        if (down && !view->IsViewType(kNoPressViewType)) {
            view->SetDrawState(0);
            view->SetLineDragMode(kDragNormal);
            selLine->clickPlacement = 0;
            return kTaken;
        }
        // Until that press the copy follows the mouse. Returning here keeps the selHandle of -1
        // that CloneLine set, which the reset below would clear for the next move.
        if (!down) {
            selLine->MoveHandle(selHandle, x, y, view, 0);
            return 0;
        }
    } else if (s == 0) {
        if (const int result = IdleStep(down, x, y, view, message, flags); result != 0)
            return result;
    }
    // Nobody claimed the event, so the handle is forgotten. toolArmed is read afresh from the
    // view, because CreateArmedTool may have changed the state.
    selHandle = 0;
    toolArmed = view->GetDrawState() >= kArmedFirst && view->GetDrawState() < kArmedEnd ? 1 : 0;
    return 0;
}

// Builds the armed tool's line at the press. 0 means nothing was created, and those returns leave
// the list and selection untouched. Once appended, the line belongs to the list, and DropLine or
// DeleteLinesWhere deletes it.
int DrawLineHost::CreateArmedTool(int tool, int x, int y, CUOView* view) {
    const LineToolInfo* info = FindLineTool(tool);
    if (info == nullptr)
        return 0;
    // Alert lines are set on the main K-line figure only.
    if (tool == kAlarmLineToolCommand && m_figure->GetFigureName() != kMainKLineFigure)
        return 0;
    RECT rect{x, y, x, y};
    // These lines start 100 pixels wide and flip to the left near the edge: with the data area
    // ending at 800, a press at 750 would reach 850, past 790, so the line runs from 650 to 750.
    if (tool == kLevelLineTool || tool == kAlarmLineToolCommand) {
        rect.right = x + kLevelWidth;
        if (rect.right > GetDataRect().right - kEdgeGap)
            OffsetRect(&rect, -kLevelWidth, 0);
    }
    if (tool == CDrawLText::kToolId)
        rect = RECT{x, y, x + kTextBoxWidth, y + kTextBoxHeight};
    if (CDrawLArrow::IsArrowTool(tool))
        rect = RECT{x, y, x + CDrawLArrow::kWidth, y + CDrawLArrow::kHeight};
    if (tool == kTradeLineToolCommand && !OrderLineRect(x, y, &rect))
        return 0;
    CDrawLine* line = CreateToolLine(this, tool, rect);
    if (line == nullptr)
        return 0;
    line->toolId = tool;
    line->SetToolName(info->name);
    // The press has fixed the first point, so placing goes on with point 2. One-click tools skip
    // this and are complete at once.
    if (info->placing != LinePlacing::OneClick) {
        line->clickPlacement = 1;
        line->currentPoint = 2;
        line->pointCount = 2;
        line->drawState = CDrawLine::kPlacing;
    }
    // A three-anchor tool needs two more presses: the first raises currentPoint from 2 to 3, the
    // second finds it at maxPoints and finishes.
    if (info->placing == LinePlacing::Clicks) {
        line->morePoints = 1;
        line->maxPoints = info->anchors;
    }
    if (tool == kAlarmLineToolCommand)
        line->pointCount = 2;
    line->InitTool();
    // The static_cast holds only while CreateToolLine returns a CDrawLRorovoziLine for this
    // command.
    if (tool == kTradeLineToolCommand) {
        line->SetView(view);
        static_cast<CDrawLRorovoziLine*>(line)->GetOrderTool();
    }
    selHandle = info->initialHandle;
    view->SetDrawState(info->placing == LinePlacing::OneClick ? 0 : kPlacingState);
    AppendLine(line);
    selLine = line;
    RedrawFigure(view);
    if (view->GetDrawState() == 0) {
        EndPaneDrawing(view);
        // In continuous mode the tool's own command is sent again after the save and the release.
        // This branch returns ahead of SaveLines, having already sent the save command.
        if (GetDrawLineSwitches().continuous) {
            line->drawState = CDrawLine::kNormal;
            PostToMainFrame(kSaveLinesCommand);
            PostToMainFrame(kReleaseLineCaptureCommand);
            PostToMainFrame(static_cast<UINT>(tool));
            return kTaken;
        }
        PostToMainFrame(kResetLinePaletteCommand);
    }
    // Reached by finished one-click lines and also by lines still being placed.
    line->SaveLines();
    return kTaken;
}

BOOL DrawLineHost::OrderLineRect(int x, int y, RECT* rect) const {
    CDrawTechKLine& f = *m_figure;
    // More than three data items are required, because the right limit below is taken from the
    // third visible slot from the end.
    if (!f.HasKLineIndicator() || f.dataCount <= 3)
        return FALSE;
    // The line starts no further left than the first bar position and ends no further right than
    // the third from the last; near the right edge it moves left to leave room for its price box.
    RECT r{x, y, x + CDrawLRorovoziLine::kWidth, y};
    // A negative slot position turns off the limit on that side. With the last slot at 600, a
    // 25-pixel line from 590 is cut from 615 to 600.
    const double first = f.GetSlotX(0);
    const double last = f.GetSlotX(f.visibleCount - 3);
    if (first >= 0 && r.left < first)
        r.left = static_cast<int>(first);
    if (last >= 0 && r.right > last)
        r.right = static_cast<int>(last);
    if (r.right > GetDataRect().right - kOrderLineRoom)
        OffsetRect(&r, -kOrderLineRoom, 0);
    // Cutting can leave the right end left of the start: a press at 620 with a limit of 600 gives
    // 620 to 600, which normalizing turns into 600 to 620.
    CRect normal(r);
    normal.NormalizeRect();
    *rect = normal;
    return TRUE;
}

// Rebuilds a trade line from a stored order record. It returns 1 on success and 0 for a missing
// view, a short record or a place that cannot be shown. The length check must stay ahead of the
// memcpy.
int DrawLineHost::CreateTradeLine(const BYTE* record, int length) {
    CUOView* view = GetView();
    if (view == nullptr || record == nullptr || length < kOrderRecordSize || !m_figure->HasKLineIndicator())
        return 0;
    DrawLineAnchors a;
    std::memcpy(&a, record + kOrderGeometryAt, sizeof(a));
    // Infinite or NaN coordinates are refused before they are turned into integer pixels.
    if (!std::isfinite(a.first.x) || !std::isfinite(a.first.y) || !std::isfinite(a.second.x) ||
        !std::isfinite(a.second.y))
        return 0;
    RECT rect = DataToScreenRect(a);
    if (rect.left == CDrawLine::kNoPixel)
        return 0;
    // The line runs 25 pixels right of its place, or ends there when the price box would not fit.
    if (rect.left + kLevelWidth > GetDataRect().right - kEdgeGap) {
        // The line now ends at its place. With the data area ending at 800 and the place at 700,
        // 700 + 100 passes 790, so the line runs from 675 to 700.
        rect.right = rect.left;
        rect.left -= CDrawLRorovoziLine::kWidth;
    } else {
        rect.right = rect.left + CDrawLRorovoziLine::kWidth;
    }
    auto* line = new CDrawLRorovoziLine(rect, this);
    line->toolId = kTradeLineToolCommand;
    line->SetView(view);
    line->SetToolName("画线交易");
    line->AddFlag(CDrawLine::kLocked);
    // Both anchor sets take the record's exact values, not ones worked back from rounded pixels.
    line->anchors = line->trackAnchors = a;
    if (CNotiFyBase* tool = line->GetOrderTool(); tool != nullptr) {
        tool->Command(2, record);
        tool->Command(3, nullptr);
    }
    selHandle = 1;
    AppendLine(line);
    selLine = line;
    RedrawFigure(view);
    return 1;
}

// Handles one event while a line is being placed. Moves and releases drag the current point; a
// press goes on to the next point or finishes the line.
int DrawLineHost::PlacingStep(BOOL down, BOOL release, int x, int y, CUOView* view) {
    SetDrawingActive(true);
    CDrawLine* line = selLine != nullptr && selLine->clickPlacement ? selLine : nullptr;
    if (!down) {
        if (line == nullptr) {
            SetDrawingActive(false);
            return 0;
        }
        // Copied before MoveHandle, because that call may delete the line. Until the search below
        // finds it in the list, the pointer may only be compared, not followed.
        const int point = line->currentPoint;
        const int toolId = line->toolId;
        line->MoveHandle(point, x, y, view, 0);
        // The measuring stick takes itself away when the button comes up, and its placement ends
        // with it.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
            EndPlacement(view, toolId);
            return 0;
        }
        // A line dragged out from its first press to its last point is placed where the button
        // comes up, as the click there would place it; the release is that click's own button-up.
        if (release && !(line->morePoints && point < line->maxPoints) && line->toolId != kDipStickTool) {
            // FinishPlacing deletes a kDipStickTool line. The condition above excludes that tool,
            // so the line still exists for the MoveHandle call that follows.
            FinishPlacing(line, view);
            line->MoveHandle(point, x, y, view, 0);
        }
        return 0;
    }
    if (line == nullptr || view->IsViewType(kNoPressViewType))
        return 0;
    if (line->morePoints && line->currentPoint < line->maxPoints) {
        // Moves on to the next point; its position comes from the moves that follow.
        selHandle = ++line->currentPoint;
        return kTaken;
    }
    return FinishPlacing(line, view);
}

// Recognizes an open polyline by its name together with its limit of 100 points. It gives null
// outside the placing state, so callers can use it as their whole check.
CDrawLine* DrawLineHost::OpenPolyline(CUOView* view) const {
    if (view == nullptr || view->GetDrawState() != kPlacingState || selLine == nullptr)
        return nullptr;
    return selLine->IsNamed("折线") && selLine->maxPoints == kPolylinePoints ? selLine : nullptr;
}

// More than a query: asking while the measuring tool is being placed deletes that line.
int DrawLineHost::PolylineAcceptsPoint(CUOView* view) {
    if (view == nullptr || view->GetDrawState() != kPlacingState || selLine == nullptr)
        return 0;
    if (selLine->IsNamed("测量尺")) {
        RemoveLine(view, selLine);
        return 0;
    }
    return OpenPolyline(view) != nullptr ? 1 : 0;
}

// Closes the polyline at the points it has, without waiting for its hundredth.
void DrawLineHost::FinishPolyline(CUOView* view) {
    if (CDrawLine* line = OpenPolyline(view); line != nullptr)
        FinishPlacing(line, view);
}

// Ends placement for the last press, for a drag released on the last point and for FinishPolyline.
// The line may be deleted on return, so a caller that goes on using it must rule out
// kDipStickTool.
int DrawLineHost::FinishPlacing(CDrawLine* line, CUOView* view) {
    line->OnPlacementDone();
    RedrawFigure(view);
    PostToMainFrame(kSaveLinesCommand);
    line->clickPlacement = 0;
    // Outside continuous mode the state records that the button of the last click is still down,
    // so its release can be told from a new action.
    line->drawState = GetDrawLineSwitches().continuous ? CDrawLine::kNormal : CDrawLine::kLastPlacementClick;
    // Must come before RemoveLine, since the tool id is read from the line.
    EndPlacement(view, line->toolId);
    if (line->toolId == kDipStickTool)
        RemoveLine(view, line);
    return kTaken;
}

// Takes the tool id and not the line, which may already be gone. In continuous mode capture is
// released before the tool's command is sent again, and the drawing state is left alone here.
void DrawLineHost::EndPlacement(CUOView* view, int toolId) {
    EndPaneDrawing(view);
    if (GetDrawLineSwitches().continuous) {
        PostToMainFrame(kReleaseLineCaptureCommand);
        PostToMainFrame(static_cast<UINT>(toolId));
        return;
    }
    view->SetDrawState(0);
    SetArrowCursor();
    PostToMainFrame(kResetLinePaletteCommand);
}

// Returns 0 whether or not a line was hit. A hit leaves the eraser state on, so the next press can
// delete another line; a press on empty space ends it.
int DrawLineHost::EraserPress(CUOView* view, int x, int y) {
    RedrawFigure(view);
    selLine = FindLineAt(POINT{x, y}, view);
    if (selLine == nullptr) {
        view->SetDrawState(0);
        SetArrowCursor();
        return 0;
    }
    // The delete tool spares alert lines: their alarms go with them only by Delete.
    if (AsAlertLine(selLine) != nullptr)
        return 0;
    DropLine(view, selLine, TRUE);
    return 0;
}

int DrawLineHost::IdleStep(BOOL down, int x, int y, CUOView* view, UINT message, UINT flags) {
    if (down) {
        if (view->IsViewType(kNoPressViewType))
            return selLine != nullptr ? kTaken : 0;
        RedrawFigure(view);
        selLine = FindLineAt(POINT{x, y}, view);
        if (selLine != nullptr) {
            // FindLineAt probed with a mouse move; this second test uses the real message and
            // flags, and its handle decides between dragging a point and dragging the whole line.
            selHandle = selLine->HitTest(x, y, view, message, flags);
            if (selHandle < 1) {
                view->SetLineDragMode(kDragWholeLine);
                ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(kMoveCursor)));
            }
            RedrawFigure(view);
            return kTaken;
        }
        // The added one keeps index 0 apart from "nothing hit": index 0 becomes 1, while -1
        // becomes 0 and counts as not taken.
        return m_figure->IndexAtPoint(POINT{x, y}, TRUE) + 1;
    }
    // The selected line is asked first, so it keeps the mouse where lines overlap.
    if (selLine != nullptr) {
        selHandle = selLine->HitTest(x, y, view, message, flags);
        if (selHandle != 0) {
            RedrawFigure(view);
            return kTaken;
        }
    }
    if (GetDrawLineSwitches().continuous)
        PostToMainFrame(kResetLinePaletteCommand);
    // Runs from the back because DrawLines paints from the front: the line on top answers first.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (const int handle = (*it)->HitTest(x, y, view, message, flags); handle != 0) {
            selHandle = handle;
            RedrawFigure(view);
            return kTaken;
        }
    }
    return 0;
}

// The code is the result of HitTestHandles, not a handle; the handle to move is the one remembered
// in selHandle.
int DrawLineHost::MoveHandle(int code, int x, int y, CUOView* view, UINT flags) {
    if (code != kTaken || selLine == nullptr)
        return 0;
    return selLine->MoveHandle(selHandle, x, y, view, static_cast<int>(flags));
}

void DrawLineHost::EditProperties(int code, CUOView* view) {
    if (code != kTaken || selLine == nullptr)
        return;
    selLine->EditProperties(selHandle, view);
}

// Deletes each line as soon as the test picks it, so the test may still use the line but must not
// keep it. It does not save; callers write the file afterwards.
void DrawLineHost::DeleteLinesWhere(const std::function<bool(CDrawLine*)>& doomed) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](CDrawLine* line) {
                                   const bool gone = doomed(line);
                                   if (gone)
                                       delete line;
                                   return gone;
                               }),
                lines.end());
    // Cleared even if the selected line survived, because it may be among those just deleted.
    selLine = nullptr;
}

// Collects first and deletes afterwards, since SelectLine with command 2 ends in DropLine, which
// changes the list being walked. That path also clears the selection and sets the drawing state to
// 0.
void DrawLineHost::RemoveExpiredAlertLines() {
    std::vector<CDrawLine*> expired;
    for (CDrawLine* line : lines) {
        const CDrawLWarning* alert = AsAlertLine(line);
        if (alert != nullptr && alert->alarmAdded == 1 && alert->editing == 0 && alert->IsAlarmGone())
            expired.push_back(line);
    }
    for (CDrawLine* line : expired)
        SelectLine(line, nullptr, 2, 0);
}

void DrawLineHost::DrawLines(CDC* dc, const RECT& rect, int flag) {
    if (lines.empty() || GetDrawLineSwitches().hidden)
        return;
    // Has to finish before the loop below, which could not go on over a list that loses lines.
    // Hidden lines return earlier, so their expiry waits until they are shown.
    RemoveExpiredAlertLines();
    for (CDrawLine* line : lines)
        line->DrawLine(dc, rect, flag);
}

// Besides finding the line it stores the handle that was hit in selHandle; a miss leaves the old
// value. The selected line goes first, then the newest.
CDrawLine* DrawLineHost::FindLineAt(POINT point, CUOView* view) {
    const auto probe = [&](CDrawLine* line) {
        const int handle = line->HitTest(point.x, point.y, view, WM_MOUSEMOVE, 1);
        if (handle != 0)
            selHandle = handle;
        return handle != 0;
    };
    if (selLine != nullptr && probe(selLine))
        return selLine;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (probe(*it))
            return *it;
    return nullptr;
}

// Takes the line out of the list and the selection before deleting it, so neither holds a dead
// pointer, and saves last so that the file no longer contains it. The caller's pointer is invalid
// afterwards.
void DrawLineHost::DropLine(CUOView* view, CDrawLine* line, BOOL redrawAll) {
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    RedrawFigure(view);
    if (selLine == line)
        selLine = nullptr;
    delete line;
    GetDrawLineFileName(nullptr, 1);
    if (redrawAll && view != nullptr)
        view->RedrawObject(nullptr);
}

// Acts only on the selected line while it is still in the list; null or any other line is ignored.
void DrawLineHost::RemoveLine(CUOView* view, CDrawLine* line) {
    if (line == nullptr || line != selLine || std::find(lines.begin(), lines.end(), line) == lines.end())
        return;
    DropLine(view, line, FALSE);
}

void DrawLineHost::EndCurrentLine(CUOView* view, CDrawLine* line) {
    RemoveLine(view, line);
}

// Does nothing when the last line's inList is not set, even if older lines exist.
void DrawLineHost::RemoveNewestLine(CUOView* view) {
    if (lines.empty() || !lines.back()->inList)
        return;
    DropLine(view, lines.back(), TRUE);
}

// The attribute object is a local that is not put in the list; it exists just for this call.
void DrawLineHost::OpenLineAttributes(CUOView* view) {
    CDrawLAttribute attribute(RECT{0, 0, 0, 0}, this);
    attribute.EditProperties(0, view);
}

// Returns 0 for keys nobody took. Esc deletes a line only while it is being placed or carried as a
// copy; on a settled line it passes through.
int DrawLineHost::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    if (selLine == nullptr || view == nullptr)
        return 0;
    if (key == VK_ESCAPE && !selLine->clickPlacement)
        return 0;
    if (key == VK_ESCAPE || key == VK_DELETE) {
        // The alarm must be withdrawn while the alert line still exists, as DropLine deletes it.
        // Esc skips this step.
        if (const CDrawLWarning* alert = AsAlertLine(selLine); alert != nullptr && key == VK_DELETE) {
            alert->TakeAlarm();
            SaveAlarms();
        }
        DropLine(view, selLine, FALSE);
        EndLineCommand(view);
        return 1;
    }
    return selLine->OnKeyDown(key, repeat, flags, view);
}

// Follows the view pointer without a check, so callers have to make sure it is not null.
void DrawLineHost::EndLineCommand(CUOView* view) {
    view->SetDrawState(0);
    view->SetLineDragMode(kDragNormal);
    SetArrowCursor();
    selLine = nullptr;
    view->RedrawObject(nullptr);
}

// A null view falls back to the host's own. The command acts on the new selection, so after
// command 2 the line passed in no longer exists.
int DrawLineHost::SelectLine(CDrawLine* line, CUOView* view, int command, int argument) {
    if (view == nullptr)
        view = GetView();
    if (line == nullptr || view == nullptr)
        return 0;
    RedrawFigure(view);
    selLine = line;
    RedrawFigure(view);
    return DoLineCommand(view, command, argument);
}

int DrawLineHost::CloneLine(CDrawLine* line, CUOView* view) {
    if (line == nullptr || !IsCopyable(line->toolId))
        return 0;
    RECT rect{};
    line->GetRect(&rect);
    // The rectangle only gives the copy a starting shape; CopyStateFrom then brings over the
    // original's state. The fields set after it must stay after it, or they could be overwritten.
    CDrawLine* copy = CreateLine(this, line->toolId, rect);
    if (copy == nullptr)
        return 0;
    copy->CopyStateFrom(*line);
    copy->committed = 1;
    AppendLine(copy);
    selLine = copy;
    // A handle below 1 means the whole line, so the copy follows the mouse as one piece. With
    // clickPlacement at 1, Esc can still drop it.
    selHandle = -1;
    copy->clickPlacement = copy->toolId == kTriangleTool ? 0 : 1;
    RedrawFigure(view);
    return 1;
}

int DrawLineHost::DoLineCommand(CUOView* view, int command, int argument) {
    // Argument 0 demands a selected line, while any other value lets list-wide commands run
    // without one. With three lines and none selected, command 6 returns 3 for argument 1 but 0
    // for argument 0.
    if (view == nullptr || (argument == 0 && selLine == nullptr))
        return 0;
    switch (command) {
    case 0:
        // A nonzero argument gets here without a selection, so the check is needed.
        if (selLine != nullptr)
            selLine->EditProperties(selHandle, view);
        return 1;
    case 1:
        return CloneLine(selLine, view);
    case 2:
        // Goes through the key handler so that an alert line also gives up its alarm.
        OnKeyDown(VK_DELETE, 0, 0, view);
        return 1;
    case 3: {
        if (lines.empty())
            return 0;
        if (argument == -1) {
            // Deleting everything the user drew leaves the alert lines with their alarms.
            DeleteLinesWhere([](CDrawLine* line) { return AsAlertLine(line) == nullptr; });
            // DeleteLinesWhere changes memory only; without this save the deleted lines would come
            // back on the next load.
            GetDrawLineFileName(nullptr, 1);
        } else {
            DeleteAllLines();
        }
        EndLineCommand(view);
        return 1;
    }
    case 4:
        if (lines.empty())
            return 0;
        view->OnViewCommand(kLineListCommand, nullptr);
        return 1;
    case 5:
        return 1;
    case 6:
        return static_cast<int>(lines.size());
    case 7: {
        if (lines.empty())
            return 0;
        // The test itself withdraws the alarm, which works because the line is deleted only after
        // the test returns. The alarm table is then saved once for all of them.
        DeleteLinesWhere([](CDrawLine* line) {
            const CDrawLWarning* alert = AsAlertLine(line);
            if (alert != nullptr)
                alert->TakeAlarm();
            return alert != nullptr;
        });
        SaveAlarms();
        GetDrawLineFileName(nullptr, 1);
        EndLineCommand(view);
        return 1;
    }
    case 8: {
        if (lines.empty())
            return 0;
        // Removes lines anchored in the loaded period as well as lines from other periods that are
        // shown in it. An index of 0 or less leaves just the anchor test, which also keeps a
        // negative index out of the array. Alert lines stay.
        const int index = line_periods::PeriodCodeToIndex(loadPeriod);
        DeleteLinesWhere([&](CDrawLine* line) {
            return AsAlertLine(line) == nullptr &&
                   (line->anchorPeriod == loadPeriod || (index > 0 && line->shownInPeriod[index] != 0));
        });
        GetDrawLineFileName(nullptr, 1);
        EndLineCommand(view);
        return 1;
    }
    default:
        return 0;
    }
}
