// The view's drawing-line commands: choosing a tool (30131-30180) arms it and swallows the rest of
// the click or key that chose it; the management commands (30215-30231) reach the drawing-line
// figure of the current pane and save or load its lines. Also the two line property sheets.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/line_property_sheet.h"
#include "lmr/views/uo_base_view.h"

#include "common/controls/gbk_text_cut.h"

#include "platform/base/profile.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns a drawing-line command id into a new draw state or into a call on the line host of the
// current pane's figure, and carries a line's properties to its sheet and back. Most management
// commands end in DoLineCommand, and those that delete lines through it go on to SaveLineFile.
// Property edits arrive as tagged pointers into the caller's data, are copied into a request for
// the sheet, and are written back when it returns IDOK. The user's switches are shared through
// GetDrawLineSwitches.
constexpr DWORD kLinePanStyle = 0x10000;
constexpr DWORD kLineFigureStyle = 0x20000;
constexpr int kLineIntradayView = 3;
// Tools the intraday chart does not take.
constexpr UINT kLineToolsNotIntraday[] = {30140, 30141, 30142, 30143, 30144, 30167,
                                          30168, 30169, 30172, 30178, 30179};
constexpr const char* kLineToolBarSection = "画图工具工具";
constexpr const char* kLineToolBarShownKey = "显示隐藏";

// The message that chose the tool ends the pump and is dropped; a quit is posted again.
void SwallowToolChoosingInput() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has already taken the quit out of the queue, so the outer message loop would
        // miss it if it were not posted again.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // Other messages, such as paints, are dispatched as usual. Just the first match is
        // dropped, so the release that follows a dropped press stays in the queue.
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP ||
            msg.message == WM_KEYDOWN || msg.message == WM_RBUTTONUP)
            return;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// The cast is unchecked, so T must be the type stored under that tag. An entry with a null pointer
// is passed over and the search goes on; callers take a null result to mean that the block is
// absent.
template <typename T> T* LineTagData(const LinePropertyTags& tags, int tag) {
    for (const LinePropertyTag& t : tags)
        if (t.tag == tag && t.data != nullptr)
            return static_cast<T*>(t.data);
    return nullptr;
}

// The request's copies of the tagged blocks.
LineSheetRequest LineSheetRequestOf(const LinePropertyTags& tags, CWnd* parent) {
    LineSheetRequest request;
    request.parent = parent;
    request.line = LineTagData<CDrawLine>(tags, LinePropertyTag::kLine);
    if (const char* key = LineTagData<const char>(tags, LinePropertyTag::kTypeKey))
        request.typeKey = key;
    if (const LOGPEN* pen = LineTagData<const LOGPEN>(tags, LinePropertyTag::kPen)) {
        request.hasPen = true;
        request.pen = *pen;
    }
    if (const int* fill = LineTagData<const int>(tags, LinePropertyTag::kFill)) {
        request.hasFill = true;
        request.fill = *fill;
    }
    const auto* figure = LineTagData<CDrawTechKLine>(tags, LinePropertyTag::kFigure);
    // Period flags are withheld from the request for a minute figure; the write-back asks for
    // hasPeriods and so leaves the line's flags alone.
    const bool minuteFigure = figure != nullptr && (figure->figureType & CUOMinuteFigure::kTimeTrend) != 0;
    if (const int* flags = LineTagData<const int>(tags, LinePropertyTag::kPeriodFlags);
        flags != nullptr && !minuteFigure) {
        request.hasPeriods = true;
        std::copy(flags, flags + LineSheetRequest::kPeriodFlags, request.periodFlags);
    }
    // The tag's size is not consulted: the block has to hold kLevelCount values, because that many
    // are read here and written back later.
    if (const double* levels = LineTagData<const double>(tags, LinePropertyTag::kLevels)) {
        request.hasLevels = true;
        std::copy(levels, levels + LineSheetRequest::kLevelCount, request.levels);
    }
    if (const char* text = LineTagData<const char>(tags, LinePropertyTag::kText)) {
        request.hasText = true;
        request.text = text;
    }
    // The font tag points at a struct of three pointers, not at the values themselves. With one of
    // them null the line counts as having no font block.
    if (const auto* font = LineTagData<const LineFontFields>(tags, LinePropertyTag::kFont);
        font != nullptr && font->name != nullptr && font->size != nullptr && font->style != nullptr) {
        request.hasFont = true;
        request.fontName = *font->name;
        request.fontSize = *font->size;
        request.fontStyle = *font->style;
    }
    if (const double* price = LineTagData<const double>(tags, LinePropertyTag::kAlertPrice)) {
        request.hasAlertPrice = true;
        request.alertPrice = *price;
        if (const int* scale = LineTagData<const int>(tags, LinePropertyTag::kPriceDigits))
            request.priceScale = *scale;
        if (const short* decimals = LineTagData<const short>(tags, LinePropertyTag::kPriceDecimals))
            request.priceDecimals = *decimals;
    }
    if (const int* states = LineTagData<const int>(tags, LinePropertyTag::kLevelStates)) {
        request.hasLevelStates = true;
        std::copy(states, states + LineSheetRequest::kLevelCount, request.levelStates);
    }
    if (const COLORREF* colours = LineTagData<const COLORREF>(tags, LinePropertyTag::kLevelColours)) {
        request.hasLevelColours = true;
        std::copy(colours, colours + LineSheetRequest::kLevelCount + 1, request.levelColours);
    }
    return request;
}

