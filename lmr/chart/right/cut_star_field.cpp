/*
 * Fetches two chosen values for the stocks of a category and keeps them as stars for a figure to
 * draw. SetCategory sets the category and its stocks, RequestData sends what MakeAsk packs, and
 * OnAnswer passes the reply to BuildItems, which fills, selects and sorts the stars. Later quote
 * answers refresh them in place through RefillFromQuotes. If no fields have to be fetched, MakeAsk
 * builds the stars itself. Read stars through GetItems, since the number of stocks says how many
 * are filled. Axis columns and menu choices are kept in the application profile.
 */
#include "lmr/chart/right/cut_star_field.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/draw_t_star_field.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/settings/public_data.h"

#include "common/config/marvane_app.h"
#include "common/formula/zov_wizard_data.h"
#include "common/stock/market_kind.h"
#include "common/stock/quote_snapshot.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <iterator>

IMPLEMENT_DYNCREATE(CCutStarField, CCutBase)

namespace {

constexpr const char* kStarFieldXSection = "星空图X";
constexpr const char* kStarFieldYSection = "星空图Y";
constexpr const char* kStarFieldCurrentKey = "Current";
constexpr WORD kStarFieldChangeColumn = 10057;

// The axis choices the menus offer until the user chooses his own.
constexpr WORD kStarFieldXChoices[] = {11151, 11172, 11174, 11173, 11181, 11182, 11182, 11190, 11192, 11199};
constexpr WORD kStarFieldYChoices[] = {10055, 10056, 10050, 10057, 10051, 10052, 10067, 10070, 10071, 10072};

constexpr int kStarFieldQuoteSlots = 28;
constexpr int kStarFieldExtensionSlots = 6;
// One bit for each of the 28 quote slots. ReadStarFieldRecord applies it when counting values, so
// higher bits in a received mask add nothing to the expected record length.
constexpr DWORD kStarFieldQuoteBits = 0x0FFFFFFF;
constexpr DWORD kStarFieldExtensionBits = 0x3F;
// The latest price: the state of a star needs it whatever the columns are.
constexpr DWORD kStarFieldLatestBit = 0x8;
// The answer: field mask at 16, extension mask at 20, data length at 24, packed records from 28.
constexpr int kStarFieldAnswerData = 28;

// Where a request's parts go, and its three lengths.
constexpr int kStarFieldCountAt = 16;
constexpr int kStarFieldMaskAt = 20;
constexpr int kStarFieldExtensionAt = 24;
constexpr int kStarFieldSelectorAt = 28;
constexpr int kStarFieldEntriesAt = 30;
constexpr int kStarFieldBodyAt = 32;
constexpr int kStarFieldBaseLength = 44;
constexpr int kStarFieldBlockLength = 468;
constexpr int kStarFieldBlockNameAt = 36;
constexpr int kStarFieldBlockNameWidth = 32;

constexpr DWORD kStarFieldListKind = 0xF00;
constexpr DWORD kStarFieldCodeList = 0x300;
constexpr DWORD kStarFieldBlock = 0x200;
constexpr WORD kStarFieldWholeMarket = 0x40;
constexpr int kCursorFastStep = 80;

// The fallback covers a missing application and a missing or empty entry. Text that is no number
// becomes 0 through atoi, which the axis code treats as an unused slot.
int StarFieldProfileInt(const char* section, const char* key, int fallback) {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return fallback;
    const CString value = app->GetProfileString(section, key, "");
    return value.IsEmpty() ? fallback : std::atoi(value);
}

void StarFieldWriteProfileInt(const char* section, const char* key, int value) {
    if (IMarvaneApp* app = GetMarvaneApp()) {
        CString text;
        text.Format("%d", value);
        app->WriteProfileString(section, key, text);
    }
}

// The profile key is the menu command id in decimal. Menu item, command and stored column
// therefore share one number, and OnCommand can look up the column from the id alone.
CString StarFieldAxisKey(UINT command) {
    CString key;
    key.Format("%u", command);
    return key;
}

// One nonzero entry is enough for true, so a section in which the user filled a single slot gets
// none of the built-in choices.
bool StarFieldHasAxisChoices(const char* section, UINT firstCommand) {
    for (UINT i = 0; i < CCutStarField::kAxisChoices; ++i)
        if (StarFieldProfileInt(section, StarFieldAxisKey(firstCommand + i), 0) != 0)
            return true;
    return false;
}

// The built-in choices go in only where the section offers none: the columns the user set in the
// report settings' star-map mode stay his after the next star field.
template <size_t N>
void StarFieldOfferChoices(const char* section, UINT firstCommand, const WORD (&choices)[N]) {
    if (StarFieldHasAxisChoices(section, firstCommand))
        return;
    for (UINT i = 0; i < N; ++i)
        StarFieldWriteProfileInt(section, StarFieldAxisKey(firstCommand + i), choices[i]);
}

// Looks one level down only and returns the first sub-menu that contains the id, or null.
CMenu* StarFieldSubMenuHolding(CMenu* menu, UINT id) {
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i)))
            for (UINT k = 0; k < sub->GetMenuItemCount(); ++k)
                if (sub->GetMenuItemID(static_cast<int>(k)) == id)
                    return sub;
    return nullptr;
}

