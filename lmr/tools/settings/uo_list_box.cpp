/*
 * Shows settings as owner-drawn rows, each with a cell at the left that is the place to click for
 * editing. A row's record is a heap copy held in m_items and pointed to by the row's item data, so
 * the two must stay in step. A click in the cell toggles an option or opens a dialog or the colour
 * palette; the palette answers later with messages, which act on the row selected at that time.
 * Edits go into the shared public data, and the active pages are refreshed where they show the
 * result.
 */
#include "lmr/tools/settings/uo_list_box.h"

#include "lmr/frame/template_change.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/settings_list_paint.h"
#include "lmr/tools/settings/sys_param_setting.h"
#include "lmr/views/page_frame_base.h"

#include "platform/controls/color_dialog.h"
#include "platform/controls/font_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

namespace {

// The settings entry whose colour fills the button and check-box cells.
constexpr short kBackgroundColour = 4;
constexpr int kColourSwatchWidth = 60;
constexpr int kCheckCellWidth = 18;
constexpr int kButtonCellLetters = 10;
constexpr DWORD kPaletteStyle = 0x90000001;

// Measures with whatever font the DC holds at the time, so a caller with a fresh DC selects the
// window's font first.
int LetterWidth(HDC dc) {
    SIZE size{};
    ::GetTextExtentPoint32(dc, "A", 1, &size);
    return size.cx;
}

// Gives the line sample a colour that differs from its swatch: RGB(255, 200, 0) becomes RGB(0, 55,
// 255).
COLORREF Inverted(COLORREF colour) {
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

// Only the low 16 bits of the id name the settings entry, so 0x10004 stands for entry 4.
short EntryId(const CUOListBox::ListData& record) {
    return static_cast<short>(record.id & 0xFFFF);
}

} // namespace

namespace {
// At namespace scope, so that its slots are listed from the program's start.
SettingsListBoxHooks g_settingsListBoxHooks;
} // namespace

// Gives the one shared object by reference, so a hook set through it applies to every list of this
// class.
SettingsListBoxHooks& GetSettingsListBoxHooks() {
    return g_settingsListBoxHooks;
}

// Does nothing when no frame is active or the active one is of another type.
void RefreshActivePages() {
    if (auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
        RefreshAllPages(frame);
}

// The selection and double-click notifications are reflected, so the list handles them itself.
// kSelectionChanged has two meanings: OnSelChange sends it to the parent with a record pointer,
// while a list that receives it reads wParam as a colour.
BEGIN_MESSAGE_MAP(CUOListBox, CListBox)
ON_CONTROL_REFLECT(LBN_SELCHANGE, &CUOListBox::OnSelChange)
ON_CONTROL_REFLECT(LBN_DBLCLK, &CUOListBox::OnDblClk)
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
ON_MESSAGE(CUOListBox::kPaletteColour, &CUOListBox::OnPaletteColour)
ON_MESSAGE(CUOListBox::kPaletteClosed, &CUOListBox::OnPaletteClosed)
ON_MESSAGE(CUOListBox::kPaletteMoreColours, &CUOListBox::OnPaletteMoreColours)
ON_MESSAGE(CUOListBox::kPaletteLineStyle, &CUOListBox::OnPaletteLineStyle)
ON_MESSAGE(CUOListBox::kSelectionChanged, &CUOListBox::OnSetColour)
ON_MESSAGE(CUOListBox::kSetColour, &CUOListBox::OnSetColour)
ON_MESSAGE(CUOListBox::kSetColourToo, &CUOListBox::OnSetColour)
ON_MESSAGE(CUOListBox::kDeleteAllData, &CUOListBox::OnDeleteAllData)
END_MESSAGE_MAP()

CUOListBox::CUOListBox() {
    // The strip is cut into images 16 pixels wide with pure red as the transparent colour;
    // DrawItem uses image 0 for off and 1 for on.
    m_images.Create(kCheckImages, 16, 0, RGB(255, 0, 0));
}

CUOListBox::~CUOListBox() {
    DestroyPalette();
    // OnDestroy leaves the records alone, so they are freed here, after the palette has gone.
    DeleteAllItemData();
}

int CUOListBox::AddItem(const ListData& record) {
    return InsertItem(-1, record);
}

int CUOListBox::InsertItem(int index, const ListData& record) {
    auto* copy = new ListData(record);
    // DeleteItemAt uses one index for both the rows and m_items, so the record must go in at the
    // row's position. LB_INSERTSTRING does not sort, and an index of -1 appends on both sides.
    const INT_PTR at = index < 0 || index > m_items.GetSize() ? m_items.GetSize() : index;
    // Stored before the row exists, because DrawItem paints nothing while m_items is empty.
    m_items.InsertAt(at, copy);
    const int row = static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(copy)));
    // DrawItem and GetRecord find the record through the item data, so it is set here explicitly.
    SetItemDataPtr(row, copy);
    return row;
}

