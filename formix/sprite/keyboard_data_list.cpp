/*
 * Feeds the keyboard sprite's list box and draws its rows. Entries, formulas and instruments are
 * copied into a snapshot whose parts are shared vectors. Each part is built completely without the
 * lock and then swapped in under it, so a reader that holds the earlier pointer keeps an unchanged
 * vector. Rows come back as messages and are copied into a static pool, and the list items point
 * into that pool.
 */
#include "formix/sprite/keyboard_data_list.h"

#include "common/stock/fixed_text.h"
#include "formix/sprite/keyboard_sprite_shared.h"

#include "common/config/pinyin_initials.h"
#include "common/config/uo_tools.h"
#include "common/formula/express_request.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/stock/stock_user_info.h"
#include "common/stock/uo_stock_position.h"

#include "platform/base/name_case.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

// Formulas the sprite offers: technical indicators not hidden from it.
constexpr BYTE kIndicatorKind = 1;
constexpr DWORD kHiddenFromSprite = 0x20000000;
// The market-table request's own argument.
constexpr int kMarketTables = 0x500;

COLORREF RowTextColour(const KeyboardRow* row) {
    if (!row)
        return RGB(0, 0, 0);
    switch (row->kind) {
    case kRowPlain:
        return RGB(255, 0, 0);
    case kRowStock:
        return RGB(0, 0, 255);
    case kRowFormula:
        return RGB(64, 128, 128);
    default:
        return RGB(0, 0, 0);
    }
}

// Row i of the list always uses element i; the list that is destroyed frees them.
std::vector<std::unique_ptr<KeyboardRow>>& KeyboardRowPool() {
    // The elements are pointers so that growing the vector moves only them: a row's address,
    // stored as item data, stays valid.
    static std::vector<std::unique_ptr<KeyboardRow>> pool;
    return pool;
}

} // namespace

IMPLEMENT_DYNAMIC(CKeyboardDataList, CListBoxKeyboard)

BEGIN_MESSAGE_MAP(CKeyboardDataList, CListBoxKeyboard)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(kAddRowMessage, &CKeyboardDataList::OnAddRow)
ON_MESSAGE(kPassDoneMessage, &CKeyboardDataList::OnPassDone)
END_MESSAGE_MAP()

CKeyboardDataList::CKeyboardDataList(IKeyboardSpriteWindow* sprite)
    : m_sprite(sprite), m_entries(LoadKeyboardEntries()) {
    // Publishes the loaded entries at once, so the snapshot has them before any request arrives.
    CopyEntries();
}

CKeyboardDataList::~CKeyboardDataList() {
    StopWorker();
    delete m_font;
}

BOOL CKeyboardDataList::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CListBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    return TRUE;
}

int CKeyboardDataList::OnCreate(LPCREATESTRUCT) {
    // The list box's own creation has to run first, as the font is sent to the finished control.
    if (Default() == -1)
        return -1;
    m_font = CUOTools::CreateFontByName("宋体", 14, 0);
    // WM_SETFONT hands over only the handle, so the font object is kept until the destructor.
    if (m_font)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetSafeHandle()), FALSE);
    return 0;
}

void CKeyboardDataList::OnDestroy() {
    // The worker is stopped before the pool is cleared, so the rows are freed with no worker
    // running.
    StopWorker();
    KeyboardRowPool().clear();
    CListBoxKeyboard::OnDestroy();
}

void CKeyboardDataList::CopyEntries() {
    auto copies = std::make_shared<std::vector<KeyboardEntryCopy>>();
    for (const auto& entry : m_entries) {
        KeyboardEntryCopy copy;
        copy.key = entry->key;
        copy.name = entry->name;
        copy.kind = entry->kind;
        // The link is copied by value with a flag for its presence, so the snapshot never points
        // into an entry that may later be erased.
        copy.hasLink = entry->link != nullptr;
        if (entry->link)
            copy.link = *entry->link;
        copies->push_back(copy);
    }
    std::lock_guard lock(m_lock);
    m_snapshot.entries = std::move(copies);
}