// The sub-menu's stand-in item gives way to the columns the profile offers, ten to a menu column.
void StarFieldFillAxisMenu(CMenu* menu, const char* section, UINT firstCommand) {
    CMenu* axis = StarFieldSubMenuHolding(menu, firstCommand);
    if (axis == nullptr)
        return;
    axis->DeleteMenu(firstCommand, MF_BYCOMMAND);
    constexpr UINT kChoicesPerColumn = 10;
    for (UINT i = 0; i < CCutStarField::kAxisChoices; ++i) {
        const int column = StarFieldProfileInt(section, StarFieldAxisKey(firstCommand + i), 0);
        CString caption;
        // Skips empty slots, and columns for which no caption can be had. The command stays tied
        // to the slot, not to the position in the menu: with slot 3 empty, the items around it are
        // firstCommand + 2 and firstCommand + 4.
        if (column == 0 || !StarAxisColumnCaption ||
            !StarAxisColumnCaption(static_cast<WORD>(column), &caption))
            continue;
        const UINT breakFlag = i == kChoicesPerColumn ? MF_MENUBREAK : 0;
        axis->AppendMenu(MF_STRING | breakFlag, firstCommand + i, caption);
    }
}

using platform::MenuTableItem;
const platform::MenuTableRegistrar kStarFieldMenu(
    kStarFieldMenuCommand,
    {MenuTableItem("星空图", {MenuTableItem("选择星空", {{kStarFieldPricePairCommand, "价盘星空图"},
                                                         {kStarFieldChangePairCommand, "涨盘星空图"}}),
                              MenuTableItem("选择X轴", {{kStarFieldXAxisCommands.first, "X可选"}}),
                              MenuTableItem("选择Y轴", {{kStarFieldYAxisCommands.first, "Y可选"}}),
                              {kStarFieldSettingsCommand, "参数设置..."},
                              MenuTableItem::Separator(),
                              {kEscapeCommand, "返回\tEsc"},
                              {kTrendBottomChartCommand, "分时走势"},
                              {kTechAnalysisCommand, "技术分析"},
                              {kCompanyInfoCommand, "个股资料\tF10"},
                              {kMemoCommand, "备忘录..."},
                              MenuTableItem::Separator(),
                              {kAddToBlockCommand, "加入到板块...\tCtrl+Z"},
                              MenuTableItem::Separator(),
                              {kFullScreenCommand, "全屏显示\tALT+ENTER"}})});

// Only shares of the exchanges take a star: an index (kind 0 or 14 of a bourse) takes none.
bool TakesStar(WORD market) {
    if ((market & 0xF000) != 0x1000)
        return false;
    const WORD kind = market & 0x000F;
    // The kind counts only when the bourse bits are set: 0x1000 and 0x1101 take a star, 0x1100 and
    // 0x110E do not.
    return (market & 0x0F00) == 0 || (kind != 0 && kind != 14);
}

// One packed record of the answer into the quote and extension slots; the position after it, or
// null when it does not fit before the end.
const BYTE* ReadStarFieldRecord(const BYTE* at, const BYTE* end, DWORD fieldMask, DWORD extensionMask,
                                LONG* quote, LONG* extension, CodeInfo* code) {
    // The record length follows from the masks. With fieldMask 0x9 and extensionMask 0x2 a record
    // is the code plus three values of 4 bytes, for quote slots 0 and 3 and extension slot 1.
    const size_t values = std::bitset<32>(fieldMask & kStarFieldQuoteBits).count() +
                          std::bitset<32>(extensionMask & kStarFieldExtensionBits).count();
    // The length is checked once for the whole record, so the copies below need no checks of their
    // own. The caller must pass at no further than end, because the difference is cast to an
    // unsigned type.
    if (static_cast<size_t>(end - at) < sizeof(CodeInfo) + 4 * values)
        return nullptr;
    std::memcpy(code, at, sizeof(CodeInfo));
    at += sizeof(CodeInfo);
    // Values are packed in ascending slot order with nothing stored for a clear bit. Slots not
    // sent keep what the caller put there, so callers zero the arrays first.
    for (int slot = 0; slot < kStarFieldQuoteSlots; ++slot) {
        if (fieldMask & (1u << slot)) {
            std::memcpy(&quote[slot], at, 4);
            at += 4;
        }
    }
    for (int slot = 0; slot < kStarFieldExtensionSlots; ++slot) {
        if (extensionMask & (1u << slot)) {
            std::memcpy(&extension[slot], at, 4);
            at += 4;
        }
    }
    return at;
}

