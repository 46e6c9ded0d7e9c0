// The tab bar's items, sizes and side buttons.
#include "lmr/views/zov_cool_tab.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/info_index.h"
#include "common/formula/output_line.h"
#include "common/messages/registered_messages.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CZovCoolTab, CWnd)

BEGIN_MESSAGE_MAP(CZovCoolTab, CViewTabBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CZovCoolTab::OnMouseLeave)
ON_MESSAGE(WM_ERASEBKGND, &CZovCoolTab::OnEraseBackground)
ON_WM_TIMER()
ON_COMMAND_RANGE(1200, 1211, &CZovCoolTab::OnButtonCommand)
ON_COMMAND_RANGE(kTabSetCommands.first, kTabSetCommands.last, &CZovCoolTab::OnTabCommandRange)
END_MESSAGE_MAP()

namespace {
constexpr short kTabFontId = 2008;
// The text that stands for an item whose caption was set empty.
constexpr const char* kUnknownText = "未知";
constexpr const char* kOverflowText = ">>";
constexpr DWORD kOverflowTabFlags = 0x400B;

// The market and tool items AddMarketTabs knows, in the order they are appended.
struct MarketTab {
    // A single bit that no other row uses. It is tested against the caller's mask and also becomes
    // the item's id.
    DWORD id;
    const char* text;
    int image;
    // Sends the item to m_rightItems instead of m_leading.
    bool rightSide;
};
const MarketTab kMarketTabs[] = {
    {0x8000, "左", -1, false},      {0x1, "沪深", -1, false},       {0x2, "港股", -1, false},
    {0x8, "期货", -1, false},       {0x10, "外汇", -1, false},      {0x20, "板块", -1, false},
    {0x40, "自定", -1, false},      {0x80, "排名", -1, false},      {0x1000, "^", -1, false},
    {0x2000000, "指标", -1, false}, {0x4000000, "模板", -1, false}, {0x8000000, "VIP指标", -1, false},
    {0x4000, "操", 43, true},       {0x400000, "原", 45, true},     {0x200000, "大", 102, true},
    {0x2000, "关", 49, true},
};
// The two items for which AddMarketTabs takes over the caller's bitmap.
constexpr DWORD kPictureTabs = 0x400000 | 0x200000;
} // namespace

// Goes by the control id. CreateSideButtons makes at most one of these two buttons for a bar.
BOOL CExtButtonTab::IsMenuButton() {
    UINT id = static_cast<UINT>(GetDlgCtrlID());
    return id == CZovCoolTab::kButtonLayout2 || id == CZovCoolTab::kButtonLayout;
}

// The public data object must exist by now, because the font is looked up here. The window follows
// later in Create.
CZovCoolTab::CZovCoolTab(DWORD style) : m_dwStyle(style) {
    m_pFont = GetPublicData()->GetBuiltInFont(kTabFontId);
}

CZovCoolTab::~CZovCoolTab() {
    // The bar owns these bitmaps, so whoever passes one to AddMarketTabs must not delete it once
    // it is stored.
    for (auto& [key, bitmap] : m_bitmaps)
        delete bitmap;
    // The other windows go before the bar's own. Destroying a parent window destroys its children
    // too, so the bar comes last, and each handle is tested first because it may be gone already.
    if (m_pAttachedBar != nullptr && ::IsWindow(m_pAttachedBar->m_hWnd))
        m_pAttachedBar->DestroyWindow();
    for (auto& button : m_sideButtons)
        if (::IsWindow(button->m_hWnd))
            button->DestroyWindow();
    if (m_pListBox != nullptr && ::IsWindow(m_pListBox->m_hWnd))
        m_pListBox->DestroyWindow();
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// The caller owns the returned bar. Without a window the result is null and the object is freed
// here.
CZovCoolTab* CZovCoolTab::CreateCoolTab(CWnd* parent, DWORD style, LPCSTR namePrefix) {
    auto bar = std::make_unique<CZovCoolTab>(style);
    // Has to come before Create, which loads the skin under this prefix.
    bar->SetNamePrefix(namePrefix);
    bar->Create(parent, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, static_cast<UINT>(-1));
    if (!::IsWindow(bar->m_hWnd))
        return nullptr;
    return bar.release();
}

BOOL CZovCoolTab::Create(CWnd* parent, DWORD windowStyle, UINT id) {
    if (parent == nullptr)
        return FALSE;
    // Without CS_DBLCLKS Windows would send no double-click messages to the bar, and its handler
    // for them would not run.
    CString windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::Create(windowClass, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id, nullptr))
        return FALSE;
    // The list box and the side buttons are children of this window, so they can only be made once
    // it exists.
    if (m_dwStyle & kStyleListBox)
        EnableListBox(TRUE);
    CreateSideButtons();
    LoadSkin(m_namePrefix);
    return TRUE;
}