void CUOListBox::DeleteItemAt(int index) {
    // The row goes first, so that no drawing can reach a record that has been deleted.
    DeleteString(static_cast<UINT>(index));
    if (index >= 0 && index < m_items.GetSize()) {
        delete m_items[index];
        m_items.RemoveAt(index);
    }
}

void CUOListBox::DeleteAllItemData() {
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
}

CUOListBox::ListData* CUOListBox::GetRecord(int row) const {
    if (m_hWnd == nullptr || row < 0 || row >= GetCount())
        return nullptr;
    void* data = GetItemDataPtr(row);
    // The list box reports an error as -1, which must not be taken for a pointer.
    return data == reinterpret_cast<void*>(-1) ? nullptr : static_cast<ListData*>(data);
}

CUOListBox::ListData* CUOListBox::SelectedRecord() const {
    return GetRecord(GetCurSel());
}

// Both the drawing and the click test take the cell width from here, so the place that reacts is
// the place that is seen. Check boxes take 18 pixels and colours 60; with letters 8 pixels wide, a
// button cell takes 80.
int CUOListBox::SwatchWidth(const ListData& record, int letterWidth) {
    if (record.type != kFontRow && record.type != kOptionRow)
        return kColourSwatchWidth;
    if (record.subKind == kCheckOption)
        return kCheckCellWidth;
    return kButtonCellLetters * letterWidth;
}

int CUOListBox::WindowLetterWidth() {
    CClientDC dc(this);
    // A new client DC starts with the system font, which would give another width than the drawn
    // cell has.
    platform::ScopedSelect font(dc.m_hDC, WindowFontOf(this));
    return LetterWidth(dc.m_hDC);
}

void CUOListBox::InvalidateRow(int row) {
    CRect rect;
    // With no row selected the index is -1, GetItemRect fails and nothing is repainted.
    if (GetItemRect(row, &rect) != LB_ERR)
        InvalidateRect(&rect);
}

void CUOListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    const auto* record = reinterpret_cast<const ListData*>(item->itemData);
    // An empty m_items can also mean that DeleteAllItemData has freed the records of rows still in
    // the list, so the record is not read then.
    if (item->itemData == static_cast<ULONG_PTR>(-1) || record == nullptr || m_items.GetSize() == 0)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect(item->rcItem);
    CString caption = record->text;
    CPublicData* settings = GetPublicData();
    const int width = SwatchWidth(*record, LetterWidth(item->hDC));

    CRect swatch(rect.left, rect.top, rect.left + width, rect.bottom);
    swatch.DeflateRect(1, 1);
    const bool buttonRow = record->type == kFontRow || record->type == kOptionRow;
    ColorProperty* background = settings->GetColorProperty(kBackgroundColour);
    // Button and check-box rows use the shared background entry, or white when there is none. In
    // other rows value1 is the colour itself.
    CBrush brush(buttonRow ? (background != nullptr ? background->colour : RGB(255, 255, 255))
                           : static_cast<COLORREF>(record->value1));
    CBrush* oldBrush = dc->SelectObject(&brush);
    if (record->type == kOptionRow && record->subKind == kCheckOption) {
        // The tick comes from the settings, asked with the record's two values. OnSelChange sets
        // both to zero when the option goes off and fills them from the entry when it goes on.
        const bool ticked = settings->TestOptionBits(static_cast<DWORD>(record->value1),
                                                     static_cast<DWORD>(record->value2)) != 0;
        if (m_images.GetSafeHandle() != nullptr)
            m_images.Draw(dc, ticked ? 1 : 0, swatch.TopLeft(), ILD_NORMAL);
    } else if (buttonRow) {
        dc->DrawFrameControl(&swatch, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT);
    } else {
        dc->Rectangle(&swatch);
        dc->DrawEdge(&swatch, EDGE_RAISED, BF_RECT);
        const ColorProperty* entry = settings->GetColorProperty(EntryId(*record));
        // The sample line needs a pen style of 0 or more and a width above 0. It leaves a fifth
        // free at each side: a swatch 58 pixels wide has a line from 11 to 47.
        if (entry != nullptr && entry->penStyle >= 0 && entry->width > 0) {
            CPen pen(entry->penStyle, entry->width, Inverted(entry->colour));
            CPen* oldPen = dc->SelectObject(&pen);
            const int y = swatch.top + swatch.Height() / 2;
            dc->MoveTo(swatch.left + swatch.Width() / 5, y);
            dc->LineTo(swatch.right - swatch.Width() / 5, y);
            // The pen must leave the DC before it is destroyed at the end of this block; the brush
            // is taken out below for the same reason.
            dc->SelectObject(oldPen);
        }
    }
    dc->SelectObject(oldBrush);

    if (buttonRow && !(record->type == kOptionRow && record->subKind == kCheckOption)) {
        const COLORREF oldText = dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        ::DrawText(item->hDC, record->type == kFontRow ? "字体设置" : "设置", -1, &swatch,
                   DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        dc->SetTextColor(oldText);
        // The value is looked up at each drawing and not kept in the record, so repainting the row
        // is enough to show an edited value.
        if (record->type == kOptionRow)
            if (const ZovSettingProperty* entry = settings->FindOptionById(EntryId(*record)))
                caption += ": " + entry->m_value;
    }

    if (!caption.IsEmpty()) {
        // The frame drawn at the end uses this rectangle, so it surrounds the caption alone and
        // leaves the cell out.
        rect.left += width;
        platform::ScopedSelect font(item->hDC, WindowFontOf(this));
        const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
        ::DrawText(item->hDC, caption, caption.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        dc->SetTextColor(oldText);
    }

    FrameSettingsRow(dc, rect, *item);
    dc->SetBkMode(oldMode);
}

void CUOListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    item->itemHeight = WindowFontRowHeight(this);
}

// Orders rows by value1 alone, and equal values count as the same whatever their text. Comparing
// instead of subtracting keeps values far apart from overflowing.
int CUOListBox::CompareItem(LPCOMPAREITEMSTRUCT item) {
    const auto* first = reinterpret_cast<const ListData*>(item->itemData1);
    const auto* second = reinterpret_cast<const ListData*>(item->itemData2);
    if (first->value1 < second->value1)
        return -1;
    return first->value1 == second->value1 ? 0 : 1;
}