// The quote slots as the settings service reads a quote: open, high, low, latest, volume, amount,
// five bid and five ask levels, the lot; the extension's current volume and the active volumes.
RealtimeQuoteRecord StarFieldQuote(const LONG* quote, const LONG* extension, const StockUserInfo& stock) {
    RealtimeQuoteRecord record{};
    record.code = stock.code;
    record.prevClose = stock.prevClose;
    record.open = quote[0];
    record.high = quote[1];
    record.low = quote[2];
    record.last = quote[3];
    record.totalVolume = static_cast<DWORD>(quote[4]);
    // Copied as raw bytes, because the slot holds the amount's bit pattern; an assignment would
    // convert the number instead.
    std::memcpy(&record.amount, &quote[5], sizeof record.amount);
    for (int k = 0; k < 5; ++k) {
        // Each level takes two slots, price then volume. For k = 2 the bid is in slots 10 and 11
        // and the ask in 20 and 21.
        record.bids[k] = {quote[6 + 2 * k], static_cast<DWORD>(quote[7 + 2 * k])};
        record.asks[k] = {quote[16 + 2 * k], static_cast<DWORD>(quote[17 + 2 * k])};
    }
    record.volumeUnit = quote[26] & 0xFFFF;
    if (extension != nullptr) {
        record.currentVolume = static_cast<DWORD>(extension[1]);
        record.activeBuyVolume = static_cast<DWORD>(extension[2]);
        record.activeSellVolume = static_cast<DWORD>(extension[3]);
    }
    return record;
}

} // namespace

CCutStarField::CCutStarField() {
    InitStarField();
}

// InitStarField runs before CreateFigure, so the columns are known when the figure is made. The
// default constructor makes no figure, which is why the other methods test it for null.
CCutStarField::CCutStarField(const RECT& rect, CUOView* view, StockUserInfo* stock, DWORD)
    : CCutBase(rect, view) {
    SetStock(stock);
    InitStarField();
    CreateFigure();
}

// The raw pointers figure and current do not own the figure; it is handed over through
// m_arFigures. The drag group is owned by dragGroups, while the figure and the child list get
// plain pointers to it.
void CCutStarField::CreateFigure() {
    figure = new CDrawTStarField(RECT{}, RECT{70, 0, 1, 0}, 0, 4);
    if (CGraphics* graphics = figure->GetGraphics()) {
        graphics->RemoveStyle(0x40000);
        graphics->AddStyle(0x30190);
    }
    figure->SetView(m_view);
    figure->SetParent(this);
    m_arFigures.push_back(figure);
    AddChild(figure);
    current = figure;
    RECT area{};
    figure->GetRect(&area);
    auto group = std::make_unique<CDragObjManager>(area, m_view, this);
    group->AddObject(figure->GetObjectID(), FALSE);
    figure->group = group.get();
    AddChild(group.get());
    dragGroups.push_back(std::move(group));
}

// FreeData may already have run. It leaves null pointers and an empty group list behind, so this
// class's part can run again without releasing anything twice.
CCutStarField::~CCutStarField() {
    CCutStarField::FreeData();
}

void CCutStarField::FreeData() {
    // The groups go first, while the figure that draws with them still exists; the pane base then
    // frees the figure.
    if (figure != nullptr)
        figure->group = nullptr;
    dragGroups.clear();
    figure = nullptr;
    current = nullptr;
    stars.reset();
    CCutBase::FreeData();
}

void CCutStarField::Relayout() {
    if (figure != nullptr)
        figure->SetRowHeight(0);
}

void CCutStarField::InitStarField() {
    // The pane shows the values at the cursor in the two axis labels of the pane base.
    m_bCursorTips = 1;
    stars.reset();
    // The cursor starts outside the chart. The first arrow key brings it in, because OnKeyDown
    // clamps the result to the chart's inner rectangle.
    cursorX = cursorY = -1;
    xColumn =
        static_cast<WORD>(StarFieldProfileInt(kStarFieldXSection, kStarFieldCurrentKey, kDefaultXColumn));
    yColumn =
        static_cast<WORD>(StarFieldProfileInt(kStarFieldYSection, kStarFieldCurrentKey, kDefaultYColumn));
    StarFieldOfferChoices(kStarFieldXSection, kStarFieldXAxisCommands.first, kStarFieldXChoices);
    StarFieldOfferChoices(kStarFieldYSection, kStarFieldYAxisCommands.first, kStarFieldYChoices);
    SetHelpText("[星空图]");
    category = StockLinkParam{};
    stocks.clear();
}

// The count comes from stocks, not from the vector: BuildItems allocates for all expected stocks
// but may fill fewer. The returned pointer goes stale once stars is reset or rebuilt, and after a
// sort it may point to another stock's star.
StarFieldItem* CCutStarField::GetItems(int* count) {
    if (count != nullptr)
        *count = stars ? static_cast<int>(stocks.size()) : 0;
    return stars ? stars->data() : nullptr;
}

void CCutStarField::GetAxisColumns(WORD* x, WORD* y) const {
    if (x != nullptr)
        *x = xColumn;
    if (y != nullptr)
        *y = yColumn;
}

// Always empties the list first, so without a main frame it stays empty.
void CCutStarField::RefetchStocks(const StockLinkParam& record) {
    stocks.clear();
    if (CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view)) {
        int count = 0;
        frame->FillStockList(&record, &count, &stocks, nullptr);
    }
}

