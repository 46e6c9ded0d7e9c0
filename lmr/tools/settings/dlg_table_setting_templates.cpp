// The templates of the column dialog's modes: the two lists with their buttons in every mode, and
// each mode's own controls beside them.
#include "lmr/tools/settings/dlg_table_setting_templates.h"
#include "lmr/tools/settings/dlg_table_setting.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"

// A named namespace: the folder is compiled in unity batches, where file-local names meet.
namespace table_setting_layout {

using Dlg = CDlgTableSetting;

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kCombo = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// Without LBS_NOINTEGRALHEIGHT the list box would shrink to a whole number of rows and no longer
// match the height in the layout.
constexpr DWORD kList =
    LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

// The members with defaults come last, so a mode may give only the first six values and keep the
// usual texts for columns. A null removeAllText means that the mode has neither of the two buttons
// that move everything.
struct ModeTexts {
    UINT id;
    const char* caption;
    const char* shownLabel;
    const char* removeText;
    const char* removeAllText;
    bool multiple;
    const char* availableLabel = "可用字段(&V):";
    const char* addText = "添加(&A) ->";
    const char* addAllText = "全部添加(&B)->";
};

// Builds the part shared by all modes. OK and Cancel hang 20 units above the bottom edge, so a
// height of 216 puts them at 196 and one of 200 at 180; the rows between the lists and these
// buttons are free for a mode's own controls.
platform::DialogTemplate ListsTemplate(const ModeTexts& mode, short height) {
    // Both lists get the same selection style, so a mode selects several rows in both or in
    // neither.
    const DWORD list = kList | (mode.multiple ? LBS_EXTENDEDSEL : 0);
    platform::DialogTemplate dialog = TerminalDialogTable(
        mode.id, mode.caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 340, height, {});
    // The order of the items is also the tab order, and the mnemonic of a label moves the focus to
    // the control that follows it. Each label therefore has to stay directly before its combo or
    // list.
    dialog.items = {
        {Dlg::kDictionaryLabel, "Static", "可用字段选自(&T):", kLabel, 6, 24, 70, 10},
        {Dlg::kDictionaryCombo, "ComboBox", "", kCombo, 78, 22, 100, 120},
        {IDC_STATIC, "Static", mode.availableLabel, kLabel, 6, 40, 110, 10},
        {Dlg::kAvailableList, "ListBox", "", list, 6, 52, 110, 120},
        {Dlg::kAddButton, "Button", mode.addText, kButton, 124, 60, 58, 14},
        {Dlg::kRemoveButton, "Button", mode.removeText, kButton, 124, 78, 58, 14},
        {IDC_STATIC, "Static", mode.shownLabel, kLabel, 190, 40, 146, 10},
        {Dlg::kShownList, "ListBox", "", list, 190, 52, 110, 120},
        {Dlg::kUpButton, "Button", "上移(&U)", kButton, 304, 60, 32, 14},
        {Dlg::kDownButton, "Button", "下移(&D)", kButton, 304, 78, 32, 14},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 228, short(height - 20), 50, 14},
        {IDCANCEL, "Button", "取消", kButton, 284, short(height - 20), 50, 14},
    };
    // One test decides for both buttons, so addAllText is used only when removeAllText is given as
    // well.
    if (mode.removeAllText != nullptr) {
        dialog.items.push_back({Dlg::kAddAllButton, "Button", mode.addAllText, kButton, 124, 100, 58, 14});
        dialog.items.push_back(
            {Dlg::kRemoveAllButton, "Button", mode.removeAllText, kButton, 124, 118, 58, 14});
    }
    return dialog;
}

