// The commands chart objects hand the page frame: an indicator's formula commands, which open the
// formula library on its formula, and the chip distribution's choice of form.
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/express_request.h"
#include "common/formula/output_line.h"
#include "platform/window/message_box.h"

namespace {

// The library's requests on a formula.
constexpr int kEditFormulaRequest = 0x100;
constexpr int kFormulaNotesRequest = 0x200;
constexpr int kFormulaParamsRequest = 0x300;
constexpr int kNewFormulaRequest = 0xF00;
// The arbitrage analysis's own formula, which is not the user's to edit.
constexpr char kArbitrageFormula[] = "TLFX";
// What a chart shows after a formula's name when the formula is missing.
constexpr char kUndefinedFormulaMark[] = "-公式未定义";
// The chip distribution: its three forms are exclusive bits of the first option word, chosen by the
// selectors 57 to 59; selector 27 opens the settings of the day lists.
constexpr int kChipSettingsSelector = 27;
constexpr int kFirstChipForm = 57;
constexpr int kLastChipForm = 59;
constexpr DWORD kChipFormBits[] = {0x800000, 0x1000000, 0x2000000};
constexpr DWORD kChipFormMask = 0x3800000;
constexpr UINT kAskedTwiceCommand = 3344;

// The formula the reference names; a name marked missing is looked up without the mark and, when
// that finds it, keeps the shorter name.
CExpression* FindReferencedFormula(IndicatorLineDef& formula) {
    const BYTE kind = static_cast<BYTE>(formula.flags & 0xFF);
    if (CExpression* found = GetPublicData()->FindFormula(formula.name, kind))
        return found;
    const int mark = formula.name.Find(kUndefinedFormulaMark);
    if (mark < 0)
        return nullptr;
    CExpression* found = GetPublicData()->FindFormula(formula.name.Left(mark), kind);
    if (found != nullptr)
        formula.name = formula.name.Left(mark);
    return found;
}

INT_PTR AskFormulaLibrary(int type, CExpression* formula, const CString* name) {
    ExpressRequest request;
    request.Init(type);
    request.owner = formula;
    request.data = const_cast<CString*>(name);
    return CallFormulaExpress(0, &request);
}

} // namespace

int CUOChildFrame::OnObjectCommand(UINT command, int argument, IndicatorLineDef& formula) {
    if (command == kDayTrendCommand) {
        if (argument == kChipSettingsSelector) {
            // The plain form has no day lists to edit.
            if (!GetPublicData()->TestOptionBits(kChipPlainForm, 0))
                RunCommandRunner(
                    CommandContext{kMoveCostSettingsCommand, this, GetCurrentPage(), {}, nullptr});
            return 1;
        }
        if (argument >= kFirstChipForm && argument <= kLastChipForm) {
            GetPublicData()->ClearOptionBits(kChipFormMask, 0);
            GetPublicData()->SetOptionBits(kChipFormBits[argument - kFirstChipForm], 0);
            InitMoveCostParams();
            if (CViewCutPage* page = GetCurrentPage())
                page->Invalidate(FALSE);
        }
        return 1;
    }
    if (command == kAskedTwiceCommand)
        return 0;
    CExpression* found = FindReferencedFormula(formula);
    if (found == nullptr)
        return 0;
    switch (command) {
    case kCopyFormulaDataCommand:
        return 1;
    case kFormulaNotesCommand:
        AskFormulaLibrary(kFormulaNotesRequest, found, nullptr);
        return 1;
    case kFormulaParamsCommand:
        AskFormulaLibrary(kFormulaParamsRequest, found, nullptr);
        return 1;
    case kEditFormulaCommand:
        if (formula.name == kArbitrageFormula) {
            AfxMessageBox("套利分析不需要修改！", MB_OK);
            return 1;
        }
        AskFormulaLibrary(kEditFormulaRequest, found, &formula.name);
        // Ctrl+X belongs to the editor while it is open, not to the drawing tool bar.
        CMainFrame::SetCtrlXBlocked(TRUE);
        return 1;
    case kQuickFormulaCommand:
        AskFormulaLibrary(kNewFormulaRequest, nullptr, nullptr);
        return 1;
    default:
        return 0;
    }
}
