#include "common/controls/gfx_list_ctrl.h"

#include <cstring>
#include <optional>

#include "common/controls/gbk_text_cut.h"
#include "common/controls/gfx_color_manager.h"
#include "platform/base/resting_state.h"
#include "platform/controls/clipboard_text.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

namespace {

// The list font of the application profile, read once for every list of the process.
std::optional<LOGFONT> g_storedFont;
bool g_storedFontRead = false;

platform::RestingState g_fontState(
    "list font", [] { return g_storedFontRead ? std::string("list font read") : std::string(); },
    [] {
        g_storedFont.reset();
        g_storedFontRead = false;
    });

// A stored font description is exactly the record's 60 bytes with a terminated face name; anything
// else the user may have left in the profile gives the system fixed font.
std::optional<LOGFONT> StoredListFont() {
    if (g_storedFontRead)
        return g_storedFont;
    g_storedFontRead = true;
    CWinApp* app = AfxGetApp();
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (app && app->GetProfileBinary("Gfx-系统", "Gfx-列表字体", &data, &bytes) && bytes == sizeof(LOGFONT)) {
        LOGFONT font;
        std::memcpy(&font, data, sizeof font);
        if (std::memchr(font.lfFaceName, 0, LF_FACESIZE))
            g_storedFont = font;
    }
    delete[] data;
    return g_storedFont;
}

LOGFONT SystemFixedFont() {
    LOGFONT font{};
    ::GetObject(::GetStockObject(SYSTEM_FIXED_FONT), sizeof font, &font);
    return font;
}

// The kind masks the list keeps for itself, in the order of their flags.
constexpr DWORD kKindFlags[6] = {kGfxColDropList, kGfxColDropDown, kGfxColEdit,
                                 kGfxColNumber,   kGfxColCurrency, kGfxColImage};

} // namespace

HFONT GfxFontSet::ForAnswer(DWORD flags) const {
    return (flags & kGfxAnswerBold)        ? bold
           : (flags & kGfxAnswerItalic)    ? italic
           : (flags & kGfxAnswerUnderline) ? underline
                                           : normal;
}

CGfxListCtrl::CGfxListCtrl() : m_emptyText("请求数据中，请稍候...") {
    GetColorManager().LoadColors();
    m_faceColor = ::GetSysColor(COLOR_BTNFACE);
    m_greyPen = ::CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    TakeColors();
    std::optional<LOGFONT> stored = StoredListFont();
    m_fonts.Make(stored ? *stored : SystemFixedFont());
}

CGfxListCtrl::~CGfxListCtrl() {
    if (m_hWnd)
        DestroyWindow();
    ::DeleteObject(m_gridPen);
    ::DeleteObject(m_greyPen);
    ForgetBackground();
}

void CGfxListCtrl::TakeColors() {
    const CColorManager& scheme = GetColorManager();
    m_textColor = m_useScheme ? scheme.Color(kColorListText) : ::GetSysColor(COLOR_WINDOWTEXT);
    m_highlightColor = m_useScheme ? scheme.Color(kColorListSelectedBack) : ::GetSysColor(COLOR_HIGHLIGHT);
    m_textBackColor = m_useScheme ? scheme.Color(kColorListTextBack) : ::GetSysColor(COLOR_WINDOW);
    m_backColor = m_useScheme ? scheme.Color(kColorListBack) : ::GetSysColor(COLOR_WINDOW);
    if (m_gridPen)
        ::DeleteObject(m_gridPen);
    m_gridPen = ::CreatePen(PS_SOLID, 1, m_useScheme ? scheme.Color(kColorListLine) : RGB(0xC0, 0xC0, 0xC0));
}

void CGfxListCtrl::SetUseSchemeColors(bool on) {
    m_useScheme = on;
    TakeColors();
}

void CGfxListCtrl::RefreshColors() {
    if (!m_useScheme)
        return;
    TakeColors();
    if (m_hWnd)
        Invalidate();
}

void CGfxListCtrl::SetListFont(const LOGFONT& font, BOOL redraw) {
    m_fonts.Make(font);
    if (redraw && m_hWnd)
        SetRowHeight(0, FALSE);
}

BOOL CGfxListCtrl::GetListFont(LOGFONT* font) const {
    if (!m_fonts.normal)
        return FALSE;
    if (font)
        ::GetObject(m_fonts.normal, sizeof *font, font);
    return TRUE;
}