void CKeyboardDataList::CopyFormulas() {
    auto copies = std::make_shared<std::vector<KeyboardFormulaCopy>>();
    // Without the formula table an empty list is published, replacing the earlier one.
    if (CMapVariabile* map = GetGlobalTable(kFormulaTable)) {
        for (INT_PTR i = 0; i < map->GetOrderCount(); ++i) {
            CValue* value = map->GetOrderAt(i);
            // Condition formulas are left out here; the test below then drops other kinds and the
            // hidden ones.
            if (!value || !(value->flags & ValueIsExpValue) || (value->flags & ExpValueConditionForm))
                continue;
            CExpression* formula = value->GetExpression();
            if (!formula || formula->kind != kIndicatorKind || formula->TestFlag(kHiddenFromSprite))
                continue;
            copies->push_back(KeyboardFormulaCopy{formula->name, formula->description,
                                                  GetPinyinInitials(formula->description)});
        }
    }
    std::lock_guard lock(m_lock);
    m_snapshot.formulas = std::move(copies);
}

void CKeyboardDataList::CopyMarkets(const ExpressRequest* request) {
    const auto* payload = static_cast<const KeyboardRequestPayload*>(request->owner);
    // Without market data the earlier instruments stay in the snapshot.
    if (!payload || !payload->markets)
        return;
    auto copies = std::make_shared<std::vector<KeyboardInstrumentCopy>>();
    for (INT_PTR m = 0; m < payload->markets->GetSize(); ++m) {
        const UOStockPosition* market = payload->markets->GetAt(m);
        if (!market || !market->stocks)
            continue;
        const auto& stocks = *market->stocks;
        // The market's range is clipped to the vector. With first 10, count 5 and 12 stocks,
        // indexes 10 and 11 are read; with first -2 and count 5, indexes 0 to 2.
        for (int i = std::max(market->first, 0);
             i < static_cast<int>(stocks.size()) && i < market->first + market->count; ++i) {
            const StockUserInfo* stock = stocks[static_cast<size_t>(i)].get();
            if (!stock)
                continue;
            KeyboardInstrumentCopy copy;
            copy.code = stock->code;
            copy.codeText = CodeInfoToText(&stock->code);
            copy.name = stock->GetName();
            copy.abbreviation = FixedFieldText(stock->abbreviation, 4);
            copy.nameInitials = GetPinyinInitials(copy.name);
            copies->push_back(copy);
        }
    }
    std::lock_guard lock(m_lock);
    m_snapshot.instruments = std::move(copies);
}

void CKeyboardDataList::OnExpressRequest(int argument, ExpressRequest* request) {
    if (!request)
        return;
    if (argument == kMarketTables) {
        CopyMarkets(request);
        return;
    }
    const auto* payload = static_cast<const KeyboardRequestPayload*>(request->owner);
    if (!payload || !payload->key || !payload->name)
        return;
    // The data is optional: without it the flag is 0 and the entry is added.
    const int remove = request->data ? *static_cast<const int*>(request->data) : 0;
    // The name is stored with the prefix, "ABC" as "$ABC", so a removal has to build it the same
    // way to find the entry.
    SetEntry(payload->key, CString("$") + payload->name, remove, kKeyEntryPlain);
}

// Key and name must both match, ignoring case, so one key may stand for several names. Returns -1
// when there is no such pair.
int CKeyboardDataList::FindEntry(LPCSTR key, LPCSTR name) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (platform::NamesEqualNoCase(m_entries[i]->key.GetString(), key) &&
            platform::NamesEqualNoCase(m_entries[i]->name.GetString(), name))
            return static_cast<int>(i);
    }
    return -1;
}

// Adding a pair that exists or removing one that does not changes nothing and publishes no new
// copy. The kind is not compared, so an existing entry keeps its own.
void CKeyboardDataList::SetEntry(LPCSTR key, LPCSTR name, BOOL remove, int kind) {
    const int found = FindEntry(key, name);
    if (remove && found >= 0) {
        m_entries.erase(m_entries.begin() + found);
    } else if (!remove && found < 0) {
        auto entry = std::make_unique<ZovDefaultKeyInfo>();
        entry->key = key;
        entry->name = name;
        entry->kind = kind;
        m_entries.push_back(std::move(entry));
    } else {
        return;
    }
    CopyEntries();
}