// A null record means the page's current one. The old stars are dropped here and none are built,
// so the pane has no stars until an answer, or MakeAsk itself, fills them. The result is 0 on
// every path.
int CCutStarField::SetCategory(const StockLinkParam* record) {
    if (m_view == nullptr)
        return 0;
    if (record == nullptr)
        record = m_view->GetPageRecord();
    if (record == nullptr)
        return 0;
    const StockLinkParam shown = *record;
    stars.reset();
    stocks.clear();
    if (GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    RefetchStocks(shown);
    // Selects the stock the record itself names, if the list holds it. There are no stars at this
    // point, so only the pane's stock and what follows it change; BuildItems sets the mark later.
    for (StockUserInfo* stock : stocks) {
        if (stock != nullptr && IsSameCode(&stock->code, &shown.code)) {
            SelectStock(stock, nullptr);
            break;
        }
    }
    Relayout();
    // BuildAsk and OnAnswer read this member, so it must be set before data is requested for the
    // new category.
    category = shown;
    const DWORD kind = static_cast<DWORD>(shown.flags) & kStarFieldListKind;
    if (kind == kStarFieldBlock || kind == kStarFieldCodeList) {
        categoryName = shown.GetName();
    } else {
        categoryName = GetPublicData()->GetBlockTitle(&shown.code);
        // The whole-market bit puts the word for "all" in front of the block title. Blocks and
        // code lists take their name from the record and never get the prefix.
        if (shown.code.market & kStarFieldWholeMarket)
            categoryName = CString("所有") + categoryName;
    }
    if (figure != nullptr)
        figure->SetName(categoryName);
    Invalidate(nullptr);
    return 0;
}

// Only the first record is looked at, and it must be a stock choice. A stock without a star is
// still accepted with TRUE, but the selection stays as it was.
BOOL CCutStarField::ApplyWizardData(int, std::vector<ZovWizardData>* data) {
    if (data == nullptr || data->empty())
        return FALSE;
    const ZovWizardData& record = data->front();
    if (record.GetKind() != ZovWizardData::kChooseStock || record.GetExpression() == nullptr)
        return FALSE;
    auto* stock = static_cast<StockUserInfo*>(record.GetExpression());
    int count = 0;
    StarFieldItem* items = GetItems(&count);
    for (int i = 0; i < count; ++i)
        if (items[i].stock != nullptr && IsSameCode(&items[i].stock->code, &stock->code)) {
            SelectStock(stock, &items[i]);
            break;
        }
    return TRUE;
}

// Makes the stock the pane's own, marks its star and lets the side table and the linked right-hand
// panel follow. A caller that already knows the star passes it and saves the search. Without a
// view nothing is changed.
void CCutStarField::SelectStock(StockUserInfo* stock, StarFieldItem* star) {
    if (stock == nullptr)
        return;
    int count = 0;
    StarFieldItem* items = GetItems(&count);
    if (star == nullptr) {
        for (int i = 0; i < count && star == nullptr; ++i) {
            if (items[i].stock != nullptr && IsSameCode(&items[i].stock->code, &stock->code))
                star = &items[i];
        }
    }
    if (m_view == nullptr)
        return;
    if (star != nullptr) {
        // All marks are cleared before one is set, which keeps at most one star selected.
        for (int i = 0; i < count; ++i)
            items[i].flags &= ~StarFieldItem::kSelected;
        star->flags |= StarFieldItem::kSelected;
    }
    SetStock(stock);
    if (figure != nullptr)
        figure->SetValueLimits(1, GetPriceDecimals(&stock->code), FALSE);
    m_view->UpdateSideTable(0);
    if (GetCurrentMainFrame(m_view) == nullptr)
        return;
    // The right-hand panel of the linked view follows the picked instrument.
    const BYTE serial = NextAskSerial(1);
    CUOView* linked = m_view->GetLinkedTarget();
    CUODrawObj* panel = linked != nullptr ? linked->GetRightPanelPane() : nullptr;
    if (panel != nullptr) {
        StockUserInfo* asked = nullptr;
        int length = 0;
        // MakeAsk hands over an array made with new[], so it goes straight into an owning pointer.
        // The bytes are copied into the batch before it is released.
        std::unique_ptr<BYTE[]> packet(
            panel->MakeAsk(&asked, serial, &length, kBottomFormCommand, nullptr, nullptr, nullptr));
        std::vector<AskPacket> packets;
        if (packet != nullptr && length > 0)
            packets.emplace_back(packet.get(), packet.get() + length);
        SendAskBatch(serial, packets, {stock}, 1);
    }
    Invalidate(m_view);
}

// Computes one star from a quote or, when quote is null, from the stock alone. The flags are left
// untouched, so a selected star stays selected through a refresh. A null stock leaves the star as
// it was, and readers therefore check items for a null stock.
void CCutStarField::FillItem(StarFieldItem* star, const LONG* quote, const LONG* extension,
                             StockUserInfo* stock) {
    if (star == nullptr || stock == nullptr)
        return;
    star->state = 0;
    RealtimeQuoteRecord record{};
    if (quote != nullptr) {
        record = StarFieldQuote(quote, extension, *stock);
        // 0 is up, 1 is down, 2 is unchanged. Against a previous close of 1000, a latest price of
        // 1010 gives 0, 990 gives 1 and 1000 gives 2.
        star->state = record.last > stock->prevClose ? 0 : record.last < stock->prevClose ? 1 : 2;
    }
    const RealtimeQuoteRecord* shown = quote != nullptr ? &record : nullptr;
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetPriceDecimals(&stock->code);
    star->x = GetPublicData()->GetStarFieldValue(shown, stock, unit, decimals, xColumn);
    star->y = GetPublicData()->GetStarFieldValue(shown, stock, unit, decimals, yColumn);
    star->stock = stock;
}

// Replaces all stars, from packed records when data is given and otherwise from the stocks at
// hand. In the first case stocks is rebuilt too, so that it matches the records really taken.
void CCutStarField::BuildItems(const BYTE* data, int length, DWORD fieldMask, DWORD extensionMask) {
    const size_t wanted = stocks.size();
    // The old size of stocks limits how many records are read, so the list must be complete before
    // the call. It is emptied only after this number has been saved.
    if (wanted < 1)
        return;
    stars = std::make_unique<std::vector<StarFieldItem>>(wanted);
    if (data != nullptr) {
        stocks.clear();
        const BYTE* at = data;
        const BYTE* end = data + std::max(length, 0);
        for (size_t read = 0; read < wanted && at < end; ++read) {
            LONG quote[kStarFieldQuoteSlots] = {};
            LONG extension[kStarFieldExtensionSlots] = {};
            CodeInfo code{};
            at = ReadStarFieldRecord(at, end, fieldMask, extensionMask, quote, extension, &code);
            // A record cut short ends the reading; the stars filled so far are kept.
            if (at == nullptr)
                break;
            // A skipped record uses up one read but no star slot. If the third of five is an
            // index, the other four fill slots 0 to 3 and the fifth slot stays unused.
            if (!TakesStar(code.market))
                continue;
            StockUserInfo* stock = GetStockByCodeInfo(&code, TRUE);
            FillItem(&(*stars)[stocks.size()], quote, extension, stock);
            stocks.push_back(stock);
        }
    } else {
        for (size_t i = 0; i < wanted; ++i)
            FillItem(&(*stars)[i], nullptr, nullptr, stocks[i]);
    }
    if (!stocks.empty()) {
        // Keeps the pane's current stock selected if it is still in the list, and otherwise takes
        // the first one.
        StockUserInfo* own = GetStock();
        StockUserInfo* chosen = stocks.front();
        for (StockUserInfo* stock : stocks) {
            if (own != nullptr && stock != nullptr && IsSameCode(&stock->code, &own->code)) {
                chosen = stock;
                break;
            }
        }
        SelectStock(chosen, nullptr);
        // Orders the filled stars by x and keeps the order of equal values. The selection mark is
        // part of the item and moves with it. From here on stars[i] and stocks[i] need not belong
        // to the same stock.
        std::stable_sort(stars->begin(), stars->begin() + static_cast<std::ptrdiff_t>(stocks.size()),
                         [](const StarFieldItem& a, const StarFieldItem& b) { return a.x < b.x; });
    }
    Relayout();
    Invalidate(nullptr);
}

// Packs the request for the category's kind: a list of codes, a named block or a market. The front
// part is common to all three: type at 0, serial at 2, requester at 4, stock code at 8, masks at
// 20 and 24. An empty result means a code list without stocks.
std::vector<BYTE> CCutStarField::BuildAsk(const StockUserInfo* stock, BYTE serial, DWORD fieldMask,
                                          DWORD extensionMask) const {
    const DWORD kind = static_cast<DWORD>(category.flags) & kStarFieldListKind;
    size_t length = kStarFieldBaseLength;
    if (kind == kStarFieldCodeList) {
        if (stocks.empty())
            return {};
        // Three stocks give 44 + 24 = 68 bytes, with the entries at 32 to 55.
        length += 8 * stocks.size();
    } else if (kind == kStarFieldBlock) {
        length = kStarFieldBlockLength;
    }
    // The vector starts zeroed, so everything not written below goes out as zero, including the
    // entry of a null stock and the unused end of a short block name.
    std::vector<BYTE> ask(length);
    WriteField<WORD>(ask.data(), 0, kAskType);
    ask[2] = serial;
    WriteField<DWORD>(ask.data(), 4, AskRequesterId(this));
    if (stock != nullptr)
        std::memcpy(ask.data() + 8, &stock->code, sizeof(CodeInfo));
    WriteField<DWORD>(ask.data(), kStarFieldMaskAt, fieldMask);
    WriteField<DWORD>(ask.data(), kStarFieldExtensionAt, extensionMask);
    if (kind == kStarFieldCodeList) {
        WriteField<WORD>(ask.data(), kStarFieldCountAt, 1);
        WriteField<WORD>(ask.data(), kStarFieldSelectorAt, 0x800);
        WriteField<WORD>(ask.data(), kStarFieldEntriesAt, static_cast<WORD>(stocks.size()));
        for (size_t i = 0; i < stocks.size(); ++i) {
            if (stocks[i] != nullptr)
                std::memcpy(ask.data() + kStarFieldBodyAt + 8 * i, &stocks[i]->code, sizeof(CodeInfo));
        }
    } else if (kind == kStarFieldBlock) {
        WriteField<WORD>(ask.data(), kStarFieldCountAt, 56);
        WriteField<WORD>(ask.data(), kStarFieldSelectorAt, 0x400);
        WriteField<WORD>(ask.data(), kStarFieldEntriesAt, 44);
        const CString name = category.GetName();
        // Copies at most 32 bytes of the name, so a longer one is cut by bytes.
        std::memcpy(ask.data() + kStarFieldBlockNameAt, name.GetString(),
                    std::min<size_t>(kStarFieldBlockNameWidth, static_cast<size_t>(name.GetLength())));
    } else {
        const WORD market = category.code.market;
        WriteField<WORD>(ask.data(), kStarFieldCountAt, 3);
        // For a whole market the low byte is kept without its 0x40 bit and the high byte becomes
        // 0x13: 0x1141 turns into 0x1301. Other markets are sent unchanged.
        WriteField<WORD>(
            ask.data(), kStarFieldSelectorAt,
            (market & kStarFieldWholeMarket) ? static_cast<WORD>((market & 0xFF & ~0x40) | 0x1300) : market);
        std::memcpy(ask.data() + kStarFieldBodyAt, &category.code, sizeof(CodeInfo));
    }
    return ask;
}

// Returns an array the caller must release with delete[], or null with length 0 when there is
// nothing to send. The stock comes from stockOut, or from the pane if that is empty, and is
// written back for the caller.
BYTE* CCutStarField::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int,
                             std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    StockUserInfo* stock = stockOut != nullptr && *stockOut != nullptr ? *stockOut : GetStock();
    if (stockOut != nullptr)
        *stockOut = stock;
    int fieldMask = 0;
    int extensionMask = 0;
    // False means there are no fields to ask for. The stars are then built at once from the
    // stocks, so this call can change the pane's contents although it returns null.
    if (!GetPublicData()->GetStarFieldMasks(&fieldMask, &extensionMask, {xColumn, yColumn, 0})) {
        BuildItems(nullptr, 0, 0, 0);
        return nullptr;
    }
    // The latest price is always requested because FillItem compares it with the previous close.
    // If it were left out, its slot would be 0 and a stock with a positive previous close would
    // count as falling.
    const std::vector<BYTE> ask = BuildAsk(stock, serial, static_cast<DWORD>(fieldMask) | kStarFieldLatestBit,
                                           static_cast<DWORD>(extensionMask));
    if (ask.empty())
        return nullptr;
    auto* bytes = new BYTE[ask.size()];
    std::memcpy(bytes, ask.data(), ask.size());
    if (outLength != nullptr)
        *outLength = static_cast<int>(ask.size());
    return bytes;
}

