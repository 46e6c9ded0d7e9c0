#pragma once
// The split-page bar: a borderless bar dialog across the top of a view of a split page. It carries
// the view's page-base record (whose 16-bit unit number names the unit) and the instrument the
// page shows. Enter and Esc never close it; when its window goes it clears the owner's pointer to
// it and deletes itself.
#include "lmr/views/page_template_file.h"

#include "common/controls/zov_base_dialog.h"
#include "common/stock/stock_user_info.h"

#include <vector>

// A button the bar draws: a value, its rectangle and a further value; stored raw in archives.
#pragma pack(push, 1)
struct DialogDrawButton {
    DWORD value = 0;
    LONG rect[4] = {};
    DWORD state = 0;
};
#pragma pack(pop)
static_assert(sizeof(DialogDrawButton) == 24);

class CDialogSplit : public CZovBaseDialog, public CPageBaseInfo {
    DECLARE_DYNAMIC(CDialogSplit)
public:
    // Not 30877, which the page title bar's template has: one program's templates are found by id,
    // so a second table of the same id would replace the first.
    static constexpr UINT kTemplateId = 30899;

    // The owner keeps its pointer to the bar in *ownerSlot.
    explicit CDialogSplit(CDialogSplit** ownerSlot);

    // Makes the bar's window, a child of the view.
    BOOL CreateBar(CWnd* view);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;

    BOOL IsUnitNumber(int number) const { return unitNumber == static_cast<SHORT>(number); }
    int GetUnitNumber() const { return static_cast<WORD>(unitNumber); }
    void SetUnitNumber(int number) { unitNumber = static_cast<SHORT>(number); }
    // The colour of the frame a bordered split page paints around the view.
    COLORREF GetBorderColor() const;
    // The drawn buttons in an archive: their count, then each button's raw bytes. A load keeps the
    // buttons read in full and stops at a short one.
    void SerializeButtons(CArchive& ar);

    CDialogSplit** m_ppOwner;
    StockUserInfo m_stock;
    std::vector<DialogDrawButton> m_buttons;
};
