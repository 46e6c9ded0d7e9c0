/*
 * Turns menu items into owner-drawn ones and answers the measure and draw calls that follow. Load
 * the strip before MakeOwnerDrawn, because that is when each command's image number is looked up
 * and stored in an ItemRecord. The menu keeps a bare pointer to that record as item data, and
 * MeasureItem and DrawItem read it back from there; m_records owns the records, so they must
 * outlive the menu's items. The two share a layout: a square as high as the row for the image,
 * then the text.
 */
#include "common/controls/gfx_popup_menu.h"

#include <algorithm>

#include "platform/controls/tool_bar.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/draw_state.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/owner_draw.h"

namespace {

// Cut, copy, paste, undo and the header's column chooser and sorts.
const platform::ToolBarResource kMenuImageStrip(kGfxMenuImages, {23, 22}, {16, 15},
                                                {57635, 57634, 57637, 57643, 32802, 32803, 32804});

constexpr COLORREF kStripBackground = RGB(192, 192, 192);
constexpr int kSeparatorWidth = 10;
constexpr int kSeparatorHeight = 6;
constexpr int kEmptyItemWidth = 100;
constexpr int kImageMargin = 5;
// Equals kTextLeft plus kTextRight, the side margins DrawText takes off.
constexpr int kTextExtra = 17;
constexpr int kTextLeft = 2;
constexpr int kTextRight = 15;

HFONT MenuFont(bool bold) {
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    if (bold)
        metrics.lfMenuFont.lfWeight = FW_BOLD;
    return ::CreateFontIndirect(&metrics.lfMenuFont);
}

} // namespace

CGfxPopupMenu::CGfxPopupMenu()
    : m_boldFont(MenuFont(true)), m_menuFont(MenuFont(false)), m_menuText(::GetSysColor(COLOR_MENUTEXT)),
      m_highlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT)), m_face(::GetSysColor(COLOR_BTNFACE)),
      m_menu(::GetSysColor(COLOR_MENU)), m_highlight(::GetSysColor(COLOR_HIGHLIGHT)),
      m_light(::GetSysColor(COLOR_BTNHIGHLIGHT)), m_shadow(::GetSysColor(COLOR_BTNSHADOW)),
      m_grayText(::GetSysColor(COLOR_GRAYTEXT)) {}

CGfxPopupMenu::~CGfxPopupMenu() {
    // The menu goes first, while the records its items point to are still alive. m_customFont is
    // not deleted, as it belongs to whoever set it.
    DestroyMenu();
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
    for (HFONT font : {m_boldFont, m_menuFont}) {
        if (font != nullptr)
            ::DeleteObject(font);
    }
}

bool CGfxPopupMenu::LoadToolBarImages(UINT resourceId) {
    SIZE size{};
    std::vector<UINT> commands;
    if (!platform::FindToolBarResource(resourceId, size, commands))
        return false;
    HBITMAP strip = ::LoadBitmap(nullptr, MAKEINTRESOURCE(resourceId));
    if (strip == nullptr)
        return false;
    // Reached only with both resource and picture found, so a load that fails above keeps the
    // earlier images and sizes.
    m_imageWidth = size.cx;
    m_imageHeight = size.cy;
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
    m_images = ImageList_Create(m_imageWidth, m_imageHeight, ILC_COLOR4 | ILC_MASK,
                                static_cast<int>(commands.size()), 0);
    ImageList_SetBkColor(m_images, m_face);
    ImageList_AddMasked(m_images, strip, kStripBackground);
    ::DeleteObject(strip);
    m_imageOfCommand.clear();
    int image = 0;
    // Gaps come as command 0 and take no image: 10, 0, 11 maps 10 to 0 and 11 to 1.
    for (UINT command : commands) {
        if (command != 0)
            m_imageOfCommand[command] = image++;
    }
    return true;
}