void CUOListBox::OnSelChange() {
    // The notification carries no position, so the cursor is asked where it is. A selection made
    // with the cursor outside the cell tells the parent and edits nothing.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const int row = GetCurSel();
    ListData* record = GetRecord(row);
    if (record == nullptr)
        return;
    CRect hot;
    GetItemRect(row, &hot);
    hot.right = hot.left + SwatchWidth(*record, WindowLetterWidth());
    // Sent before the click test, so the parent hears of each selection that has a record. The
    // pointer still belongs to this list.
    if (CWnd* parent = GetParent())
        parent->SendMessage(kSelectionChanged, reinterpret_cast<WPARAM>(record), 0);
    if (!hot.PtInRect(cursor))
        return;
    CPublicData* settings = GetPublicData();
    bool refresh = false;
    switch (record->type) {
    case kOptionRow:
        if (ZovSettingProperty* entry = settings->FindOptionById(EntryId(*record))) {
            if (record->subKind == kCheckOption) {
                // The settings and the record change together, since the next drawing uses the
                // record's values to ask the settings for the tick.
                if (settings->TestOptionBits(entry->m_key, entry->m_key2)) {
                    settings->ClearOptionBits(entry->m_key, entry->m_key2);
                    record->value1 = record->value2 = 0;
                } else {
                    record->value1 = static_cast<int>(entry->m_key);
                    record->value2 = static_cast<int>(entry->m_key2);
                    settings->SetOptionBits(entry->m_key, entry->m_key2);
                }
            } else if (record->subKind == kDialogOption) {
                refresh = EditSystemParameter(this, entry) != 0;
            }
            InvalidateRow(row);
        }
        break;
    case kFontRow:
        EditFont(*record, row);
        break;
    // Such a row shows its colour, but a click does not open the palette.
    case kFixedSwatchRow:
        break;
    default:
        if (settings->GetColorProperty(EntryId(*record)) != nullptr) {
            OpenPalette(*record, hot);
            InvalidateRow(row);
        }
        break;
    }
    // Only the system parameter dialog sets this. EditFont refreshes the pages itself, and a
    // colour arrives later through the palette's messages.
    if (refresh)
        RefreshActivePages();
}

