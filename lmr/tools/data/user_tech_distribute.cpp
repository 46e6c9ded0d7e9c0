#include "lmr/tools/data/user_tech_distribute.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource userTechTemplate(TerminalDialogTable(
    CUserTechDistribute::kTemplateId, "用户指标分配(仅当日有效)",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 111,
    {
        {0, "Static", "分配的行情帐号", WS_CHILD | WS_VISIBLE, 10, 12, 60, 10},
        {CUserTechDistribute::kAccount, "Edit", "",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 74, 10, 136, 14},
        {0, "Static", "指标组名称", WS_CHILD | WS_VISIBLE, 10, 34, 60, 10},
        {CUserTechDistribute::kGroup, "ComboBox", "",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 74, 32, 136, 60},
        {CUserTechDistribute::kNote, "Edit", "",
         WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 10, 56, 200, 14},
        {IDOK, "Button", "分配", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_DEFPUSHBUTTON, 104, 88, 50, 14},
        {IDCANCEL, "Button", "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 160, 88, 50, 14},
    }));

} // namespace

CUserTechDistribute::CUserTechDistribute(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}