void CGfxListCtrl::SetRowHeight(int height, BOOL categoryRows) {
    if (m_hWnd) {
        CClientDC dc(this);
        HGDIOBJ old = dc.SelectObject(m_fonts.normal);
        SIZE size{};
        ::GetTextExtentPoint32(dc, "列表字体", 8, &size);
        dc.SelectObject(old);
        height = size.cy + 8;
    }
    (categoryRows ? m_categoryRowHeight : m_rowHeight) = height;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void CGfxListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    AttachHeader();
}

void CGfxListCtrl::AttachHeader() {
    if (!m_hWnd || m_header.m_hWnd || (GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return;
    HWND header = ::GetDlgItem(m_hWnd, 0);
    if (!header)
        header = reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0));
    if (header) {
        m_header.SubclassWindow(header);
        m_header.SetDragHandler([this](int& source, int& drop) { return MoveColumn(source, drop); }, this);
    }
    if (!m_tip.m_hWnd)
        m_tip.CreateTip(this);
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

// ---------------------------------------------------------------------------------------------------
// Columns.

CGfxColumnManager* CGfxListCtrl::CreateColumnManager() {
    m_columns = std::make_unique<CGfxColumnManager>();
    return m_columns.get();
}

void CGfxListCtrl::InitColumns(CPtrArray& columns, LPCTSTR listName, BOOL applyStyle, int rowHeight,
                               int firstColumnWidthFlag) {
    m_firstColumnWidthFlag = firstColumnWidthFlag;
    if (columns.GetSize() == 0)
        return;
    CreateColumnManager();
    m_columns->AddColumn(0, "", nullptr, 0, firstColumnWidthFlag ? 20 : 0, kGfxColNoArrow | kGfxColFixedWidth,
                         -1, nullptr);
    std::vector<int> ids{0};
    for (int i = 0; i < columns.GetSize(); ++i) {
        auto* column = static_cast<ColParam*>(columns[i]);
        const int id = i + 1;
        m_columns->AddColumn(id, column->caption, nullptr, column->align, column->width, column->flags, -1,
                             nullptr);
        ids.push_back(id);
        delete column;
    }
    columns.RemoveAll();
    m_columns->SetShownColumns(static_cast<int>(ids.size()), ids.data());
    m_columns->SetListName(listName ? listName : "");
    if (!m_columns->ListName().IsEmpty())
        m_columns->LoadColumns(m_columns->ListName());
    if (applyStyle)
        AttachHeader();
    m_columns->ApplyToList(*this);
    if (applyStyle) {
        m_style |= GLS_FULLWIDTH | GLS_VERTGRID | GLS_HORZGRID | GLS_SORTABLE;
        SetRowHeight(rowHeight, FALSE);
    }
}

void CGfxListCtrl::ClearKindMasks() {
    for (CGfxIdMask& mask : m_kindMasks)
        mask.Clear();
}

void CGfxListCtrl::MarkColumnFlags(int id, DWORD flags) {
    for (int k = 0; k < 6; ++k)
        if (flags & kKindFlags[k])
            m_kindMasks[k].Set(id);
    if (flags & kGfxColSortable)
        m_header.m_ascending.Set(id);
    if (flags & kGfxColNoArrow)
        m_header.m_noArrow.Set(id);
    if (flags & kGfxColFixedWidth)
        m_header.m_fixedWidth.Set(id);
}

void CGfxListCtrl::SetColumnKind(int id, DWORD flag, bool on) {
    for (int k = 0; k < 6; ++k)
        if (kKindFlags[k] == flag) {
            if (on)
                m_kindMasks[k].Set(id);
            else
                m_kindMasks[k].Reset(id);
        }
}

bool CGfxListCtrl::ColumnHas(int id, DWORD flag) const {
    for (int k = 0; k < 6; ++k)
        if (kKindFlags[k] == flag)
            return m_kindMasks[k].Has(id);
    return false;
}

int CGfxListCtrl::InsertColumnEx(int position, LPCTSTR caption, int align, int width, DWORD flags) {
    const int at = InsertColumn(position, caption, align, width, position);
    MarkColumnFlags(position, flags);
    return at;
}

int CGfxListCtrl::GetColumnCount() const {
    return m_header.m_hWnd ? m_header.GetItemCount() : 0;
}

int CGfxListCtrl::GetColumnId(int position) const {
    LVCOLUMN column{};
    column.mask = LVCF_SUBITEM;
    return GetColumn(position, &column) ? column.iSubItem : -1;
}

void CGfxListCtrl::DeleteAllColumns() {
    for (int i = GetColumnCount() - 1; i >= 0; --i)
        DeleteColumn(i);
}

void CGfxListCtrl::SetCellImage(int item, int subItem, int image) {
    if (!(m_style & GLS_IMAGECELLS))
        return;
    CString number;
    number.Format("%d", image);
    SetItemText(item, subItem, number);
}

void CGfxListCtrl::SetColumnImage(int position, int image) {
    CString caption;
    caption.Format("%d_", image);
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(caption));
    m_header.SetItem(position, &item);
    OwnerDrawHeaderItem(position);
}