void CUOListBox::EditFont(ListData& record, int row) {
    FontProperty* entry = GetPublicData()->FindFontProperty(EntryId(record));
    if (entry == nullptr)
        return;
    LOGFONT initial{};
    CFont* own = GetEntryOwnFont(*entry);
    if (own != nullptr)
        own->GetLogFont(&initial);
    // Without a font of its own the entry offers nothing to start from, so the dialog opens with
    // its defaults.
    CFontDialog dialog(own != nullptr ? &initial : nullptr, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    auto font = std::make_unique<CFont>();
    // The new font is handed over only when it could be created; otherwise the unique_ptr deletes
    // it and the entry stays as it was.
    if (font->CreateFontIndirect(&chosen))
        SetFontEntry(*entry, static_cast<WORD>(entry->id), font.release(), entry->name, nullptr);
    // The caption tells the font the entry now keeps, which is the old one when the new one failed.
    LOGFONT kept = chosen;
    if (CFont* now = GetEntryOwnFont(*entry))
        now->GetLogFont(&kept);
    // An entry named "Text" with Arial at height -12 reads " Text ( Arial,-12. ) ".
    record.text.Format(" %s ( %s,%i. ) ", entry->name.GetString(), kept.lfFaceName,
                       static_cast<int>(kept.lfHeight));
    InvalidateRow(row);
    RefreshActivePages();
}

void CUOListBox::OpenPalette(const ListData& record, const CRect& hot) {
    // Closes a palette left from an earlier click, so this list has at most one.
    DestroyPalette();
    const ColorProperty* entry = GetPublicData()->GetColorProperty(EntryId(record));
    if (entry == nullptr)
        return;
    CRect anchor = hot;
    // The cell is in client coordinates, while the popup is placed on the screen.
    ClientToScreen(&anchor);
    m_palette = std::make_unique<CFOPopupColorPaletteWnd>();
    if (!m_palette->ShowPopup(kPaletteStyle, anchor, this, entry->colour, 300, 200, 0)) {
        // A palette that did not show is dropped before anything more is asked of it.
        m_palette.reset();
        return;
    }
    // Only an entry that draws lines offers their style.
    m_palette->GetPalette()->SetLineStyleButton(entry->penStyle >= 0, TRUE);
}

void CUOListBox::DestroyPalette() {
    m_palette.reset();
}

// The swatch is filled from the record and the pages draw from the settings entry, so both get the
// colour. The repaint goes to the selected row, so the record passed in has to be that row's.
// Without an entry only the row changes and no page is refreshed.
void CUOListBox::StoreColour(ListData& record, COLORREF colour) {
    record.value1 = static_cast<int>(colour);
    record.value2 = 0;
    InvalidateRow(GetCurSel());
    if (ColorProperty* entry = GetPublicData()->GetColorProperty(EntryId(record))) {
        entry->colour = colour;
        RefreshActivePages();
    }
}

void CUOListBox::OnDblClk() {
    // Turns the double-click into an Enter key press sent to this window.
    SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

void CUOListBox::OnLButtonDown(UINT nFlags, CPoint point) {
    CListBox::OnLButtonDown(nFlags, point);
    // The point is still in this list's client coordinates when the parent gets it.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void CUOListBox::OnDestroy() {
    // The palette was opened with this window as its owner, so it goes while the window still
    // exists.
    DestroyPalette();
    CListBox::OnDestroy();
}

LRESULT CUOListBox::OnPaletteColour(WPARAM wParam, LPARAM) {
    ListData* record = SelectedRecord();
    if (record == nullptr)
        return 0;
    // In other rows value1 is not an editable colour, so it is left alone. The answer is still 1;
    // 0 means only that no record is selected.
    if (record->type == kColourRow)
        StoreColour(*record, static_cast<COLORREF>(wParam));
    return 1;
}

LRESULT CUOListBox::OnPaletteClosed(WPARAM, LPARAM) {
    // The palette object is kept here; the next OpenPalette or the end of the window drops it.
    return 1;
}

LRESULT CUOListBox::OnPaletteMoreColours(WPARAM, LPARAM) {
    ListData* record = SelectedRecord();
    if (record == nullptr)
        return 0;
    const ColorProperty* entry = GetPublicData()->GetColorProperty(EntryId(*record));
    if (record->type != kColourRow || entry == nullptr)
        return 1;
    // Starts from the colour in the settings, and a cancelled dialog leaves both record and entry
    // unchanged.
    CColorDialog dialog(entry->colour, CC_FULLOPEN, this);
    if (dialog.DoModal() == IDOK)
        StoreColour(*record, dialog.GetColor());
    return 1;
}

LRESULT CUOListBox::OnPaletteLineStyle(WPARAM, LPARAM) {
    ListData* record = SelectedRecord();
    ColorProperty* entry = record != nullptr ? GetPublicData()->GetColorProperty(EntryId(*record)) : nullptr;
    const auto& edit = GetSettingsListBoxHooks().editLineStyle;
    // The hook may be unset, and then the request has no effect. Only a result of 1 counts as a
    // change; the row is then repainted because its sample line is drawn with the entry's pen.
    if (record != nullptr && record->type == kColourRow && entry != nullptr && edit &&
        edit(this, entry) == 1) {
        InvalidateRow(GetCurSel());
        RefreshActivePages();
    }
    return 0;
}

void CUOListBox::SetSelectedColour(COLORREF colour) {
    if (ListData* record = SelectedRecord())
        StoreColour(*record, colour);
}

LRESULT CUOListBox::OnSetColour(WPARAM wParam, LPARAM) {
    // wParam is the colour. The answer is 1 even when no row is selected and nothing was stored.
    SetSelectedColour(static_cast<COLORREF>(wParam));
    return 1;
}

LRESULT CUOListBox::OnDeleteAllData(WPARAM, LPARAM) {
    // Frees the records only; the rows themselves are not removed from the list box here.
    DeleteAllItemData();
    return 0;
}