// The text and the font the sheet edited, back into the line's blocks; the text is cut to its
// block on a character boundary.
void CopyTextBack(const LinePropertyTags& tags, const LineSheetRequest& request) {
    for (const LinePropertyTag& tag : tags) {
        if (tag.tag == LinePropertyTag::kText && tag.data != nullptr && tag.size > 0 && request.hasText) {
            // One byte is held back for the terminating zero, so a block of 10 bytes takes at most
            // 9 bytes of text. Clearing the block first supplies that zero and wipes what is left
            // of a longer earlier text.
            const std::string kept = CutGbkText(request.text.GetString(), static_cast<size_t>(tag.size - 1));
            auto* block = static_cast<char*>(tag.data);
            std::memset(block, 0, static_cast<size_t>(tag.size));
            std::memcpy(block, kept.data(), kept.size());
        }
        if (tag.tag == LinePropertyTag::kFont && tag.data != nullptr && request.hasFont) {
            const auto* font = static_cast<const LineFontFields*>(tag.data);
            if (font->name != nullptr && font->size != nullptr && font->style != nullptr) {
                *font->name = request.fontName;
                *font->size = request.fontSize;
                *font->style = request.fontStyle;
            }
        }
    }
}

} // namespace

// The pane's main figure wins if it is a K-line figure; otherwise the first figure of that type
// carrying kLineFigureStyle is taken. With no current pane the cast of null gives null, so callers
// must be ready for a null result.
CDrawTechKLine* CUOBaseView::GetLineFigure() {
    auto* cut = dynamic_cast<CCutBase*>(GetCurrentCut());
    if (cut == nullptr)
        return nullptr;
    if (auto* main = dynamic_cast<CDrawTechKLine*>(cut->GetMainFigure()))
        return main;
    for (CUODrawObj* object : cut->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object);
            figure != nullptr && figure->HasStyle(kLineFigureStyle))
            return figure;
    return nullptr;
}

// The last argument picks the direction: 1 writes the lines file, while the reload command passes
// 0 to read it. Without a figure or a stock nothing is written and nothing is reported.
void CUOBaseView::SaveLineFile() {
    CDrawTechKLine* figure = GetLineFigure();
    StockUserInfo* stock = GetCurrentStock(0);
    if (figure != nullptr && stock != nullptr)
        figure->GetLineHost()->GetDrawLineFileName(stock, 1);
}

BOOL CUOBaseView::ConfirmLineCommand(const char* question) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame(this);
    // With no main frame there is no window to own the question, and the command goes ahead as if
    // answered Yes.
    if (frame == nullptr)
        return TRUE;
    return ::MessageBox(frame->GetFrameWindow(), question, "提示", MB_YESNO | MB_ICONWARNING) == IDYES;
}