// The lambda runs once, while static objects are being constructed, so a template can be put
// together step by step and still be a constant.
const platform::DialogResource kFieldGroupTemplate([] {
    // The only mode with extended selection, and the null leaves out the buttons that move
    // everything.
    platform::DialogTemplate dialog = ListsTemplate(
        {Dlg::kFieldGroupMode, "显示字段", "按此顺序显示这些字段(&O):", "<- 删除(&D)", nullptr, true}, 216);
    // The buttons for a new and a deleted group lack WS_VISIBLE and are created hidden. WS_GROUP
    // on the left radio starts the group of three, so checking one alignment clears the other two.
    const std::vector<platform::DialogItem> own = {
        {IDC_STATIC, "Static", "字段分组列表(&C):", kLabel, 6, 8, 70, 10},
        {Dlg::kFieldGroupCombo, "ComboBox", "", kCombo, 78, 6, 100, 120},
        {Dlg::kPropertiesButton, "Button", "字段属性(&P)", kButton, 124, 140, 58, 14},
        {Dlg::kNewGroupButton, "Button", "新建字段(&N)", BS_PUSHBUTTON, 184, 4, 50, 14},
        {Dlg::kDeleteGroupButton, "Button", "删除字段(&L)", BS_PUSHBUTTON, 236, 4, 50, 14},
        {Dlg::kSaveAsButton, "Button", "另存为(&S)", kButton, 184, 20, 48, 14},
        {Dlg::kDeleteButton, "Button", "删除(&E)", kButton, 234, 20, 48, 14},
        {Dlg::kSaveButton, "Button", "保存(&V)", kButton, 284, 20, 48, 14},
        {IDC_STATIC, "Static", "宽度", kLabel, 190, 178, 20, 10},
        {Dlg::kWidthEdit, "Edit", "", kEdit, 212, 176, 30, 13},
        {Dlg::kLeftRadio, "Button", "左对齐", kRadio | WS_GROUP, 6, 178, 44, 10},
        {Dlg::kCentreRadio, "Button", "居中", kRadio, 54, 178, 36, 10},
        {Dlg::kRightRadio, "Button", "右对齐", kRadio, 94, 178, 44, 10},
    };
    // The mode's own controls go behind the shared ones and so come later in the tab order,
    // although some of them stand above the lists.
    dialog.items.insert(dialog.items.end(), own.begin(), own.end());
    return dialog;
}());

// Single selection matters here: the two name fields belong to one column at a time, and
// SwapSortNames moves the names of one list position.
const platform::DialogResource kRankingTemplate([] {
    platform::DialogTemplate dialog =
        ListsTemplate({Dlg::kRankingMode, "显示字段", "按此顺序显示这些排序字段(&O):", "<- 删除(&R)",
                       "<- 全部删除(&S)", false},
                      216);
    const std::vector<platform::DialogItem> own = {
        {Dlg::kPropertiesButton, "Button", "字段属性(&P)", kButton, 124, 140, 58, 14},
        {IDC_STATIC, "Button", "显示的友好名称:", BS_GROUPBOX | WS_VISIBLE, 6, 172, 212, 26},
        {IDC_STATIC, "Static", "降", kLabel, 12, 184, 10, 10},
        {Dlg::kDescendingEdit, "Edit", "", kEdit, 24, 182, 80, 13},
        {IDC_STATIC, "Static", "升", kLabel, 112, 184, 10, 10},
        {Dlg::kAscendingEdit, "Edit", "", kEdit, 124, 182, 80, 13},
    };
    dialog.items.insert(dialog.items.end(), own.begin(), own.end());
    return dialog;
}());

const platform::DialogResource kStarMapTemplate([] {
    platform::DialogTemplate dialog = ListsTemplate(
        {Dlg::kStarMapMode, "选项", "按此顺序显示这些字段(&O):", "<- 删除(&D)", "<- 全部删除(&R)", false},
        200);
    // WS_GROUP on the X radio alone makes the two axes one group that runs to the end of the
    // template, so checking one clears the other, which SwitchStarAxis reads as the target.
    dialog.items.push_back({Dlg::kXAxisRadio, "Button", "设置&X轴选项", kRadio | WS_GROUP, 190, 6, 70, 10});
    dialog.items.push_back({Dlg::kYAxisRadio, "Button", "设置&Y轴选项", kRadio, 264, 6, 70, 10});
    return dialog;
}());

// The caption is a format whose %s OpenPageLinks fills with the unit's title, so it must keep
// exactly that one placeholder. The last three texts replace the defaults, which speak of columns.
// The dictionary combo of the shared part is still created and is hidden when the dialog opens.
const platform::DialogResource
    kPageLinkTemplate(ListsTemplate({Dlg::kPageLinkMode, "请给%s设定关联页面", "已关联的页面(&O):", "<- 删除",
                                     "<- 全部删除", false, "可用页面(&V):", "添加 ->", "全部添加 ->"},
                                    200));

} // namespace table_setting_layout

void RegisterTableSettingTemplates() {
    // Touching the resources here keeps them in a static library's link.
    (void)table_setting_layout::kFieldGroupTemplate;
    (void)table_setting_layout::kRankingTemplate;
    (void)table_setting_layout::kStarMapTemplate;
    (void)table_setting_layout::kPageLinkTemplate;
}