int CGfxPopupMenu::ImageOf(UINT command) const {
    const auto it = m_imageOfCommand.find(command);
    return it != m_imageOfCommand.end() ? it->second : -1;
}

void CGfxPopupMenu::MakeOwnerDrawn(CMenu* menu) {
    for (int position = static_cast<int>(menu->GetMenuItemCount()) - 1; position >= 0; --position) {
        const UINT state = menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
        // Skipping items already owner-drawn allows a second call after items were appended,
        // without replacing the earlier records.
        if (state & (MF_OWNERDRAW | MF_BITMAP))
            continue;
        auto record = std::make_unique<ItemRecord>();
        if (state & MF_SEPARATOR) {
            record->image = kSeparatorImage;
            record->text = "--";
        } else {
            record->command = menu->GetMenuItemID(position);
            menu->GetMenuString(static_cast<UINT>(position), record->text, MF_BYPOSITION);
            record->text = record->text.Left(kLongestText);
            record->image = ImageOf(record->command);
        }
        // ModifyMenu replaces the item's flags, so the ones to keep are passed again; with
        // MF_OWNERDRAW its last argument is stored as item data rather than read as text.
        const UINT kept = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
        menu->ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_OWNERDRAW | kept, record->command,
                         reinterpret_cast<LPCTSTR>(record.get()));
        // Moving the unique_ptr leaves the record at its address, so the pointer just given to the
        // menu stays good, also when the vector grows.
        m_records.push_back(std::move(record));
    }
}

void CGfxPopupMenu::UpdateMenuItems(CMenu* menu, CCmdTarget* owner) {
    platform::UpdateMenuCommandUI(menu, owner, TRUE);
}

