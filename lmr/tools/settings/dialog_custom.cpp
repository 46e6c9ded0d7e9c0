/*
 * Loads the numbered lines of two sections of the button file, shows their captions, changes them
 * in memory as the user picks markets, and writes both sections back on OK; closing the dialog
 * otherwise leaves the file as it was. A new line is made from an existing one: its leading fields
 * are copied and the market word and name replaced. m_moreLines and the list box run in parallel
 * by index, so whatever adds or erases a line must do the same to the row. The last line of each
 * section is special: the "more" button among the buttons, and a placeholder that is dropped on
 * loading and appended again on saving.
 */
#include "lmr/tools/settings/dialog_custom.h"

#include "lmr/tools/settings/title_button_lines.h"

#include "common/controls/gbk_text_cut.h"

#include "common/config/user_path.h"
#include "common/controls/shell_dialog_table.h"
#include "platform/base/profile.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <string>

namespace {

constexpr char kButtonSection[] = "行情2";
constexpr char kMoreSection[] = "更多行情";
// Fields count from 1. In "港股.bmp,0,2,102,2000,港股,港股" field 5 is the market word, 6 the name and 7
// the caption.
constexpr int kButtonNameField = 6;
constexpr int kCaptionField = 7;

constexpr DWORD kCustomButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// The list box has no LBS_SORT: a sorted list would break the match between its row index and the
// index in m_moreLines. The template holds three market buttons, although the id range allows for
// kButtons.
const platform::DialogResource kCustomTemplate(ShellDialogTable(
    CDialogCustom::kTemplateId, "行情自定义", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 265, 163,
    {
        {IDC_STATIC, "Static", "单击对应按钮自定义板块", SS_LEFT | WS_VISIBLE, 7, 7, 120, 10},
        {CDialogCustom::kFirstButton, "Button", "Button1", kCustomButton, 7, 20, 60, 14},
        {CDialogCustom::kFirstButton + 1, "Button", "Button1", kCustomButton, 71, 20, 60, 14},
        {CDialogCustom::kFirstButton + 2, "Button", "Button1", kCustomButton, 135, 20, 60, 14},
        {IDC_STATIC, "Button", "更多菜单", BS_GROUPBOX | WS_VISIBLE, 7, 40, 190, 116},
        {CDialogCustom::kMoreList, "ListBox", "",
         LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 13, 52, 120, 98},
        {CDialogCustom::kAddButton, "Button", "添加", kCustomButton, 139, 52, 50, 14},
        {CDialogCustom::kRemoveButton, "Button", "删除", kCustomButton, 139, 70, 50, 14},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 208, 142, 50, 14},
    }));

// Gives the values in the order their keys stand in the file; the numbers in the keys are not
// looked at. A missing section gives no lines.
std::vector<CString> SectionLines(const char* section, const CString& file) {
    std::vector<CString> lines;
    std::vector<char> keys(32 * 1024);
    // With a null key the call returns all key names of the section, each ending in a zero byte.
    // Keys "1" and "2" thus start at offsets 0 and 2, and the loop steps by key length plus one.
    const DWORD length =
        GetPrivateProfileString(section, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), file);
    for (DWORD at = 0; at < length && keys[at] != '\0';) {
        const std::string key(&keys[at]);
        at += static_cast<DWORD>(key.size()) + 1;
        char value[1024] = {};
        GetPrivateProfileString(section, key.c_str(), "", value, sizeof value, file);
        lines.emplace_back(value);
    }
    return lines;
}

void WriteSection(const char* section, const std::vector<CString>& lines, const CString& file) {
    // A null key deletes the whole section. Without this, going from four lines to three would
    // leave the old key "4" behind, and it would be read back next time.
    WritePrivateProfileString(section, nullptr, nullptr, file);
    for (size_t k = 0; k < lines.size(); ++k)
        WritePrivateProfileString(section, std::to_string(k + 1).c_str(), lines[k], file);
}

// Markets are compared by this name field alone in all the duplicate checks; the market word plays
// no part.
CString ButtonNameOf(const CString& line) {
    return ButtonLineField(SplitButtonLine(line), kButtonNameField);
}

// Lower-case digits without prefix or padding: 0x1100 becomes "1100".
CString Hex(unsigned int value) {
    CString text;
    text.Format("%x", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogCustom, CZovBaseDialog)
ON_COMMAND_RANGE(CDialogCustom::kFirstButton, CDialogCustom::kFirstButton + CDialogCustom::kButtons - 1,
                 &CDialogCustom::OnButton)
ON_COMMAND(CDialogCustom::kAddButton, &CDialogCustom::OnAdd)
ON_COMMAND(CDialogCustom::kRemoveButton, &CDialogCustom::OnRemove)
END_MESSAGE_MAP()

CDialogCustom::CDialogCustom(CWnd* parent, MarketPicker picker)
    : CZovBaseDialog(kTemplateId, parent), m_picker(std::move(picker)) {
    (void)kCustomTemplate;
}

CString CDialogCustom::ButtonFile() {
    return GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
}

BOOL CDialogCustom::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The list must be attached to its control before the AddString calls below can reach a
    // window.
    m_moreList.SubclassDlgItem(kMoreList, this);
    const CString file = ButtonFile();
    m_buttonLines = SectionLines(kButtonSection, file);
    for (size_t i = 0; i < m_buttonLines.size(); ++i)
        ShowCaption(i, ButtonLineField(SplitButtonLine(m_buttonLines[i]), kCaptionField));
    std::vector<CString> more = SectionLines(kMoreSection, file);
    // The last line is the placeholder that opens this dialog.
    if (!more.empty())
        more.pop_back();
    for (const CString& line : more) {
        m_moreLines.push_back(line);
        m_moreList.AddString(ButtonLineField(SplitButtonLine(line), kCaptionField));
    }
    return TRUE;
}