void CGfxListCtrl::OwnerDrawHeaderItem(int position) {
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (!m_header.m_hWnd || !m_header.GetItem(position, &item))
        return;
    item.fmt |= HDF_OWNERDRAW;
    m_header.SetItem(position, &item);
}

bool CGfxListCtrl::MoveColumn(int& from, int& to) {
    SetFocus();
    if (from == 0)
        return false;
    if (to == 0)
        to = 1;
    if (from == to)
        return false;
    SendMessage(WM_SETREDRAW, FALSE);
    char caption[160] = {};
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = caption;
    column.cchTextMax = sizeof caption;
    GetColumn(from, &column);
    const CString kept = CutGbkText(caption, sizeof caption - 1).c_str();
    column.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(kept));
    InsertColumn(to, &column);
    OwnerDrawHeaderItem(to);
    if (to < from)
        ++from;
    DeleteColumn(from);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    if (m_columns)
        m_columns->SaveCurrent(*this);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Cells and items.

int CGfxListCtrl::ShownPosition(int columnId) const {
    return m_columns ? m_columns->FindShownColumn(columnId) : -1;
}

int CGfxListCtrl::InsertItemEx(int index, DWORD itemData) {
    if (m_categories)
        return m_categories->AddRow(*this, itemData);
    return InsertItem(LVIF_TEXT | LVIF_PARAM, index, LPSTR_TEXTCALLBACK, 0, 0, 0,
                      static_cast<LPARAM>(itemData));
}

BOOL CGfxListCtrl::SetCellText(int item, int columnId, LPCTSTR text) {
    const int position = ShownPosition(columnId);
    if (position < 0)
        return FALSE;
    CString value = text ? text : "";
    value.Trim();
    return SetItemText(item, columnId, value);
}

BOOL CGfxListCtrl::SetCellInt(int item, int columnId, int value) {
    CString text;
    text.Format("%i", value);
    return SetCellText(item, columnId, text);
}

BOOL CGfxListCtrl::SetCellDouble(int item, int columnId, double value, int decimals) {
    CString format, text;
    format.Format("%%.%dlf", decimals);
    text.Format(format, static_cast<double>(static_cast<float>(value)));
    return SetCellText(item, columnId, text);
}

CString CGfxListCtrl::GetCellText(int item, int columnId) const {
    if (ShownPosition(columnId) < 0)
        return CString();
    CString text;
    GetItemTextEx(item, columnId, text);
    return text;
}

void CGfxListCtrl::GetItemTextEx(int item, int subItem, CString& text, const DWORD* itemData) const {
    if (m_textProvider || m_recordset) {
        const DWORD data = itemData ? *itemData : static_cast<DWORD>(GetItemData(item));
        if (m_recordset)
            GetRecordsetCellText(item, subItem, data, text);
        else
            m_textProvider(item, subItem, data, text);
        return;
    }
    text = GetItemText(item, subItem);
}

std::vector<int> CGfxListCtrl::ItemsOfData(int item, DWORD itemData) const {
    if (!m_categories)
        return {item};
    if (IsCategoryRow(item))
        return {};
    std::vector<int> items;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemData(i) == itemData && !IsCategoryRow(i))
            items.push_back(i);
    return items;
}

void CGfxListCtrl::SetItemTextEx(int item, int subItem, DWORD itemData, LPCTSTR text) {
    for (int shown : ItemsOfData(item, itemData))
        SetItemText(shown, subItem, text);
}

void CGfxListCtrl::SetItemTextCallback(int item, int subItem, DWORD itemData) {
    SetItemTextEx(item, subItem, itemData, LPSTR_TEXTCALLBACK);
}