int CZovCoolTab::OnCreate(LPCREATESTRUCT create) {
    return CWnd::OnCreate(create);
}

void CZovCoolTab::LoadSkin(const CString& prefix) {
    m_skin.Load(prefix);
    // The image is reset even for an empty path, so loading another skin leaves no picture of the
    // old one behind.
    auto load = [](CxImage& image, const CString& path, DWORD type) {
        image = CxImage();
        if (!path.IsEmpty())
            image.Load(path, type);
    };
    RGBQUAD white{255, 255, 255, 0};
    load(m_leftMenu.image, CoolTabSkin::ImagePath("LabelMenuLeft.bmp"), CXIMAGE_FORMAT_BMP);
    m_leftMenu.image.SetTransColor(white);
    load(m_rightMenu.image, CoolTabSkin::ImagePath("LabelMenuRight.bmp"), CXIMAGE_FORMAT_BMP);
    m_rightMenu.image.SetTransColor(white);
    // Without the style bit the path is empty, and the picture is cleared rather than loaded.
    load(m_add.image, (m_dwStyle & kStyleAddButton) ? CoolTabSkin::ImagePath("Label_AddMenu.png") : CString(),
         CXIMAGE_FORMAT_PNG);
    load(m_close.image,
         (m_dwStyle & kStyleCloseButtons) ? CoolTabSkin::ImagePath("label_close.png") : CString(),
         CXIMAGE_FORMAT_PNG);
    load(m_backImage, m_skin.backImage, CXIMAGE_FORMAT_BMP);
    // One edge picture is chosen: top and bottom share one and win over left, and left wins over
    // right. Without any of these bits there is none.
    CString edge = (m_dwStyle & (kStyleTop | kStyleBottom)) ? m_skin.topImage
                   : (m_dwStyle & kStyleLeft)               ? m_skin.leftImage
                   : (m_dwStyle & kStyleRight)              ? m_skin.rightImage
                                                            : CString();
    load(m_edgeImage, edge, CXIMAGE_FORMAT_PNG);
}

// Changes the font only; the pictures stay as LoadSkin left them. The bar keeps the pointer and
// reads it at each measurement, so the font record must outlive its use here.
void CZovCoolTab::SetSkin(FontProperty* font) {
    m_pFont = font;
    OnStyleChanged();
}

void CZovCoolTab::OnStyleChanged() {
    for (auto& button : m_sideButtons)
        if (::IsWindow(button->m_hWnd))
            ApplyBarFont(button.get());
    // Another font changes the text widths, so the old scroll position no longer fits; the layout
    // starts again from the first tab.
    m_nFirstVisible = 0;
    RecalcLayout(m_nCurrent);
}