// Both refusals come before any state changes, so a refused tool leaves the earlier draw state in
// force. With no current pane neither refusal applies and the tool is still armed.
void CUOBaseView::ChooseLineTool(UINT id) {
    CUODrawObj* cut = GetCurrentCut();
    if (cut != nullptr && cut->HasStyle(kLinePanStyle)) {
        ::MessageBox(m_hWnd, "在平移状态下不能画线!", nullptr, MB_OK);
        return;
    }
    if (cut != nullptr && IsViewType(kLineIntradayView) &&
        std::find(std::begin(kLineToolsNotIntraday), std::end(kLineToolsNotIntraday), id) !=
            std::end(kLineToolsNotIntraday)) {
        if (CUOBaseMainFrame* frame = GetCurrentMainFrame(this))
            ::MessageBox(frame->GetFrameWindow(), "此线暂不支持分时图", "提示", MB_OKCANCEL);
        return;
    }
    if (!GetPublicData()->TestOptionBits(DrawLineHost::kDrawingActiveBit, 0))
        GetPublicData()->SetOptionBits(DrawLineHost::kDrawingActiveBit, 0);
    if (auto* pane = dynamic_cast<CCutBase*>(cut))
        pane->DrawLineFlag = 1;
    // Set before the pump below, so that messages dispatched there already meet the new tool.
    SetDrawState(static_cast<int>(id));
    // The press that chose the tool (the palette acts on the press) ends here: the window that took
    // the pointer for it lets it go, whether or not its release is still to come or is the message
    // dropped below, so that the next press and moves reach the chart.
    if (const HWND held = ::GetCapture(); held != nullptr && held != m_hWnd)
        ::ReleaseCapture();
    SwallowToolChoosingInput();
}

void CUOBaseView::OnDrawLineCommand(UINT id) {
    if (kLineToolCommands.Contains(id)) {
        ChooseLineTool(id);
        return;
    }
    CDrawTechKLine* figure = GetLineFigure();
    // From here on a missing figure makes the command do nothing, even for switches that do not
    // touch a line, such as kShowLinesCommand.
    if (figure == nullptr)
        return;
    DrawLineHost* lines = figure->GetLineHost();
    switch (id) {
    case kClearLineAlarmsCommand:
        // The lines change before the save, so the file receives what is left on the chart; the
        // delete commands below keep the same order.
        lines->DoLineCommand(this, 7, 1);
        SaveLineFile();
        break;
    case kDeletePeriodLinesCommand:
        if (!ConfirmLineCommand("是否删除该合约当前周期的所有画线?"))
            return;
        lines->DoLineCommand(this, 8, -1);
        SaveLineFile();
        break;
    case kLineListCommand:
        lines->DoLineCommand(this, 4, 1);
        break;
    case kDeleteAllLinesCommand: {
        const BOOL yes = ConfirmLineCommand("是否删除该合约所有画线?");
        // Switched off before the answer is tested, so that the palette is reset on No as well.
        SwitchOffDrawToolBarHighlight();
        if (!yes)
            return;
        lines->DoLineCommand(this, 3, -1);
        SaveLineFile();
        break;
    }
    case kLinePropertiesCommand:
        lines->DoLineCommand(this, 0, 0);
        break;
    case kCopyLineCommand:
        lines->DoLineCommand(this, 1, 0);
        SetDrawState(static_cast<int>(kCopyLineCommand));
        SetLineDragMode(DrawLineHost::kDragNormal);
        break;
    case kDeleteLineCommand:
        lines->DoLineCommand(this, 2, 0);
        SaveLineFile();
        break;
    case kSaveLinesCommand:
        SaveLineFile();
        break;
    case kReloadStockLinesCommand:
        // The stock is looked up before the lines are dropped, so that without one the chart keeps
        // them. SaveLineFile is not called between removal and reading, since that would overwrite
        // the very lines to be loaded.
        if (StockUserInfo* stock = GetCurrentStock(0)) {
            lines->DoLineCommand(this, 3, 1);
            lines->GetDrawLineFileName(stock, 0);
        }
        break;
    case kLineSettingsCommand:
        lines->OpenLineAttributes(this);
        SwitchOffDrawToolBarHighlight();
        break;
    case kSnapToPriceCommand:
        lines->ToggleSnapToPrice();
        break;
    case kResetLinePaletteCommand:
        SwitchOffDrawToolBarHighlight();
        break;
    case kContinuousLinesCommand:
        GetDrawLineSwitches().continuous = !GetDrawLineSwitches().continuous;
        break;
    case kEraserToolCommand:
        lines->RemoveNewestLine(this);
        break;
    case kReleaseLineCaptureCommand:
        ::ReleaseCapture();
        break;
    case kShowLinesCommand: {
        DrawLineSwitches& switches = GetDrawLineSwitches();
        // The stored value follows hidden, not shown: going from visible to hidden writes 1, and
        // the next use writes 0.
        switches.hidden = !switches.hidden;
        CString value;
        value.Format("%d", switches.hidden);
        ::WritePrivateProfileString(kLineToolBarSection, kLineToolBarShownKey, value,
                                    CDrawLine::GetUserDefaultsFile());
        Invalidate();
        break;
    }
    default:
        break;
    }
}