// Call it after SetCategory, since the request is built from category and stocks. The batch is
// passed on even without a packet, which happens when MakeAsk has built the stars itself.
void CCutStarField::RequestData() {
    if (m_view == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    StockUserInfo* stock = nullptr;
    int length = 0;
    const std::unique_ptr<BYTE[]> packet(MakeAsk(&stock, serial, &length, 0, nullptr, nullptr, nullptr));
    std::vector<AskPacket> packets;
    if (packet != nullptr && length > 0)
        packets.emplace_back(packet.get(), packet.get() + length);
    std::vector<StockUserInfo*> asked;
    if (stock != nullptr)
        asked.push_back(stock);
    SendAskBatch(serial, packets, asked, 2);
}

// Updates only the stars whose stock occurs in the packet and reports whether there was one, so
// the caller redraws only when needed. The order of the stars is not touched.
BOOL CCutStarField::RefillFromQuotes(const BYTE* packet, int length) {
    BOOL changed = FALSE;
    int count = 0;
    StarFieldItem* items = GetItems(&count);
    for (int i = 0; i < count; ++i) {
        StockUserInfo* stock = items[i].stock;
        const BYTE* item = nullptr;
        if (stock == nullptr || FindQuoteItem(packet, length, stock->code, &item) < 0 || item == nullptr)
            continue;
        // The walk has checked that the item's quote lies in the packet; a shorter quote leaves the
        // rest of the slots empty.
        LONG quote[kStarFieldQuoteSlots] = {};
        LONG extension[kStarFieldExtensionSlots] = {};
        // The record size depends on the stock, so the copy is limited to the 28 slots, 112 bytes,
        // and never goes below zero.
        const int size = std::min<int>(GetRealTimeRecordSize(&stock->code, 0), sizeof quote);
        std::memcpy(quote, item + kQuoteEntryHeadSize, static_cast<size_t>(std::max(size, 0)));
        // The extension is read from directly behind the code, the quote from behind the entry
        // head.
        std::memcpy(extension, item + sizeof(CodeInfo), sizeof extension);
        FillItem(&items[i], quote, extension, stock);
        changed = TRUE;
    }
    return changed;
}

int CCutStarField::ShowValueTip(UINT, int x, int y, CUOView* view, int) {
    // The tip points at the star under the mouse.
    valueText.first = x;
    valueText.second = y;
    if (valueText.title.IsEmpty())
        valueText.title = "星空图";
    CUOView* shownIn = view != nullptr ? view : m_view;
    return shownIn != nullptr ? shownIn->OnViewCommand(kPaneTipCommand, &valueText) : 0;
}

// Handles two kinds of answer: type 0 carries quotes for stars that already exist, while the
// pane's own type replaces the whole set. Quotes that arrive before any stars exist are ignored.
void CCutStarField::OnAnswer(const AnswerView& received, CUOView*) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (IsAnswerType(packet, length, 0)) {
        if (stars && RefillFromQuotes(packet, length))
            Invalidate(nullptr);
        return;
    }
    if (length < kStarFieldAnswerData || received.Type() != kAskType)
        return;
    // An earlier BuildItems may have shortened stocks to the records it took. The full list is
    // fetched again because its size limits how many records are read now.
    RefetchStocks(category);
    // The declared length is held to what really arrived: in a packet of 100 bytes a declared 500
    // becomes 72, and a negative value becomes 0.
    const LONG declared = received.Read<LONG>(24).value_or(0);
    const int data =
        static_cast<int>(std::clamp<LONG>(declared, 0, static_cast<LONG>(length - kStarFieldAnswerData)));
    BuildItems(packet + kStarFieldAnswerData, data, received.Read<DWORD>(16).value_or(0),
               received.Read<DWORD>(20).value_or(0));
}