// Room for about 19 average characters and ten rows. With a character 7 wide and 14 high, edges of
// 2 and a scroll bar of 17, this is 133 + 8 + 16 + 17 = 174 by 140.
CSize CKeyboardDataList::GetPreferredSize() {
    TEXTMETRIC metrics{};
    if (CDC* dc = GetDC()) {
        ::GetTextMetrics(dc->GetSafeHdc(), &metrics);
        ReleaseDC(dc);
    }
    const int width =
        19 * metrics.tmAveCharWidth + 4 * GetSystemMetrics(SM_CYEDGE) + 16 + GetSystemMetrics(SM_CXVSCROLL);
    return CSize(width, 10 * metrics.tmHeight);
}

void CKeyboardDataList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    TEXTMETRIC metrics{};
    if (CDC* dc = GetDC()) {
        CFont* old = m_font ? dc->SelectObject(m_font) : nullptr;
        ::GetTextMetrics(dc->GetSafeHdc(), &metrics);
        // The previous font goes back before the context is released, so the context does not keep
        // a font this list will delete.
        if (old)
            dc->SelectObject(old);
        ReleaseDC(dc);
    }
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}

void CKeyboardDataList::DrawItem(LPDRAWITEMSTRUCT item) {
    // An empty list box can still ask for its focus to be drawn, with item -1; there is no text or
    // row to use then.
    if (GetCount() == 0 || static_cast<int>(item->itemID) < 0)
        return;
    CString text;
    GetText(static_cast<int>(item->itemID), text);
    if (text.IsEmpty())
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    CRect rect(item->rcItem);
    // The background is filled with the highlight when a selected row is drawn or becomes
    // selected, and with white when a row loses the selection. A change of focus alone fills
    // nothing.
    if (selected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        dc->FillSolidRect(&rect, GetSysColor(COLOR_HIGHLIGHT));
    else if (!selected && (item->itemAction & ODA_SELECT))
        dc->FillSolidRect(&rect, RGB(255, 255, 255));
    const auto* row = reinterpret_cast<const KeyboardRow*>(item->itemData);
    dc->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RowTextColour(row));
    // Transparent text keeps the fill just painted visible behind the letters.
    dc->SetBkMode(TRANSPARENT);
    CFont* old = m_font ? dc->SelectObject(m_font) : nullptr;
    rect.left += 1;
    ::DrawText(dc->GetSafeHdc(), text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old)
        dc->SelectObject(old);
}

// The sender's row is copied, so it need not outlive the message. Element and item share one
// index, which holds only while AddString appends: in a sorting list box a row inserted at 0 would
// overwrite the element another item still points to.
LRESULT CKeyboardDataList::OnAddRow(WPARAM, LPARAM rowParam) {
    const auto* row = reinterpret_cast<const KeyboardRow*>(rowParam);
    const int index = AddString(row->text);
    if (index < 0)
        return -1;
    auto& pool = KeyboardRowPool();
    if (pool.size() <= static_cast<size_t>(index))
        pool.resize(static_cast<size_t>(index) + 1);
    // An element left from an earlier filling is reused and overwritten, so refilling the list
    // allocates only for rows beyond the longest list so far.
    if (!pool[static_cast<size_t>(index)])
        pool[static_cast<size_t>(index)] = std::make_unique<KeyboardRow>();
    *pool[static_cast<size_t>(index)] = *row;
    SetItemDataPtr(index, pool[static_cast<size_t>(index)].get());
    if (row->select)
        SetCurSel(index);
    return index;
}

LRESULT CKeyboardDataList::OnPassDone(WPARAM, LPARAM text) {
    // The text arrives as a pointer in the message parameter and goes into the state shared across
    // the sprite, not into this list.
    KeyboardShared().lastMatched = reinterpret_cast<LPCSTR>(text);
    return 0;
}
