// Where the news bar's items come from: the news file, the stocks of one block with the quote
// records that reach them, and the real-time announcements, which the bar keeps in a file of its
// own between runs.
#include "lmr/ui/scoll_news_ctrl.h"
#include "lmr/ui/scoll_news_shared.h"
#include "lmr/ui/uo_status_wnd.h"

#include "lmr/frame/received_answer_files.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_favourites.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <cstring>
#include <fstream>

namespace {

constexpr int kNewsImage = 2;
constexpr int kStockImage = 0;
constexpr int kAnnouncementImage = 18;
// Limits both what is read back from the file and what is taken from a single answer.
constexpr int kMostAnnouncements = 20;
constexpr char kNewsFileName[] = "dynnews.ini";
constexpr WPARAM kChosenBlock = 2;
constexpr WORD kTickerAnswer = 0x0A02;
constexpr WORD kQuoteAnswer = 0x0A03;
constexpr WORD kQuoteListAnswer = 0x0201;

// Joined without a separator, so the settings path has to end in one.
CString NewsFilePath() {
    return GetUserPath(kUserPathSettings, 0) + kNewsFileName;
}

CString AnnouncementFilePath() {
    return GetFavoritesPath("实时解盘") + "\\" + "当前实时公告" + ".fav";
}

// A file that cannot be read gives the same empty result as one whose length is not a whole number
// of records.
std::vector<AnnouncementRecord> ReadAnnouncementFile() {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(AnnouncementFilePath())), bytes))
        return {};
    return SplitAnnouncementFile(bytes);
}

// A view and not a copy: it is valid only as long as the record it was taken from.
std::string_view BytesOf(const AnnouncementRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

} // namespace

// Each item has its own allocation, so the returned pointer stays good while the list grows and
// ends with FreeItems.
CScollNewsCtrl::general_attribs* CScollNewsCtrl::AddItem() {
    m_items.push_back(std::make_unique<general_attribs>());
    return m_items.back().get();
}

void CScollNewsCtrl::FreeItems() {
    m_items.clear();
}

CScollNewsCtrl::general_attribs* CScollNewsCtrl::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// Searches from the back, so if a stock is listed twice the item added last is the one found.
CScollNewsCtrl::general_attribs* CScollNewsCtrl::FindItemByCode(const CodeInfo& code) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->MatchesCode(code))
            return it->get();
    return nullptr;
}

// Creates the text as " -" on first use and returns a reference, so the same call reads a column,
// gives it its placeholder and lets a quote write to it.
CString& CScollNewsCtrl::general_attribs::GetFieldText(UINT id) {
    return fields.try_emplace(id, " -").first->second;
}

// Compares every byte of the code, market included. News and announcement items have no stock and
// never match, which is why a caller may use the stock of a found item without a check.
bool CScollNewsCtrl::general_attribs::MatchesCode(const CodeInfo& code) const {
    return stock != nullptr && std::memcmp(&stock->code, &code, sizeof code) == 0;
}

// Builds the list anew from the settings, in a fixed order: news, block stocks, announcements.
// Pointers to earlier items are invalid afterwards, and callers in this file follow up with
// RecalcLayout.
int CScollNewsCtrl::RebuildItems() {
    FreeItems();
    const WORD flags = Settings().flags;
    if (flags & kNewsBarNews)
        LoadNewsItems();
    if (flags & kNewsBarStocks)
        LoadBlockStockItems();
    else
        m_block.instruments.clear();
    // Clearing the stocks also takes them out of what CollectBlockStocks reports for this bar.
    if (flags & kNewsBarAnnouncements) {
        // The file is read only while no records are in memory; after an answer the records just
        // received are used as they are.
        if (m_announcements.empty())
            LoadAnnouncementRecords(kMostAnnouncements);
        for (const auto& record : m_announcements) {
            general_attribs* item = AddItem();
            item->image = kAnnouncementImage;
            item->kind = kAnnouncementKind;
            item->text = AnnouncementTitle(*record);
            item->link = AnnouncementLink(*record);
            // Borrowed from m_announcements, so the records must not be freed while an item that
            // points to them is still read.
            item->announcement = record.get();
        }
    }
    return 1;
}

// Makes one item per section, by the position of the values and not by their key names: the first
// two are joined with a space, and a third, if present, is the link. A section with a=新 and b=闻
// shows "新 闻".
void CScollNewsCtrl::LoadNewsItems() {
    const CString file = NewsFilePath();
    CStringArray sections;
    // Without a section name the call lists the sections themselves.
    ReadIniKeyNames(nullptr, sections, file);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        CStringArray values;
        ReadIniKeyValues(sections[i], values, file);
        // The text needs two values, so a section with fewer gives no item.
        if (values.GetSize() < 2)
            continue;
        general_attribs* item = AddItem();
        item->image = kNewsImage;
        item->text = values[0] + " " + values[1];
        if (values.GetSize() > 2)
            item->link = values[2];
    }
}