void CCutStarField::SaveColumns() const {
    StarFieldWriteProfileInt(kStarFieldXSection, kStarFieldCurrentKey, xColumn);
    StarFieldWriteProfileInt(kStarFieldYSection, kStarFieldCurrentKey, yColumn);
}

// Commands outside the two axis ranges and the two presets return FALSE. An empty axis slot keeps
// the old column, yet the data is still requested again.
BOOL CCutStarField::OnCommand(UINT id, int) {
    const CString key = StarFieldAxisKey(id);
    if (kStarFieldXAxisCommands.Contains(id)) {
        const int column = StarFieldProfileInt(kStarFieldXSection, key, 0);
        if (column != 0) {
            xColumn = static_cast<WORD>(column);
            StarFieldWriteProfileInt(kStarFieldXSection, kStarFieldCurrentKey, column);
        }
    } else if (kStarFieldYAxisCommands.Contains(id)) {
        const int column = StarFieldProfileInt(kStarFieldYSection, key, 0);
        if (column != 0) {
            yColumn = static_cast<WORD>(column);
            StarFieldWriteProfileInt(kStarFieldYSection, kStarFieldCurrentKey, column);
        }
    } else if (id == kStarFieldPricePairCommand || id == kStarFieldChangePairCommand) {
        xColumn = kDefaultXColumn;
        // Both presets share the default X column and differ only in Y.
        yColumn = id == kStarFieldPricePairCommand ? kDefaultYColumn : kStarFieldChangeColumn;
        SaveColumns();
    } else {
        return FALSE;
    }
    // The null record reloads the page's category and drops the old stars, whose positions belong
    // to the previous columns. The request has to follow, because it uses the list loaded here.
    SetCategory(nullptr);
    RequestData();
    return TRUE;
}

