#pragma once
// The owner-drawn list of settings entries that the colour, drawing-object and chip-distribution
// dialogs fill: each row is a colour with its swatch, a font with its "字体设置" button, an option
// with a check box or a "设置" button (which opens the parameter page), or a plain swatch with a caption. A
// click on the swatch edits the entry in place (palette, font dialog, option bits, parameter dialog), and the
// open pages then show the new settings. The parent hears of every new selection through message 2025, before
// any editing, instead of the list's own notifications.
#include "common/controls/fo_popup_color_palette_wnd.h"
#include "lmr/services/service_slot.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/image_list.h"

#include <memory>

struct ColorProperty;
struct ZovSettingProperty;

// The line style dialog, which lives in a folder of its own; empty until its owner installs it, and
// then the list does without.
struct SettingsListBoxHooks {
    // The line style dialog of the colour entry, modal; 1 when the entry changed.
    ServiceSlot<int(CWnd* owner, ColorProperty* entry)> editLineStyle{"SettingsListBoxHooks.editLineStyle"};
};
SettingsListBoxHooks& GetSettingsListBoxHooks();

class CUOListBox : public CListBox {
public:
    // Lives in memory only: the fields in their order, without a byte layout.
    struct ListData {
        signed char type = 0;
        // For type 8 the option entry's kind: 1 check box, 2 parameter dialog, else a value.
        signed char subKind = 0;
        DWORD id = 0;
        int value1 = 0;
        int value2 = 0;
        CString text;
    };

    // Row types.
    static constexpr signed char kSwatchRow = 0;
    static constexpr signed char kColourRow = 1;
    static constexpr signed char kFontRow = 2;
    static constexpr signed char kOptionRow = 8;
    static constexpr signed char kFixedSwatchRow = 64;
    static constexpr signed char kCheckOption = 1;
    static constexpr signed char kDialogOption = 2;

    // The messages it answers and sends.
    static constexpr UINT kPaletteColour = 1244;
    static constexpr UINT kPaletteClosed = 1245;
    static constexpr UINT kPaletteMoreColours = 1246;
    static constexpr UINT kPaletteLineStyle = 1248;
    static constexpr UINT kSelectionChanged = 2025;
    static constexpr UINT kSetColour = 2028;
    static constexpr UINT kSetColourToo = 2029;
    static constexpr UINT kDeleteAllData = 2030;

    static constexpr int kCheckImages = 311;

    CUOListBox();
    ~CUOListBox() override;

    // The list keeps its own copy of the record for the row, which goes at the end (AddItem) or at the
    // index (an index out of range is the end); never sorted. The row's index.
    int AddItem(const ListData& record);
    int InsertItem(int index, const ListData& record);
    void DeleteItemAt(int index);
    // Frees every record; the rows stay (owners empty them first).
    void DeleteAllItemData();
    void SetSelectedColour(COLORREF colour);
    INT_PTR GetItemCountData() const { return m_items.GetSize(); }
    ListData* GetRecord(int row) const;
    CFOPopupColorPaletteWnd* GetPalette() const { return m_palette.get(); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    // Records are freed with the list, not with their rows.
    void DeleteItem(LPDELETEITEMSTRUCT) override {}

protected:
    afx_msg void OnSelChange();
    afx_msg void OnDblClk();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPaletteColour(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteClosed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteMoreColours(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteLineStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetColour(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteAllData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The width of the swatch or button cell at the left of a row of the record.
    static int SwatchWidth(const ListData& record, int letterWidth);
    int WindowLetterWidth();
    ListData* SelectedRecord() const;
    void InvalidateRow(int row);
    void EditFont(ListData& record, int row);
    void OpenPalette(const ListData& record, const CRect& hot);
    void DestroyPalette();
    // Stores the colour in the selected row and its colour entry, then shows it on the pages.
    void StoreColour(ListData& record, COLORREF colour);

    CArray<ListData*, ListData*> m_items;
    CImageList m_images;
    std::unique_ptr<CFOPopupColorPaletteWnd> m_palette;
};

// The pages of the active page frame draw again with the settings in force.
void RefreshActivePages();