// Asks the target window twice, first for the number of stocks and then to fill m_block. The
// stocks it gets back are borrowed pointers.
void CScollNewsCtrl::LoadBlockStockItems() {
    CWnd* target = TargetWindow();
    if (target == nullptr)
        return;
    const char* name = Settings().blockName;
    // The setting may fill its array to the last character without a terminator, so the length is
    // bounded before the text is made.
    m_block.blockName = CString(name, static_cast<int>(strnlen(name, sizeof Settings().blockName)));
    // Emptied before the first question, so a block without stocks leaves none of the previous
    // block behind.
    m_block.instruments.clear();
    m_block.codes.clear();
    // The page frame fills an array sized by the count it gave first.
    const LRESULT count =
        target->SendMessage(messages::CompileDataMessage(), compile_code::BlockSize,
                            reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_block.blockName)));
    if (count <= 0)
        return;
    // Slots start out null, so one the target does not fill is skipped below instead of being
    // followed.
    m_block.instruments.assign(static_cast<size_t>(count), nullptr);
    if (target->SendMessage(messages::CompileDataMessage(), compile_code::ReadBlockInto,
                            reinterpret_cast<LPARAM>(&m_block)) == 0) {
        // A refused read would leave an array of nulls with the block's size; it is emptied so
        // that the size does not suggest stocks.
        m_block.instruments.clear();
        return;
    }
    bool anyStock = false;
    for (StockUserInfo* stock : m_block.instruments) {
        if (stock == nullptr)
            continue;
        general_attribs* item = AddItem();
        item->image = kStockImage;
        item->text = stock->GetName();
        // Only the pointer is kept. Quotes later read the previous close and average volume
        // through it, so the stock must outlive the item.
        item->stock = stock;
        // Gives each column its " -" now, so there is something to show before the first quote
        // comes.
        for (UINT id : Columns())
            item->GetFieldText(id);
        anyStock = true;
    }
    // The block's quotes ride along with the status bar's from now on.
    if (anyStock)
        SendFloatWatchRequests();
}

// Adds to what the vector already holds and returns the new total, not the number added: one stock
// there before and two from the bars give 3.
int CScollNewsCtrl::CollectBlockStocks(std::vector<StockUserInfo*>* stocks) {
    if (stocks == nullptr)
        return 0;
    // Goes over the bars of the whole process, and a stock shown by two of them is added twice.
    for (const CScollNewsCtrl* bar : Bars())
        for (StockUserInfo* stock : bar->m_block.instruments)
            if (stock != nullptr)
                stocks->push_back(stock);
    return static_cast<int>(stocks->size());
}

// Replaces the records in memory with the last ones of the file. Answers are appended to the file,
// so its end holds the latest of them.
int CScollNewsCtrl::LoadAnnouncementRecords(int most) {
    FlushAnnouncementRecords(FALSE);
    const std::vector<AnnouncementRecord> stored = ReadAnnouncementFile();
    // With 25 stored and 20 wanted the reading starts at record 5. Untitled records in that range
    // are dropped afterwards and not made up for by older ones.
    const size_t first =
        stored.size() > static_cast<size_t>(most) ? stored.size() - static_cast<size_t>(most) : 0;
    for (size_t i = first; i < stored.size(); ++i)
        if (HasAnnouncementTitle(stored[i]))
            m_announcements.push_back(std::make_unique<AnnouncementRecord>(stored[i]));
    return GetAnnouncementCount();
}

// Empties the memory in either case and writes the file first only when asked to. Items still
// point to the freed records afterwards, so the list has to be rebuilt before an announcement item
// is used again.
void CScollNewsCtrl::FlushAnnouncementRecords(BOOL rewrite) {
    if (rewrite) {
        // The new file is written beside the old and renamed over it, so a failed write keeps
        // the records the file held.
        std::string bytes;
        for (const auto& record : m_announcements)
            bytes += BytesOf(*record);
        WriteReceivedFile(AnnouncementFilePath(), bytes);
    }
    m_announcements.clear();
}