// The figure gets the pane's whole rectangle; without a figure only the rectangle is stored.
BOOL CCutStarField::SetRect(const RECT& rect, CUOView* view) {
    m_rect = rect;
    m_oldRect = rect;
    return figure != nullptr ? figure->SetRect(rect, view) : FALSE;
}

// Offers the menu only inside the chart rectangle, so a hit on the margins around it gives -1.
int CCutStarField::HitTestCommand(POINT, int x, int y) {
    if (figure == nullptr || figure->GetGraphics() == nullptr)
        return -1;
    return figure->GetGraphics()->GetChartRect().PtInRect(CPoint(x, y))
               ? static_cast<int>(kStarFieldMenuCommand)
               : -1;
}

// Enter and the paging keys act at once in the first switch; the second moves the cursor. Other
// keys return FALSE before the cursor is written.
BOOL CCutStarField::OnKeyDown(UINT key, UINT, UINT, CUOView*) {
    if (m_view == nullptr)
        return FALSE;
    switch (key) {
    case VK_RETURN:
        // Enter acts as a double click at the cursor's position.
        return figure != nullptr ? figure->OnLButtonDblClk(0, cursorX, cursorY, m_view) : FALSE;
    case VK_PRIOR:
    case VK_NEXT:
        // The paging keys count as handled even when there is no next stock.
        if (StockUserInfo* next = m_view->NextStock(GetStock(), key == VK_NEXT))
            SelectStock(next, nullptr);
        return TRUE;
    default:
        break;
    }
    CRect inner;
    if (figure != nullptr && figure->GetGraphics() != nullptr) {
        inner = figure->GetGraphics()->GetChartRect();
        inner.DeflateRect(CDrawTStarField::kStarInset, CDrawTStarField::kStarInset);
    }
    const int step = (GetKeyState(VK_SHIFT) & 0x8000) ? kCursorFastStep : 1;
    int x = cursorX;
    int y = cursorY;
    switch (key) {
    case VK_HOME:
        if (figure != nullptr)
            x = inner.left;
        break;
    case VK_END:
        if (figure != nullptr)
            x = inner.right;
        break;
    case VK_LEFT:
        x -= step;
        break;
    case VK_RIGHT:
        x += step;
        break;
    case VK_UP:
        y -= step;
        break;
    case VK_DOWN:
        y += step;
        break;
    default:
        return FALSE;
    }
    if (figure != nullptr) {
        // Holds the cursor inside the inset chart: with a left edge of 75, Shift and Left from 100
        // give 20, which becomes 75. In a very small chart the inset can push right below left;
        // the max then raises the upper bound to left, because std::clamp requires ordered bounds.
        x = std::clamp(x, static_cast<int>(inner.left),
                       std::max(static_cast<int>(inner.left), static_cast<int>(inner.right)));
        y = std::clamp(y, static_cast<int>(inner.top),
                       std::max(static_cast<int>(inner.top), static_cast<int>(inner.bottom)));
    }
    cursorX = x;
    cursorY = y;
    return TRUE;
}