// Returns 1 when a list box exists afterwards, even a hidden one, and 0 when there is none.
int CZovCoolTab::EnableListBox(BOOL on) {
    if (m_pListBox != nullptr && ::IsWindow(m_pListBox->m_hWnd)) {
        // An existing list is only shown or hidden, so its entries are still there when it is
        // turned on again.
        m_pListBox->ShowWindow(on ? SW_SHOW : SW_HIDE);
        m_dwStyle = on ? (m_dwStyle | kStyleListBox) : (m_dwStyle & ~kStyleListBox);
        return 1;
    }
    if (!on)
        return 0;
    CRect client;
    GetClientRect(&client);
    auto list = std::make_unique<CUOListBoxIndex>();
    if (!list->Create(0x50310110, client, this, kListBoxId))
        return 0;
    // The member and the style bit are set only after the window was made, so a failed attempt
    // changes neither.
    m_pListBox = std::move(list);
    m_dwStyle |= kStyleListBox;
    return 1;
}

void CZovCoolTab::ApplyBarFont(CWnd* window) {
    CFont* font = GetBarFont();
    // The control does not take ownership of the font handle, so the font must live as long as the
    // window uses it. FALSE asks for no immediate repaint.
    if (font != nullptr)
        window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
}

CFont* CZovCoolTab::GetBarFont() const {
    return m_pFont != nullptr ? GetEntryFont(*m_pFont) : nullptr;
}

SIZE CZovCoolTab::TextExtent(const CString& text) const {
    // A memory device context needs no window, so texts can be measured before the bar has a size
    // or is shown.
    HDC dc = ::CreateCompatibleDC(nullptr);
    SIZE size{};
    {
        // The inner block ends the font selection before the device context is deleted.
        CFont* font = GetBarFont();
        platform::ScopedSelect select(dc, font != nullptr ? static_cast<HGDIOBJ>(font->m_hObject) : nullptr);
        ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    }
    ::DeleteDC(dc);
    return size;
}

int CZovCoolTab::TextWidth(const CString& text) const {
    return TextExtent(text).cx;
}