void CGfxPopupMenu::MeasureItem(LPMEASUREITEMSTRUCT item) {
    const auto* record = reinterpret_cast<const ItemRecord*>(item->itemData);
    if (record == nullptr)
        return;
    if (record->image == kSeparatorImage) {
        item->itemWidth = kSeparatorWidth;
        item->itemHeight = kSeparatorHeight;
        return;
    }
    if (record->text.IsEmpty()) {
        item->itemWidth = kEmptyItemWidth;
        item->itemHeight = static_cast<UINT>(m_imageHeight + kImageMargin);
        return;
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ old = dc.SelectObject(TextFont());
    // DT_CALCRECT only sizes the rectangle, with the font that must already be selected. The tab
    // before the accelerator is expanded, so the width has room for both parts.
    CRect area(0, 0, 0, 0);
    ::DrawText(dc.m_hDC, record->text, record->text.GetLength(), &area,
               DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    dc.SelectObject(old);
    // With 16 by 15 images and a text 80 wide and 14 high, the height is max(20, 14) = 20 and the
    // width 80 + 17 + 20 = 117.
    const int height = std::max(m_imageHeight + kImageMargin, area.Height());
    item->itemHeight = static_cast<UINT>(height);
    item->itemWidth = static_cast<UINT>(area.Width() + kTextExtra + std::max(height, m_imageWidth));
}

void CGfxPopupMenu::DrawSeparator(CDC& dc, const CRect& rect) const {
    CPen shadow(PS_SOLID, 1, m_shadow);
    CPen light(PS_SOLID, 1, m_light);
    CPen* old = dc.SelectObject(&shadow);
    dc.MoveTo(rect.left + 2, rect.top + 2);
    dc.LineTo(rect.right - 2, rect.top + 2);
    dc.SelectObject(&light);
    dc.MoveTo(rect.left + 2, rect.top + 3);
    dc.LineTo(rect.right - 2, rect.top + 3);
    // The old pen goes back before the two local pens are destroyed.
    dc.SelectObject(old);
}

void CGfxPopupMenu::DrawText(CDC& dc, const ItemRecord& record, CRect area, bool selected,
                             bool disabled) const {
    area.DeflateRect(kTextLeft, 0, kTextRight, 0);
    // Caption and accelerator are split at the first tab and written into the same rectangle, one
    // to the left and one to the right.
    const int tab = record.text.Find('\t');
    const CString caption = tab >= 0 ? record.text.Left(tab) : record.text;
    const CString accelerator = tab >= 0 ? record.text.Mid(tab + 1) : CString();
    const auto write = [&](const CRect& where) {
        ::DrawText(dc.m_hDC, caption, caption.GetLength(), const_cast<CRect*>(&where),
                   DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!accelerator.IsEmpty())
            ::DrawText(dc.m_hDC, accelerator, accelerator.GetLength(), const_cast<CRect*>(&where),
                       DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    };
    if (!disabled) {
        write(area);
        return;
    }
    if (selected) {
        dc.SetTextColor(m_menu);
        write(area);
        return;
    }
    // Embossed: a light copy one pixel in, then the grey text over it.
    CRect inner = area;
    // Together the two steps move left and top in by 2 and leave right and bottom: 0, 0, 40, 20
    // becomes 2, 2, 40, 20.
    inner.DeflateRect(1, 1, 1, 1);
    inner.OffsetRect(1, 1);
    dc.SetTextColor(m_light);
    write(inner);
    dc.SetTextColor(m_grayText);
    write(area);
}

void CGfxPopupMenu::DrawItem(LPDRAWITEMSTRUCT item) {
    const auto* record = reinterpret_cast<const ItemRecord*>(item->itemData);
    if (record == nullptr || item->CtlType != ODT_MENU)
        return;
    CDC dc;
    // The DC is borrowed from the caller: each way out after this must Detach, or the CDC's
    // destructor would delete it.
    dc.Attach(item->hDC);
    const CRect rect(item->rcItem);
    if (record->image == kSeparatorImage) {
        dc.FillSolidRect(&rect, m_menu);
        DrawSeparator(dc, rect);
        dc.Detach();
        return;
    }
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool disabled = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool checked = (item->itemState & ODS_CHECKED) != 0;
    const bool hasImage = record->image >= 0 && m_images != nullptr;
    const CRect square(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    const CRect textArea(square.right + 1, rect.top, rect.right, rect.bottom);
    const COLORREF fill = selected ? m_highlight : m_menu;
    dc.FillSolidRect(&rect, m_menu);
    // With an image or a check, the highlight covers just the text and the square keeps the menu
    // colour; otherwise it fills the row.
    dc.FillSolidRect(hasImage || checked ? &textArea : &rect, fill);
    if (hasImage) {
        if (selected && !disabled)
            dc.Draw3dRect(&square, m_light, m_shadow);
        else
            dc.Draw3dRect(&square, m_menu, m_menu);
        const int x = square.left + (square.Width() - m_imageWidth) / 2;
        const int y = square.top + (square.Height() - m_imageHeight) / 2;
        if (disabled) {
            // ImageList_GetIcon makes a new icon, which DrawState can grey; it is ours to destroy.
            HICON icon = ImageList_GetIcon(m_images, record->image, ILD_NORMAL);
            dc.DrawState(CPoint(x, y), CSize(m_imageWidth, m_imageHeight), icon, DSS_DISABLED);
            ::DestroyIcon(icon);
        } else {
            ImageList_Draw(m_images, record->image, dc.m_hDC, x, y, ILD_TRANSPARENT);
        }
    }
    const bool bold = (item->itemState & ODS_DEFAULT) != 0 && m_boldFont != nullptr;
    const HGDIOBJ oldFont = dc.SelectObject(bold ? m_boldFont : TextFont());
    // Transparent text leaves the fill, and the light copy under a disabled text, visible between
    // the strokes.
    dc.SetBkMode(TRANSPARENT);
    // DrawText keeps this colour for enabled items and sets its own for disabled ones.
    dc.SetTextColor(selected ? m_highlightText : m_menuText);
    DrawText(dc, *record, textArea, selected, disabled);
    dc.SelectObject(oldFont);
    dc.Detach();
}