void CGfxListCtrl::DeleteItemEx(int item, DWORD itemData) {
    const std::vector<int> items = ItemsOfData(item, itemData);
    for (auto at = items.rbegin(); at != items.rend(); ++at)
        DeleteItem(*at);
}

void CGfxListCtrl::DeleteAllItemsEx() {
    m_header.SetSortColumn(-1, TRUE);
    DeleteAllItems();
}

int CGfxListCtrl::FirstSelected() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

void CGfxListCtrl::SelectOnly(int item) {
    SetFocus();
    if (item < 0 || item >= GetItemCount())
        return;
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(item, FALSE);
}

void CGfxListCtrl::SelectFirst() {
    SelectOnly(0);
}

void CGfxListCtrl::SelectLast() {
    SelectOnly(GetItemCount() - 1);
}

void CGfxListCtrl::SelectNext() {
    const int at = FirstSelected();
    if (at + 1 < GetItemCount())
        SelectOnly(at + 1);
    else
        SetFocus();
}

void CGfxListCtrl::SelectPrev() {
    const int at = FirstSelected();
    if (at > 0)
        SelectOnly(at - 1);
    else
        SetFocus();
}

bool CGfxListCtrl::CanSelectPrev() const {
    return GetItemCount() > 0 && FirstSelected() > 0;
}

bool CGfxListCtrl::CanSelectNext() const {
    return GetItemCount() > 0 && FirstSelected() < GetItemCount() - 1;
}

void CGfxListCtrl::SetEmptyText(LPCTSTR text) {
    if (GetItemCount() > 0)
        return;
    const CString value = text ? text : "";
    if (value.CompareNoCase(m_emptyText) == 0)
        return;
    m_emptyText = value;
    if (m_hWnd)
        Invalidate();
}

// Every row goes to the clipboard when the copy is not limited to the selection.
bool CGfxListCtrl::CopyToClipboard(bool selectedOnly) {
    const int columns = GetColumnCount();
    std::string text;
    auto addRow = [&](int item) {
        if (!text.empty())
            text += '\n';
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += '\t';
            CString cell;
            GetItemTextEx(item, GetColumnId(c), cell);
            text += static_cast<LPCTSTR>(cell);
        }
    };
    for (int item = 0; item < GetItemCount(); ++item)
        if (!selectedOnly || (GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED))
            addRow(item);
    return !text.empty() && platform::PutClipboardText(m_hWnd, text);
}

void CGfxListCtrl::ModifyGfxStyle(DWORD remove, DWORD add, UINT positionFlags) {
    m_style = (m_style & ~remove) | add;
    ApplyLook(positionFlags);
}

void CGfxListCtrl::ModifyExtStyle(DWORD remove, DWORD add, UINT positionFlags) {
    if (!m_hWnd)
        return;
    SetExtendedStyle((GetExtendedStyle() & ~remove) | add);
    ApplyLook(positionFlags);
}

void CGfxListCtrl::ApplyLook(UINT positionFlags) {
    if (!m_hWnd)
        return;
    if (positionFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     positionFlags | SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    else
        Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Owner notification.

int CGfxListCtrl::NotifyId() const {
    return m_notifyId != -1 ? m_notifyId : (m_hWnd ? GetDlgCtrlID() : -1);
}

LXHDREX CGfxListCtrl::CellRecord(int item, int columnId, DWORD itemData) const {
    LXHDREX record;
    if (m_style & GLS_CELLINFO) {
        record.iNotifyCode = kGfxCellDisplay;
        record.iCtrlId = NotifyId();
        record.iItem = item;
        record.iSubItem = columnId;
        record.dwItemData = itemData;
    }
    return record;
}

LRESULT CGfxListCtrl::SendCellNotify(LXHDREX* record) {
    if (m_notifyHandler)
        return m_notifyHandler(record);
    CWnd* target = m_notifyTarget ? m_notifyTarget : GetParent();
    if (!target)
        return 0;
    return target->SendMessage(kGfxCellNotifyMessage, 0, reinterpret_cast<LPARAM>(record));
}

bool CGfxListCtrl::ApplyCellInfo(LXHDREX& record, HDC dc) {
    record.dwFlag = 0;
    if (!SendCellNotify(&record))
        return false;
    HFONT font = (record.dwFlag & kGfxAnswerFont) ? record.hfText : m_fonts.ForAnswer(record.dwFlag);
    ::SelectObject(dc, font);
    if (record.dwFlag & kGfxAnswerTextColor)
        ::SetTextColor(dc, record.cr);
    return true;
}