// Sorts an incoming packet by the type in its first word and returns 0 whatever it was.
LRESULT CScollNewsCtrl::OnCommData(WPARAM, LPARAM lParam) {
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    int length = 0;
    const BYTE* packet = WholePacketOf(record, &length);
    // The length is raised to 0 first, because a negative one would become a huge size in the
    // cast.
    const auto type = ReadFieldWithin<WORD>(packet, static_cast<size_t>(std::max(length, 0)), 0);
    if (packet == nullptr || !type)
        return 0;
    const auto size = static_cast<size_t>(length);
    switch (*type) {
    case kTickerAnswer:
        // Only the title strip depends on this answer, so nothing below it is invalidated, and
        // nothing at all unless a floating multi-line bar has a painter.
        if (IsFloating() && IsMultiLine() && Shared().painter)
            InvalidateRect(CRect(m_view.left, 0, m_view.right, kTitleStripHeight), FALSE);
        break;
    case kQuoteAnswer:
    case kQuoteListAnswer:
        ForEachNewsQuoteRecord(packet, size,
                               [this](const NewsQuoteBuffer& quote) { UpdateStockItem(quote); });
        // The records have updated their items by now; with no timer set, the window is asked here
        // to show them.
        if (m_timer == 0)
            Invalidate(FALSE);
        break;
    case kNamedFileAnswer:
        // The name is compared without regard to case and without its folder, so a notice for
        // C:\lmr\Setting\DYNNEWS.INI counts.
        if ((Settings().flags & kNewsBarNews) &&
            ReceivedFileName(packet, length, kNamedFileNameOffset, kNamedFileNameWidth)
                    .CompareNoCase(kNewsFileName) == 0) {
            RebuildItems();
            RecalcLayout(nullptr);
        }
        break;
    default:
        // Not a case label of its own, since the type alone is not enough: the word at 4 has to
        // agree as well.
        if (IsAnnouncementAnswer(packet, size) && (Settings().flags & kNewsBarAnnouncements))
            OnAnnouncementAnswer(record);
        break;
    }
    return 0;
}

// The file gathers the records of each answer, while memory and display hold only those of the
// latest one.
void CScollNewsCtrl::OnAnnouncementAnswer(const CommNotifyRecord* record) {
    std::vector<AnnouncementRecord> received = AnnouncementsOfAnswer(record, kMostAnnouncements);
    // An answer without usable records leaves the file, the memory and the display as they were.
    if (received.empty())
        return;
    const std::string path = platform::NativePath(static_cast<LPCSTR>(AnnouncementFilePath()));
    {
        // Appends whole records, which keeps the length a multiple of the record size as
        // SplitAnnouncementFile requires. The block closes the file before the display is rebuilt.
        std::ofstream file(path, std::ios::binary | std::ios::app);
        for (const AnnouncementRecord& each : received)
            file.write(reinterpret_cast<const char*>(each.data()), static_cast<std::streamsize>(each.size()));
    }
    FlushAnnouncementRecords(FALSE);
    for (const AnnouncementRecord& each : received)
        m_announcements.push_back(std::make_unique<AnnouncementRecord>(each));
    // Memory is not empty at this point, so the rebuild shows these records and does not go back
    // to the file.
    RebuildItems();
    RecalcLayout(nullptr);
}

void CScollNewsCtrl::UpdateStockItem(const NewsQuoteBuffer& quote) {
    CodeInfo code;
    // The record begins with its stock code, so the front of the buffer is what identifies the
    // item.
    std::memcpy(&code, quote.data(), sizeof code);
    general_attribs* item = FindItemByCode(code);
    if (item == nullptr)
        return;
    // Divisor and decimals stay 0 when there is no target window to ask.
    NewsQuoteContext context;
    context.prevClose = item->stock->prevClose;
    context.averageVolume = item->stock->avgVolume5;
    context.trendPoints = GetTrendPointCount(code.market);
    context.elapsedMinutes = GetKindElapsedMinutes(code.market);
    if (CWnd* target = TargetWindow()) {
        const auto pointer = reinterpret_cast<LPARAM>(&item->stock->code);
        context.divisor = static_cast<int>(
            target->SendMessage(messages::CompileDataMessage(), compile_code::CodePriceUnit, pointer));
        // Only the low word of the reply is the number of decimals.
        context.decimals = static_cast<int>(
            target->SendMessage(messages::CompileDataMessage(), compile_code::CodeDecimals, pointer) &
            0xFFFF);
    }
    // Writes just the ids that came back; the others keep their text, so a volume ratio that
    // cannot be worked out does not erase an earlier one.
    for (auto& [id, text] : NewsQuoteFieldTexts(quote, context))
        item->GetFieldText(id) = text;
    DrawIntoStrip(*item);
}

LRESULT CScollNewsCtrl::OnCompileData(WPARAM wParam, LPARAM lParam) {
    // Other notices arrive under the same message with a different wParam and are ignored, as is a
    // missing name.
    if (wParam != kChosenBlock || lParam == 0)
        return 0;
    // The block manager names the chosen block; the field keeps its first 32 characters.
    const auto* name = reinterpret_cast<LPCSTR>(lParam);
    char* field = Settings().blockName;
    // Cleared in full first, so a shorter name does not end in the tail of the one before it. A
    // name that fills the field leaves no room for a terminator, which is why its readers bound
    // the length.
    std::memset(field, 0, sizeof Settings().blockName);
    std::memcpy(field, name, strnlen(name, sizeof Settings().blockName));
    RebuildItems();
    RecalcLayout(nullptr);
    return 0;
}