// A line beyond the id range, or one whose button is not in the template, is skipped here but
// stays in m_buttonLines and is saved again. The caption is shortened on the button only; the line
// keeps the full name.
void CDialogCustom::ShowCaption(size_t button, const CString& caption) {
    if (button < static_cast<size_t>(kButtons))
        if (CWnd* control = GetDlgItem(kFirstButton + static_cast<int>(button)))
            control->SetWindowText(ShortButtonCaption(caption));
}

void CDialogCustom::Refuse(LPCSTR text) {
    ::MessageBox(m_hWnd, text, "提示", MB_OK | MB_ICONERROR);
}

// A cancelled or missing picker ends quietly; a name that can't be stored gets a message. Callers
// therefore just return on false.
bool CDialogCustom::Pick(PickedMarket& picked) {
    if (!m_picker || !m_picker(this, picked))
        return false;
    // A "," in the name would split the line it is written into at the wrong places.
    if (picked.name.IsEmpty() || picked.name.Find(',') >= 0) {
        Refuse("不存在");
        return false;
    }
    return true;
}

bool CDialogCustom::InButtons(const CString& name) const {
    // The last line is the "more" button itself.
    for (size_t i = 0; i + 1 < m_buttonLines.size(); ++i)
        if (ButtonNameOf(m_buttonLines[i]) == name)
            return true;
    return false;
}

void CDialogCustom::OnButton(UINT id) {
    const size_t button = id - kFirstButton;
    PickedMarket picked;
    if (!Pick(picked))
        return;
    // The pressed button's own line is searched too, so picking the market it already shows is
    // refused.
    if (InButtons(picked.name)) {
        Refuse("已在按键中添加该行情板块,请重新选择!");
        return;
    }
    // The line whose fields are copied: the last "more" line, else the last button before the
    // "more" button, else the placeholder. It is taken as a copy before the loop below, which may
    // erase that very line.
    CString source = kMoreMarketsPlaceholder;
    if (!m_moreLines.empty())
        source = m_moreLines.back();
    else if (m_buttonLines.size() >= 2)
        source = m_buttonLines[m_buttonLines.size() - 2];
    // Runs from the end so that an erased row doesn't shift the indices still to come. A market
    // moved onto a button leaves the "more" menu.
    for (size_t i = m_moreLines.size(); i-- > 0;)
        if (ButtonNameOf(m_moreLines[i]) == picked.name) {
            m_moreLines.erase(m_moreLines.begin() + static_cast<long>(i));
            m_moreList.DeleteString(static_cast<UINT>(i));
        }
    if (button >= m_buttonLines.size())
        return;
    // The word as a signed 16-bit value: words from 0x8000 come out with eight digits.
    const auto word = static_cast<unsigned int>(static_cast<int>(static_cast<short>(picked.market)));
    // 0x8100 is written as "ffff8100". With false the line ends after the caption; the true in
    // OnAdd repeats the name as an eighth field.
    m_buttonLines[button] = MakeButtonLine(SplitButtonLine(source), Hex(word), picked.name, false);
    ShowCaption(button, picked.name);
}

void CDialogCustom::OnAdd() {
    // Tested before the picker opens. With 24 rows one more is still taken; with 25 the user is
    // refused.
    if (m_moreList.GetCount() > kMostMoreLines) {
        Refuse("行情数目过大,请删除之后,继续添加!");
        return;
    }
    PickedMarket picked;
    if (!Pick(picked))
        return;
    for (const CString& line : m_moreLines)
        if (ButtonNameOf(line) == picked.name) {
            Refuse("已在更多菜单中添加该行情板块,请重新选择!");
            return;
        }
    if (InButtons(picked.name)) {
        Refuse("已在按键中添加该行情板块,请重新选择!");
        return;
    }
    // The order of choice differs from OnButton: a button's line comes first here, then the last
    // "more" line.
    CString source = kMoreMarketsPlaceholder;
    if (m_buttonLines.size() >= 2)
        source = m_buttonLines[m_buttonLines.size() - 2];
    else if (!m_moreLines.empty())
        source = m_moreLines.back();
    m_moreLines.push_back(MakeButtonLine(SplitButtonLine(source),
                                         Hex(static_cast<unsigned int>(picked.market)), picked.name, true));
    m_moreList.AddString(picked.name);
}

void CDialogCustom::OnRemove() {
    const int selected = m_moreList.GetCurSel();
    // No selection gives -1, which must not reach the erase below.
    if (selected < 0 || static_cast<size_t>(selected) >= m_moreLines.size())
        return;
    m_moreLines.erase(m_moreLines.begin() + selected);
    m_moreList.DeleteString(static_cast<UINT>(selected));
    // The following row has moved up to this index and becomes selected. After removing the last
    // row there is none at this index, so nothing is selected.
    m_moreList.SetCurSel(selected);
}

void CDialogCustom::OnOK() {
    const CString file = ButtonFile();
    WriteSection(kButtonSection, m_buttonLines, file);
    // The placeholder goes into a copy, so MoreLines() still gives just the real markets after the
    // dialog closes. It must be the last line, because OnInitDialog drops the last one unseen.
    std::vector<CString> more = m_moreLines;
    more.emplace_back(kMoreMarketsPlaceholder);
    WriteSection(kMoreSection, more, file);
    EndWithResult(IDOK);
}
