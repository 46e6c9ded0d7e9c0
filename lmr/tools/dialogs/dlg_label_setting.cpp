/*
 * Lists the picture buttons of one settings section and writes the whole section back after a
 * change. The chooser's text is itself the section name, so reading and saving both go through
 * Section(). Each line is parsed into a LabelObject held in m_labels, and list row i always shows
 * m_labels[i]; adding, swapping and forgetting rows have to keep the two in step, because Save
 * writes from m_labels and not from the list.
 */
#include "lmr/tools/dialogs/dlg_label_setting.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/uo_tools.h"
#include "common/formula/stock_link_param.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"

#include <cstdlib>

namespace {

using Labels = CDlgLabelSetting;

// The K-line pages' kinds: a stock's and an index's chart.
constexpr LONG kKLinePageKinds[] = {105, 40};

const platform::DialogResource labelsTemplate(Labels::Layout(Labels::kTemplateId, "分时/日线顶部页签设置...",
                                                             "页面名称", 80, true));

// False as soon as the frame, the page or its record is absent, so the dialog then opens on the
// intraday section.
bool OnKLinePage() {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    const StockLinkParam* record = page != nullptr ? page->GetPageRecord() : nullptr;
    if (record == nullptr)
        return false;
    for (LONG kind : kKLinePageKinds)
        if (record->type == kind)
            return true;
    return false;
}

} // namespace

CDlgLabelSetting::CDlgLabelSetting(CWnd* parent) : CListSettingDialog(kTemplateId, parent) {}

CDlgLabelSetting::~CDlgLabelSetting() = default;

CString CDlgLabelSetting::FormatLabel(const LabelObject& label) {
    CString line;
    line.Format("%s,%i,%i,%s,%s,%s,%s", label.picture.GetString(), label.kind, label.id,
                label.param1.GetString(), label.param2.GetString(), label.tip.GetString(),
                label.functionName.GetString());
    return line;
}

bool CDlgLabelSetting::ParseLabel(const CString& line, LabelObject* label) {
    CStringArray parts;
    // Picture, kind and id are required; with fewer fields the caller's label is left untouched,
    // since the reset comes after this check.
    if (CUOTools::SplitString(line, ",", parts) < 3)
        return false;
    *label = LabelObject{};
    label->picture = parts[0];
    label->kind = std::atoi(parts[1].GetString());
    label->id = std::atoi(parts[2].GetString());
    CString* rest[] = {&label->param1, &label->param2, &label->tip, &label->functionName};
    // Fields 3 to 6 go to param1, param2, tip and functionName in that order. A line of six fields
    // stops at the tip, and fields past the seventh are dropped.
    for (size_t i = 3; i < static_cast<size_t>(parts.GetSize()) && i - 3 < std::size(rest); ++i)
        *rest[i - 3] = parts[i];
    if (label->functionName.IsEmpty())
        label->functionName = label->picture;
    return true;
}

BOOL CDlgLabelSetting::OnInitDialog() {
    CListSettingDialog::OnInitDialog();
    if (file.IsEmpty())
        file = GetAdvanceFileCfgPath();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "功能", LVCFMT_LEFT, 180);
    m_list.InsertColumn(1, "图片名称", LVCFMT_LEFT, 80);
    m_list.InsertColumn(2, "提示信息", LVCFMT_LEFT, 140);
    m_chooser.AddString(kTrendSection);
    m_chooser.AddString(kKLineSection);
    // The index follows the order of the two AddString calls above: 0 is the intraday section, 1
    // the K-line one.
    m_chooser.SetCurSel(OnKLinePage() ? 1 : 0);
    ShowChosen();
    return TRUE;
}

CString CDlgLabelSetting::Section() const {
    CString section;
    const int chosen = m_chooser.GetCurSel();
    if (chosen >= 0)
        m_chooser.GetLBText(chosen, section);
    return section;
}

void CDlgLabelSetting::ShowRow(int row) {
    // The row must already have its label in m_labels. The item data points at the heap object,
    // which keeps its address when the vector grows or two entries are swapped.
    const LabelObject& label = *m_labels[static_cast<size_t>(row)];
    if (row >= m_list.GetItemCount())
        m_list.InsertItem(row, label.functionName);
    m_list.SetItemText(row, 0, label.functionName);
    m_list.SetItemText(row, 1, label.picture);
    m_list.SetItemText(row, 2, label.tip);
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&label));
}

void CDlgLabelSetting::ShowChosen() {
    m_list.DeleteAllItems();
    m_labels.clear();
    const CString section = Section();
    if (section.IsEmpty())
        return;
    CStringArray keys;
    ReadIniKeyNames(section, keys, file);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        auto label = std::make_unique<LabelObject>();
        // An unreadable line gets neither a label nor a row, so the indexes stay equal; the next
        // Save leaves it out of the file.
        if (!ParseLabel(ReadIniText(section, keys[i], "", file), label.get()))
            continue;
        m_labels.push_back(std::move(label));
        ShowRow(static_cast<int>(m_labels.size()) - 1);
    }
}

void CDlgLabelSetting::Save() {
    const CString section = Section();
    if (section.IsEmpty())
        return;
    // Null key and value drop the whole section first. Keys are then renumbered from 1, so after a
    // deletion from three rows no old key 3 remains.
    WriteIniString(section, nullptr, nullptr, file);
    for (size_t i = 0; i < m_labels.size(); ++i) {
        CString key;
        key.Format("%i", static_cast<int>(i) + 1);
        WriteIniString(section, key, FormatLabel(*m_labels[i]), file);
    }
}

void CDlgLabelSetting::SwapRows(int row, int other) {
    // Only the owning pointers change places; both rows are then redrawn from their new labels,
    // item data included.
    std::swap(m_labels[static_cast<size_t>(row)], m_labels[static_cast<size_t>(other)]);
    ShowRow(row);
    ShowRow(other);
}

bool CDlgLabelSetting::EditRow(bool add) {
    // A new button takes the index it will have once it is pushed, which is the present size.
    const int row = add ? static_cast<int>(m_labels.size()) : MarkedRow();
    if (Section().IsEmpty() || row < 0)
        return false;
    auto fresh = std::make_unique<LabelObject>();
    LabelObject* label = add ? fresh.get() : m_labels[static_cast<size_t>(row)].get();
    CDlgLabelAdd editor(this, label, add ? CDlgLabelAdd::kNewLabel : CDlgLabelAdd::kEditLabel);
    if (editor.DoModal() != IDOK)
        return false;
    // The label joins m_labels only after OK, and before ShowRow, which looks it up by index. On
    // cancel fresh is simply freed.
    if (add)
        m_labels.push_back(std::move(fresh));
    ShowRow(row);
    return true;
}

void CDlgLabelSetting::ForgetRow(int row) {
    // A negative row stands for all rows.
    if (row < 0)
        m_labels.clear();
    else
        m_labels.erase(m_labels.begin() + row);
}