// Puts the record into one of three places: the leading items, the list box, or the tabs. The
// result is the index there, or -1 when nothing was added.
int CZovCoolTab::InsertItem(const TabInsertRecord& record) {
    auto item = std::make_unique<ZovTCItem>();
    item->flags = record.flags;
    item->text = record.text;
    item->id = record.id;
    item->param = record.param;
    item->width2 = record.width2;
    item->text3 = record.tipText;
    if (record.flags & TabInsertRecord::kLeading) {
        // A leading item is refused when either fixed list already has one with the same id and
        // the same text, ignoring case. The same id with another text is accepted.
        for (const ItemList* list : {&m_leading, &m_rightItems})
            for (const auto& other : *list)
                if (other != nullptr && other->id == record.id && other->text.CompareNoCase(record.text) == 0)
                    return -1;
        m_leading.push_back(std::move(item));
        return static_cast<int>(m_leading.size()) - 1;
    }
    if (InListBoxMode()) {
        // In list box mode param must point to an InfoIndex, as it is used as one; the item built
        // above is dropped.
        const auto* info = reinterpret_cast<const InfoIndex*>(record.param);
        return info != nullptr ? m_pListBox->AddItem(info) : -1;
    }
    if (record.position < 0)
        return -1;
    auto at = static_cast<size_t>(record.position);
    // Positions past the end stay empty until something is put there.
    if (at > m_tabs.size())
        m_tabs.resize(at);
    // Position 5 in an empty bar first makes five empty slots and then puts the tab at index 5,
    // for a size of 6. Code that walks m_tabs must therefore test each slot for null.
    m_tabs.insert(m_tabs.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return record.position;
}

int CZovCoolTab::DeleteItem(int index) {
    // GetTCItem is null for an index out of range and for an empty slot, so the erase below gets a
    // valid index, and empty slots cannot be removed this way.
    if (InListBoxMode() || GetTCItem(index) == nullptr)
        return 0;
    m_tabs.erase(m_tabs.begin() + index);
    Invalidate();
    return 1;
}

void CZovCoolTab::DeleteAllItems() {
    if (InListBoxMode()) {
        m_pListBox->DeleteAll();
        return;
    }
    // Leading and right-hand items stay. The selection, the scroll position and the two marker
    // bits refer to the tabs and are reset with them.
    m_tabs.clear();
    m_nCurrent = -1;
    m_nFirstVisible = 0;
    m_dwStyle &= ~(kStyleLeftMarker | kStyleRightMarker);
    if (m_hWnd != nullptr)
        Invalidate();
}

// Empty slots are counted too, so an index below the count can still have no item.
int CZovCoolTab::GetItemCount() const {
    return InListBoxMode() ? m_pListBox->GetCount() : static_cast<int>(m_tabs.size());
}

// Null has three meanings: list box mode, an index out of range, or an empty slot. SetItem and
// DeleteItem rely on this as their only range check.
ZovTCItem* CZovCoolTab::GetTCItem(int index) const {
    if (InListBoxMode() || index < 0 || index >= static_cast<int>(m_tabs.size()))
        return nullptr;
    return m_tabs[static_cast<size_t>(index)].get();
}

int CZovCoolTab::GetItem(int index, TabItemRecord* record) const {
    if (record == nullptr)
        return 0;
    if (InListBoxMode()) {
        if (index < 0 || index >= m_pListBox->GetCount())
            return 0;
        // List box entries supply only param; a text or id asked for is left as it was in the
        // record, although the result is 1.
        if (record->mask & TabItemRecord::kMaskParam)
            record->param = static_cast<LPARAM>(m_pListBox->GetItemData(index));
        return 1;
    }
    const ZovTCItem* item = GetTCItem(index);
    if (item == nullptr)
        return 0;
    if ((record->mask & TabItemRecord::kMaskText) && record->text != nullptr && record->textMax > 0) {
        // Leaves room for the terminator: with textMax 8 at most 7 bytes are copied, and longer
        // texts are cut.
        int length = std::min(item->text.GetLength(), record->textMax - 1);
        std::memcpy(record->text, static_cast<LPCSTR>(item->text), static_cast<size_t>(length));
        record->text[length] = '\0';
    }
    // The record's image field carries the item's id, here and in SetItem; the item's own image is
    // not reported.
    if (record->mask & TabItemRecord::kMaskId)
        record->image = item->id;
    if (record->mask & TabItemRecord::kMaskParam)
        record->param = item->param;
    return 1;
}

int CZovCoolTab::SetItem(int index, const TabItemRecord* record) {
    ZovTCItem* item = GetTCItem(index);
    if (item == nullptr || record == nullptr)
        return 0;
    if ((record->mask & TabItemRecord::kMaskText) && record->text != nullptr) {
        size_t length = strnlen(record->text, static_cast<size_t>(std::max(0, record->textMax)));
        CString text(record->text, static_cast<int>(length));
        item->text = text.IsEmpty() ? CString(kUnknownText) : text;
    }
    if (record->mask & TabItemRecord::kMaskId)
        item->id = record->image;
    if (record->mask & TabItemRecord::kMaskParam)
        item->param = record->param;
    // Only a new text is repainted, and only if the window exists; changing the id or param leaves
    // the picture as it is.
    if ((record->mask & TabItemRecord::kMaskText) && m_hWnd != nullptr)
        Invalidate();
    return 1;
}

// Searches the tabs only and returns the index. A match still gives -1 when record is null,
// because GetItem then fails.
int CZovCoolTab::GetItemById(int id, TabItemRecord* record) const {
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] != nullptr && m_tabs[i]->id == id)
            return GetItem(static_cast<int>(i), record) ? static_cast<int>(i) : -1;
    return -1;
}

int CZovCoolTab::GetCurSel() const {
    return InListBoxMode() ? m_pListBox->GetCurSel() : m_nCurrent;
}

int CZovCoolTab::SetCurSel(int index, BOOL force) {
    if (InListBoxMode())
        return m_pListBox->SetCurSel(index);
    // -1 means that the tab was current already and nothing was laid out. With force the layout
    // runs again for the same index, which helps after the tabs themselves have changed.
    if (!force && index == m_nCurrent)
        return -1;
    m_nCurrent = static_cast<short>(index);
    RecalcLayout(index);
    return index;
}

