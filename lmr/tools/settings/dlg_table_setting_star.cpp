// The star-map mode of the column dialog: the columns its X and Y axis menus offer, twenty slots
// each, kept in the application profile under the keys that are also the menus' command ids.
#include "lmr/tools/settings/dlg_table_setting.h"

#include "lmr/grid/column_dictionary.h"

#include "common/config/marvane_app.h"

#include <cstdlib>

namespace {

constexpr char kXSection[] = "星空图X";
constexpr char kYSection[] = "星空图Y";
// With twenty slots an axis, X takes the keys 29190 to 29209 and Y 29211 to 29230.
constexpr int kFirstXKey = 29190;
constexpr int kFirstYKey = 29211;
// The axis while OK saves: the shown list goes into the checked axis and is not shown again.
constexpr int kSavingAxis = -2;

CString SlotKey(int first, int slot) {
    CString key;
    key.Format("%d", first + slot);
    return key;
}

// A key that is absent reads as "0", and a zero stands for an unused slot from here on.
void ReadSlots(IMarvaneApp& app, const char* section, int firstKey, DWORD* slots) {
    for (int k = 0; k < CDlgTableSetting::kStarSlots; ++k)
        slots[k] = static_cast<DWORD>(std::atoi(app.GetProfileString(section, SlotKey(firstKey, k), "0")));
}

// A null value removes the key, so unused slots leave no line behind, while keys in the section
// that are not slots stay untouched.
void WriteSlots(IMarvaneApp& app, const char* section, int firstKey, const DWORD* slots) {
    for (int k = 0; k < CDlgTableSetting::kStarSlots; ++k) {
        CString value;
        value.Format("%d", static_cast<int>(slots[k]));
        app.WriteProfileString(section, SlotKey(firstKey, k),
                               slots[k] != 0 ? static_cast<LPCSTR>(value) : nullptr);
    }
}

} // namespace

// Moves the shown list between the dialog and the two slot arrays. m_starAxis names the axis the
// list holds: -1 before the first call, which loads both arrays, then 0 for X and 1 for Y.
void CDlgTableSetting::SwitchStarAxis() {
    if (!IsStarMap())
        return;
    int target = -1;
    if (IsDlgButtonChecked(kYAxisRadio) == BST_CHECKED)
        target = 1;
    if (IsDlgButtonChecked(kXAxisRadio) == BST_CHECKED)
        target = 0;
    if (target == -1 || m_starAxis == -1) {
        CheckDlgButton(kXAxisRadio, BST_CHECKED);
        CheckDlgButton(kYAxisRadio, BST_UNCHECKED);
        target = 0;
    }
    IMarvaneApp* app = GetMarvaneApp();
    if (m_starAxis == -1 && app != nullptr) {
        ReadSlots(*app, kXSection, kFirstXKey, m_xColumns);
        ReadSlots(*app, kYSection, kFirstYKey, m_yColumns);
    }
    if (m_starAxis != -1) {
        // The radio has already changed by now, so the list still belongs to the old axis: going
        // from X (0) to Y (1) stores it in the X slots. While saving, it belongs to the checked
        // axis.
        const int kept = m_starAxis == kSavingAxis || m_starAxis == target ? target : m_starAxis;
        DWORD* slots = kept == 1 ? m_yColumns : m_xColumns;
        // Slots past the end of the list are zeroed, otherwise removed columns would come back.
        for (int k = 0; k < kStarSlots; ++k)
            slots[k] = k < m_shown.GetCount() ? static_cast<DWORD>(m_shown.GetItemData(k)) : 0;
    }
    if (m_starAxis != kSavingAxis) {
        m_shown.ResetContent();
        const DWORD* slots = target == 1 ? m_yColumns : m_xColumns;
        for (int k = 0; k < kStarSlots; ++k) {
            const WORD id = static_cast<WORD>(slots[k] & 0xFFFF);
            // An unknown column is left out of the list, so the next store closes its gap.
            if (slots[k] != 0 && HasColProperty(id))
                m_shown.SetItemData(m_shown.AddString(GetColumnCaption(id)), slots[k]);
        }
    }
    m_starAxis = target;
    UpdateShownButtons();
}

void CDlgTableSetting::SaveStarAxes() {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return;
    m_starAxis = kSavingAxis;
    SwitchStarAxis();
    WriteSlots(*app, kXSection, kFirstXKey, m_xColumns);
    WriteSlots(*app, kYSection, kFirstYKey, m_yColumns);
}
