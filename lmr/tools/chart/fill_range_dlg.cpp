/*
 * Shows and stores the set of chart periods in which a drawing line appears, as a property page
 * with one box for all periods and fourteen for single ones. The flags in periodFlags start at 1,
 * fill the boxes when the page opens, and are read back from them on apply. Apply then passes the
 * flags to the line, stores it and has the view repainted. Index 0 stands for the all-periods box
 * in the captions, box ids and flags alike.
 */
#include "lmr/tools/chart/fill_range_dlg.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>

namespace {

// The order must match kBoxes and periodFlags, since one index is used for all three.
constexpr const char* kCaptions[CFillRangeDlg::kFlagCount] = {
    "应用所有周期", "1分钟", "3分钟", "5分钟", "10分钟", "15分钟", "30分钟", "60分钟",
    "2小时",        "4小时", "日线",  "周线",  "月线",   "季线",   "年线"};

platform::DialogTemplate RangeTemplate() {
    constexpr DWORD kBox = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    platform::DialogTemplate table{
        CFillRangeDlg::kTemplateId, "应用范围", WS_CHILD | WS_CAPTION, 0, 0, 0, 200, 110, "宋体", 9, {}};
    table.items.push_back(
        {static_cast<int>(CFillRangeDlg::kBoxes[0]), "Button", kCaptions[0], kBox, 8, 6, 80, 12});
    table.items.push_back({static_cast<int>(CFillRangeDlg::kPeriodGroup), "Button", "",
                           WS_VISIBLE | BS_GROUPBOX, 4, 20, 192, 86});
    // Lays the period boxes out in three columns, starting at index 1. Index 5 gives column 1 and
    // row 1, so x is 12 + 60 = 72 and y is 30 + 14 = 44.
    for (int i = 1; i < CFillRangeDlg::kFlagCount; ++i) {
        const short column = static_cast<short>((i - 1) % 3), row = static_cast<short>((i - 1) / 3);
        table.items.push_back({static_cast<int>(CFillRangeDlg::kBoxes[i]), "Button", kCaptions[i], kBox,
                               static_cast<short>(12 + column * 60), static_cast<short>(30 + row * 14), 56,
                               12});
    }
    return table;
}

const platform::DialogResource rangeTemplate(RangeTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CFillRangeDlg, CZovPropertyPage)
ON_CONTROL(BN_CLICKED, 10492, &CFillRangeDlg::OnAllPeriods)
ON_CONTROL(BN_CLICKED, 10493, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10494, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10495, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10496, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10497, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10498, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10499, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10500, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10501, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10548, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10549, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10137, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10535, &CFillRangeDlg::OnPeriod)
ON_CONTROL(BN_CLICKED, 10536, &CFillRangeDlg::OnPeriod)
END_MESSAGE_MAP()

CFillRangeDlg::CFillRangeDlg() : CZovPropertyPage(kTemplateId) {
    std::fill(std::begin(periodFlags), std::end(periodFlags), 1);
}

// Starts at 1 so that the all-periods box stays usable; otherwise it could not be cleared again.
// Boxes that do not exist are skipped.
void CFillRangeDlg::EnablePeriods(bool on) {
    for (int i = 1; i < kFlagCount; ++i)
        if (CWnd* box = GetDlgItem(kBoxes[i]))
            box->EnableWindow(on);
}

BOOL CFillRangeDlg::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    // Marks the page as changed from the start, so it can be applied without first touching a box.
    SetModified();
    for (int i = 0; i < kFlagCount; ++i)
        CheckDlgButton(kBoxes[i], periodFlags[i] != 0 ? BST_CHECKED : BST_UNCHECKED);
    // A single period that is off outweighs a set all-periods flag, which is cleared along with
    // its box. With every period on, the single boxes are greyed out.
    if (std::any_of(periodFlags + 1, periodFlags + kFlagCount, [](int flag) { return flag == 0; })) {
        CheckDlgButton(kBoxes[0], BST_UNCHECKED);
        periodFlags[0] = 0;
    } else {
        EnablePeriods(false);
    }
    return TRUE;
}

// Checking the box turns on the fourteen periods and locks them. Clearing it turns them all off
// and unlocks them; an earlier selection does not come back.
void CFillRangeDlg::OnAllPeriods() {
    SetModified();
    const bool all = IsDlgButtonChecked(kBoxes[0]) == BST_CHECKED;
    for (int i = 1; i < kFlagCount; ++i) {
        CheckDlgButton(kBoxes[i], all ? BST_CHECKED : BST_UNCHECKED);
        periodFlags[i] = all ? 1 : 0;
    }
    EnablePeriods(!all);
}

BOOL CFillRangeDlg::OnApply() {
    // The boxes are the source here, so the flags match the screen whichever handler ran before.
    // Without a view or a line the flags are still updated, but nothing is stored.
    for (int i = 0; i < kFlagCount; ++i)
        periodFlags[i] = IsDlgButtonChecked(kBoxes[i]) == BST_CHECKED ? 1 : 0;
    if (view != nullptr && line != nullptr) {
        // The periods reach the line at once and its figure's lines are stored with them, so that
        // an 应用 is kept even when the sheet is then cancelled.
        line->SetShownInPeriods(periodFlags, kFlagCount);
        line->SaveLines();
        view->Invalidate();
    }
    return CZovPropertyPage::OnApply();
}