// Returns 1 after writing the text and -1 when there are no stars or the file cannot be opened.
// Pictures are left to the base class. The message box for an empty pane appears only if a window
// was given.
int CCutStarField::Export(const char* fileName, int type, HWND window) {
    constexpr int kPictureExport = 2;
    if (type == kPictureExport)
        return CCutBase::Export(fileName, type, window);
    int count = 0;
    const StarFieldItem* items = GetItems(&count);
    if (items == nullptr || count == 0 || figure == nullptr) {
        if (window != nullptr) {
            CString text;
            text.Format("没有任何%s数据", "星空图");
            ::MessageBox(window, text, "星空图", MB_OK | MB_ICONSTOP);
        }
        return -1;
    }
    CFile file;
    if (fileName == nullptr || !file.Open(fileName, CFile::modeCreate | CFile::modeWrite))
        return -1;
    CString xCaption;
    CString yCaption;
    // The column number doubles as the id of the string resource that holds its caption.
    xCaption.LoadString(xColumn);
    yCaption.LoadString(yColumn);
    CString text;
    text.Format(
        "标    题:星空图数据文本导出文件\r\n导出时间:%s\r\n分类名称:%s; 总:%d个\r\n横轴(X) :%s\r\n纵轴(Y) "
        ":%s\r\n\r\n代码   \t名称   \t\t横轴数值\t纵轴数值\r\n",
        CTime::GetCurrentTime().Format("%Y-%m-%d %A %H:%M").GetString(), figure->GetFigureName().GetString(),
        static_cast<int>(stocks.size()), xCaption.GetString(), yCaption.GetString());
    // Lines follow the order of the stars, by x as BuildItems sorted them. Items without a stock
    // get no line, although the total in the heading counts them.
    for (int i = 0; i < count; ++i) {
        if (items[i].stock == nullptr)
            continue;
        CString code;
        GetPublicData()->GetCodeText(code, &items[i].stock->code);
        CString line;
        line.Format("%s\t%s\t%.2f\t%.2f\r\n", code.GetString(), items[i].stock->GetName().GetString(),
                    items[i].x, items[i].y);
        text += line;
    }
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    return 1;
}

// Changes the given menu in place and always returns null. The axis items must be filled in first,
// because the marks below are set by their command ids.
CString* CCutStarField::GetExtraMenuText(void* menu) {
    auto* shown = static_cast<CMenu*>(menu);
    if (shown == nullptr)
        return nullptr;
    StarFieldFillAxisMenu(shown, kStarFieldXSection, kStarFieldXAxisCommands.first);
    StarFieldFillAxisMenu(shown, kStarFieldYSection, kStarFieldYAxisCommands.first);
    // Marks the first slot whose stored column is the current one, so a column offered twice is
    // marked only once.
    for (UINT i = 0; i < kAxisChoices; ++i) {
        if (StarFieldProfileInt(kStarFieldXSection, StarFieldAxisKey(kStarFieldXAxisCommands.first + i), 0) ==
            xColumn) {
            shown->CheckMenuRadioItem(kStarFieldXAxisCommands.first,
                                      kStarFieldXAxisCommands.first + kAxisChoices,
                                      kStarFieldXAxisCommands.first + i, MF_BYCOMMAND);
            break;
        }
    }
    for (UINT i = 0; i < kAxisChoices; ++i) {
        if (StarFieldProfileInt(kStarFieldYSection, StarFieldAxisKey(kStarFieldYAxisCommands.first + i), 0) ==
            yColumn) {
            shown->CheckMenuItem(kStarFieldYAxisCommands.first + i, MF_BYCOMMAND | MF_CHECKED);
            break;
        }
    }
    // The preset marks depend on the columns alone, so a preset is also checked when the user
    // reached the same pair through the axis menus.
    if (xColumn == kDefaultXColumn && yColumn == kDefaultYColumn)
        shown->CheckMenuItem(kStarFieldPricePairCommand, MF_BYCOMMAND | MF_CHECKED);
    if (xColumn == kDefaultXColumn && yColumn == kStarFieldChangeColumn)
        shown->CheckMenuItem(kStarFieldChangePairCommand, MF_BYCOMMAND | MF_CHECKED);
    return nullptr;
}