int CUOBaseView::EditLineProperties(const LinePropertyTags& tags) {
    // An order-entry line asks for its order tool window, which no sheet shows.
    if (int result = 0; AnswerOrderToolItem(this, tags, &result))
        return result;
    LineSheetRequest request = LineSheetRequestOf(tags, this);
    const int result = RunLineSheet(request);
    // A result other than IDOK leaves before the first write, so a cancelled sheet has no effect
    // on the tagged blocks.
    if (result != IDOK)
        return result;
    if (auto* pen = LineTagData<LOGPEN>(tags, LinePropertyTag::kPen); pen != nullptr && request.hasPen)
        *pen = request.pen;
    if (auto* fill = LineTagData<int>(tags, LinePropertyTag::kFill))
        *fill = request.fill;
    if (auto* flags = LineTagData<int>(tags, LinePropertyTag::kPeriodFlags);
        flags != nullptr && request.hasPeriods)
        std::copy(std::begin(request.periodFlags), std::end(request.periodFlags), flags);
    if (auto* levels = LineTagData<double>(tags, LinePropertyTag::kLevels))
        std::copy(std::begin(request.levels), std::end(request.levels), levels);
    if (auto* price = LineTagData<double>(tags, LinePropertyTag::kAlertPrice);
        price != nullptr && request.hasAlertPrice)
        *price = request.alertPrice;
    CopyTextBack(tags, request);
    auto* line = LineTagData<CDrawLine>(tags, LinePropertyTag::kLine);
    // Defaults are stored for two type keys: both save the font, and "allline" adds the settings
    // of all lines and the periods. With another key just the edited line changes.
    const bool allLines = request.typeKey == "allline";
    if (line != nullptr && (allLines || request.typeKey == "Text")) {
        const CString file = CDrawLine::GetUserDefaultsFile();
        line->SaveFontDefaults(request.typeKey, file);
        if (allLines) {
            line->SaveAllLinesDefaults(request.typeKey, file);
            line->SavePeriodDefaults(request.typeKey, file);
        }
        if (request.hasLevels)
            line->SaveLevelValues(request.typeKey, request.levels, LineSheetRequest::kLevelCount);
    }
    if (auto* figure = LineTagData<CDrawTechKLine>(tags, LinePropertyTag::kFigure))
        RedrawObject(figure);
    return result;
}

int CUOBaseView::EditGannSettings(int kind, void* record) {
    return RunGannSettingsEditor(this, kind, record);
}

// Both pointers must be valid, as they are read before the sheet opens. A nonzero value goes in as
// true, and the sheet's answers are written back on IDOK.
int CUOBaseView::EditLevelLineProperties(int* a, int* b, const LinePropertyTags& tags) {
    LineSheetRequest request = LineSheetRequestOf(tags, this);
    request.levelSheet = true;
    request.openLeft = *a != 0;
    request.openRight = *b != 0;
    const int result = RunLineSheet(request);
    if (result != IDOK)
        return result;
    if (auto* pen = LineTagData<LOGPEN>(tags, LinePropertyTag::kPen); pen != nullptr && request.hasPen)
        *pen = request.pen;
    *a = request.openLeft;
    *b = request.openRight;
    if (auto* levels = LineTagData<double>(tags, LinePropertyTag::kLevels)) {
        // The values kept are packed at the front.
        std::fill(levels, levels + LineSheetRequest::kLevelCount, 0.0);
        int kept = 0;
        // The sheet's 0.382, 0, 0.618 is stored as 0.382, 0.618, 0: entries that are not positive
        // are dropped and the rest move up in order. The values come from the request's copy,
        // which is why the caller's block could be cleared first.
        for (double value : request.levels)
            if (value > 0)
                levels[kept++] = value;
    }
    if (auto* figure = LineTagData<CDrawTechKLine>(tags, LinePropertyTag::kFigure))
        RedrawObject(figure);
    return result;
}