int CZovCoolTab::FindItemByParam(LPARAM value) const {
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] != nullptr && m_tabs[i]->param == value)
            return static_cast<int>(i);
    return -1;
}

int CZovCoolTab::FindItemByText(const CString& text, int mode) const {
    // Mode 1 compares the second text, every other mode the caption. Case is ignored and the first
    // match wins.
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] != nullptr && (mode == 1 ? m_tabs[i]->text2 : m_tabs[i]->text).CompareNoCase(text) == 0)
            return static_cast<int>(i);
    return -1;
}

BOOL CZovCoolTab::LeadingOrRightHasId(int id) const {
    for (const ItemList* list : {&m_leading, &m_rightItems})
        for (const auto& item : *list)
            if (item != nullptr && item->id == id)
                return TRUE;
    return FALSE;
}

// Does not look for duplicates; AddMarketTabs does so before it calls.
void CZovCoolTab::AppendLeading(LPCSTR text, int id, DWORD flags, int image, BOOL rightSide) {
    auto item = std::make_unique<ZovTCItem>();
    item->text = text;
    item->id = id;
    item->flags = flags;
    item->image = image;
    (rightSide ? m_rightItems : m_leading).push_back(std::move(item));
}

void CZovCoolTab::AddMarketTabs(DWORD mask, CBitmap* bitmap) {
    for (const MarketTab& tab : kMarketTabs) {
        int id = static_cast<int>(tab.id);
        // Makes repeated calls harmless: after mask 0x3, a call with 0xB adds only the item 0x8,
        // at the end of its list.
        if ((mask & tab.id) == 0 || LeadingOrRightHasId(id))
            continue;
        // The main market flag travels in the same mask but is put on item 0x1 alone.
        DWORD flags = (tab.id == 0x1 && (mask & ZovTCItem::kFlagMainMarket)) ? ZovTCItem::kFlagMainMarket : 0;
        AppendLeading(tab.text, id, flags, tab.image, tab.rightSide);
        // The low word of both picture ids is 0, so they share one slot. The bitmap is therefore
        // held once and deleted once by the destructor.
        if ((tab.id & kPictureTabs) && bitmap != nullptr && m_bitmaps.count(LOWORD(tab.id)) == 0)
            m_bitmaps[LOWORD(tab.id)] = bitmap;
    }
}

void CZovCoolTab::AddLinkItem(DWORD flags, LPCSTR text, LPCSTR linkText) {
    AppendLeading(text, ZovTCItem::kIdLink, flags, -1, FALSE);
    // The last leading item is the one just added, because FALSE above sends it to m_leading.
    m_leading.back()->text2 = linkText;
}

// Changes the first item with this id, leading items before right-hand ones, and returns 0 when
// there is none.
int CZovCoolTab::SetLeadingText(int id, LPCSTR text) {
    for (ItemList* list : {&m_leading, &m_rightItems})
        for (auto& item : *list)
            if (item != nullptr && item->id == id) {
                item->text = text;
                if (m_hWnd != nullptr)
                    Invalidate();
                return 1;
            }
    return 0;
}

namespace {
ZovTCItem* ItemAt(const std::vector<std::unique_ptr<ZovTCItem>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                               : nullptr;
}
} // namespace

ZovTCItem* CZovCoolTab::GetLeadingItem(int index) const {
    return ItemAt(m_leading, index);
}

ZovTCItem* CZovCoolTab::GetRightItem(int index) const {
    return ItemAt(m_rightItems, index);
}

ZovTCItem* CZovCoolTab::GetMenuItem(int index) const {
    return ItemAt(m_menuItems, index);
}

void CZovCoolTab::InsertMenuItem(int position, const ZovTCItem& item) {
    // A position outside the list is moved to its nearest end: -1 inserts at the front and a too
    // large one appends.
    auto at = std::clamp(position, 0, static_cast<int>(m_menuItems.size()));
    m_menuItems.insert(m_menuItems.begin() + at, std::make_unique<ZovTCItem>(item));
}

void CZovCoolTab::ShowLayoutButton(BOOL show) {
    // Tries both ids, since the style decides which of the two buttons was made; a missing one is
    // skipped.
    for (UINT id : {kButtonLayout, kButtonLayout2})
        if (CExtButtonTab* button = GetSideButton(id))
            button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// A bar without any items has height 0, as CalcBarSize then returns an empty rectangle.
int CZovCoolTab::GetBarHeight() const {
    CRect rect;
    CalcBarSize(&rect);
    return rect.Height();
}

void CZovCoolTab::PlaceAttachedBar() {
    if (m_pAttachedBar == nullptr || !::IsWindow(m_pAttachedBar->m_hWnd) || !m_bAttachedShown)
        return;
    CRect client;
    GetClientRect(&client);
    CRect own;
    m_pAttachedBar->CalcBarSize(&own);
    // Aligned with the lower edge: a client height of 50 and an own height of 20 give top 30. If
    // the bar is too low, the top stays at 0.
    m_pAttachedBar->MoveWindow(0, std::max(0, client.Height() - own.Height()), client.Width(), own.Height());
}

void CZovCoolTab::ShowAttachedBar(BOOL show, CViewCutPage* page) {
    if (m_pAttachedBar != nullptr && ::IsWindow(m_pAttachedBar->m_hWnd)) {
        m_pAttachedBar->ShowWindow(show ? SW_SHOW : SW_HIDE);
        m_pAttachedBar->EnableWindow(show);
    }
    // Must be set before the calls below: PlaceAttachedBar returns early without it, and CalcSize
    // adds the attached bar's height only while it is set. The page is laid out last, when the new
    // height is known.
    m_bAttachedShown = show ? 1 : 0;
    PlaceAttachedBar();
    if (page != nullptr && ::IsWindow(page->m_hWnd))
        page->RelayoutPanes();
}

CExtButtonTab* CZovCoolTab::GetSideButton(UINT id) const {
    // The id is asked of the window, so a button whose window is gone cannot be found.
    for (const auto& button : m_sideButtons)
        if (::IsWindow(button->m_hWnd) && static_cast<UINT>(button->GetDlgCtrlID()) == id)
            return button.get();
    return nullptr;
}

CSize CZovCoolTab::CalcSize() const {
    if (InListBoxMode())
        return CSize(0, 0);
    const SIZE letter = TextExtent("A");
    int h = letter.cy + 4;
    int w = letter.cx + 1;
    // On the left side width and height change places: a letter of 8 by 16 gives 9 by 20 at first,
    // then 24 by 9.
    if (m_dwStyle & kStyleLeft) {
        int width = w;
        w = h + 4;
        h = width;
    }
    // Screens up to 800 pixels wide take 9 tabs in a row, wider ones 12. There, 13 tabs need two
    // rows and a height of 20 becomes 50; with 12 tabs it becomes 25. The row count is stored in
    // m_nRows along the way.
    if (m_dwStyle & kStyleMultiRow) {
        int perRow = ::GetSystemMetrics(SM_CXSCREEN) <= 800 ? 9 : 12;
        bool two = static_cast<int>(m_tabs.size()) > perRow;
        m_nRows = two ? 2 : 1;
        h = two ? static_cast<int>(h * 2.5) : static_cast<int>(h * 1.25);
    }
    if (m_bAttachedShown && m_pAttachedBar != nullptr)
        h += m_pAttachedBar->CalcSize().cy;
    return CSize(w, h);
}

int CZovCoolTab::CalcBarSize(CRect* rect) const {
    if (m_leading.empty() && m_tabs.empty() && m_rightItems.empty()) {
        rect->SetRectEmpty();
        return 0;
    }
    CSize size = CalcSize();
    // Adds a fifth of the height, rounded down: 24 becomes 28.
    rect->SetRect(0, 0, size.cx, size.cy + size.cy / 5);
    return 1;
}

// Each right-hand item takes its text width plus 16 pixels, on top of the width kept for the
// buttons.
int CZovCoolTab::GetRightAreaWidth() const {
    int width = m_nButtonAreaWidth;
    for (const auto& item : m_rightItems)
        if (item != nullptr)
            width += TextWidth(item->text) + 16;
    return width;
}

LRESULT CZovCoolTab::NotifyOwner(int code, WPARAM wParam) {
    CWnd* owner = GetParent();
    if (owner == nullptr)
        return 0;
    // Lives on the stack. SendMessage returns only after the owner has handled the message, so the
    // owner may use the pointer during the call but must not keep it.
    TabNotifyInfo info{code, this};
    UINT message = code == kTabNotifyRightClickOutside ? messages::ActiveTabRightUpMessage()
                                                       : messages::ActiveTabChangedMessage();
    return owner->SendMessage(message, wParam, reinterpret_cast<LPARAM>(&info));
}

void CZovCoolTab::AddSideButton(UINT id, LPCSTR caption, int kind, int width, int height, BOOL shown) {
    auto button = std::make_unique<CExtButtonTab>(kind);
    button->m_sizeRect.SetRect(0, 0, width, height);
    button->m_caption = caption;
    // Runs before Create, which takes the caption and the rectangle from the button's members.
    button->ReadProfileEntry();
    if (!button->Create(button->m_caption, WS_CHILD | BS_PUSHBUTTON | (shown ? WS_VISIBLE : 0),
                        button->m_sizeRect, this, id))
        return;
    ApplyBarFont(button.get());
    // A plain pointer beside the owning one stored below. It stays valid when the unique_ptr is
    // moved, because the button itself stays in place. A button that could not be created enters
    // neither list.
    if (shown)
        m_shownButtons.push_back(button.get());
    m_sideButtons.push_back(std::move(button));
}

void CZovCoolTab::CreateSideButtons() {
    // Button sizes are multiples of one full-width character, so they follow the bar's font.
    const SIZE unit = TextExtent("文");
    const int cx = unit.cx, cy = unit.cy;
    const BOOL vertical = !IsHorizontal();
    AddSideButton(kButtonMenu, "", 0, cx, cy, (m_dwStyle & kStyleMenuButton) != 0);
    // Made for every bar but hidden, so it can be found by its id and is left out of
    // m_shownButtons.
    AddSideButton(kButtonSecondMenu, "", 0, cx, cy, FALSE);
    if (m_dwStyle & kStyleCloseButton)
        AddSideButton(kButtonClose, "×", 0, 16, 12, TRUE);
    LPCSTR layoutCaption = vertical ? "版" : "版面";
    int layoutWidth = vertical ? 2 * cx : 4 * cx;
    // The three styles exclude each other: if several bits are set, only the first button in this
    // order is made.
    if (m_dwStyle & kStyleLayoutButton)
        AddSideButton(kButtonLayout, layoutCaption, 0, layoutWidth, cy, TRUE);
    else if (m_dwStyle & kStyleLayoutButton2)
        AddSideButton(kButtonLayout2, layoutCaption, 0, layoutWidth, cy, TRUE);
    else if (m_dwStyle & kStyleTabsListButton)
        AddSideButton(kButtonTabsList, "签", 0, layoutWidth, cy, TRUE);
    if (m_dwStyle & kStyleOrderButton)
        AddSideButton(kButtonOrder, "下单", 0, 3 * cx, cy, TRUE);
    if (m_dwStyle & kStylePhoneButton)
        AddSideButton(kButtonPhone, "手机炒股", static_cast<int>(kButtonPhone), 5 * cx, cy, TRUE);
    if (m_dwStyle & kStyleSettingsButton)
        AddSideButton(kButtonSettings, "设置", static_cast<int>(kButtonSettings), 3 * cx, cy * 3 / 2, TRUE);
}
