/*
 * Builds the list of markets for the formula library's keyboard search and hands it over.
 * BuildKeyboardOrder reads the places from the file, walks the registered markets through the
 * filters, and lets PlaceEntry sort the entries into placed and unplaced before both are merged
 * into one list. LoadKeyboardOrder passes pointers into that list to the library. Building is not
 * a pure read: it adds keys for markets the file lacks.
 */
#include "lmr/frame/keyboard_order.h"

#include "lmr/frame/api_compile.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/stock_filter.h"
#include "common/config/user_path.h"
#include "common/formula/express_request.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/uo_stock_position.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kKeyboardOrderRequest = 0x500;
constexpr size_t kNameLength = 20;

// Keys are compared by value, so "1201" and "01201" name the same market.
WORD HexWord(const CString& text) {
    return static_cast<WORD>(std::strtoul(text, nullptr, 16));
}

CString KeyOf(WORD market) {
    CString key;
    key.Format("%X", static_cast<unsigned>(market));
    return key;
}

// The working state of one build. An entry ends up either in placed, keyed by its place in the
// file, or in unplaced, in the order it was met.
struct KeyboardOrder {
    CString file;
    CString section;
    // Each market word of the file and its place.
    std::map<WORD, int> places;
    // The menu filter's hidden kinds.
    std::set<WORD> menuHidden;
    std::map<int, std::unique_ptr<KeyboardOrderEntry>> placed;
    std::vector<std::unique_ptr<KeyboardOrderEntry>> unplaced;
};

bool MarketShown(WORD market) {
    return !IsMarketExcluded(market) && !IsStockFiltered(market, "");
}

// Places the entry: under its file place when it has one that is still free; else after the placed
// ones, with its key written into the file so that it keeps a place from now on.
void PlaceEntry(KeyboardOrder& order, std::unique_ptr<KeyboardOrderEntry> entry, bool writeKey) {
    const WORD market = entry->position.market;
    const auto place = order.places.find(market);
    if (place != order.places.end()) {
        // Two entries with the same market word share one place; the first holds it and a later
        // one is dropped.
        if (order.placed.count(place->second) == 0)
            order.placed[place->second] = std::move(entry);
        return;
    }
    if (writeKey)
        WriteIniString(order.section, KeyOf(market), entry->name, order.file);
    order.unplaced.push_back(std::move(entry));
}

std::unique_ptr<KeyboardOrderEntry> MakeEntry(const CUOBourseInfo& bourse, const char* name, WORD market,
                                              int first, int count) {
    auto entry = std::make_unique<KeyboardOrderEntry>();
    // The length is bounded because the name is not relied on to end with a zero within its 20
    // bytes.
    entry->name = CString(name, static_cast<int>(strnlen(name, kNameLength)));
    entry->position.first = first;
    entry->position.count = count;
    entry->position.market = market;
    entry->position.stocks = bourse.GetStockTable();
    return entry;
}

void AddMarketKeyboardEntries(KeyboardOrder& order, const CUOBourseInfo& bourse) {
    // Starts at 1 because kinds[0] is the market's own kind, added after the loop under the
    // market's name. A kind needs at least one instrument and must pass the menu filter as well;
    // the market itself is held to neither.
    for (int j = 1; j < bourse.kindCount; ++j) {
        const MarketKindEntry& kind = bourse.kinds[j];
        if (kind.stockCount <= 0 || !MarketShown(kind.market) || order.menuHidden.count(kind.market) != 0)
            continue;
        PlaceEntry(order, MakeEntry(bourse, kind.name, kind.market, kind.firstPosition, kind.stockCount),
                   true);
    }
    // The market itself stands for its first kind, the one whose word is the market's own.
    if (bourse.kindCount <= 0 || !MarketShown(bourse.market))
        return;
    const MarketKindEntry& own = bourse.kinds[0];
    auto entry = MakeEntry(bourse, bourse.name, bourse.market, own.firstPosition, own.stockCount);
    // Taken before the entry is moved away. A market without a name gets no key in the file but
    // still joins the list.
    const bool named = !entry->name.IsEmpty();
    PlaceEntry(order, std::move(entry), named);
}

} // namespace

CString KeyboardOrderFile() {
    return GetUserPath(kUserPathSettings, 0) + "KeyboardOrder.ini";
}

CString KeyboardOrderSection() {
    return ReadIniText("页面风格", "当前风格", "", GetWindowStyleFile());
}

std::vector<std::unique_ptr<KeyboardOrderEntry>> BuildKeyboardOrder() {
    KeyboardOrder order;
    order.file = KeyboardOrderFile();
    order.section = KeyboardOrderSection();
    order.menuHidden = ReadHiddenMarketKinds();
    CStringArray keys;
    ReadIniKeyNames(order.section, keys, order.file);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString value;
        // The place is the key's index among all keys, so a key without a value leaves a gap.
        // emplace keeps the first place of a repeated market: with "1201" at 0 and "01201" at 3,
        // the market stays at 0.
        if (ReadIniString(order.section, keys[i], value, order.file, "") != 0)
            order.places.emplace(HexWord(keys[i]), static_cast<int>(i));
    }
    // The places were read before this loop, so keys written during it count only from the next
    // build on.
    for (const auto& [word, bourse] : GetBourseRegistry())
        if (bourse != nullptr)
            AddMarketKeyboardEntries(order, *bourse);

    // The placed entries at their places; the unplaced ones, in order, fill the places no entry
    // holds and follow the placed ones.
    std::vector<std::unique_ptr<KeyboardOrderEntry>> merged;
    auto nextUnplaced = order.unplaced.begin();
    const size_t total = order.placed.size() + order.unplaced.size();
    // With placed entries at 0 and 3 and one unplaced, the total is 3: place 0 takes the first,
    // place 1 the unplaced one, and place 2 stays empty.
    for (size_t j = 0; j < total; ++j) {
        if (auto placed = order.placed.find(static_cast<int>(j)); placed != order.placed.end()) {
            merged.push_back(std::move(placed->second));
            order.placed.erase(placed);
        } else if (nextUnplaced != order.unplaced.end()) {
            merged.push_back(std::move(*nextUnplaced++));
        }
    }
    for (; nextUnplaced != order.unplaced.end(); ++nextUnplaced)
        merged.push_back(std::move(*nextUnplaced));
    // What is left had places at or beyond the total, such as the entry at 3 in that example; the
    // map yields them in ascending order.
    for (auto& [place, entry] : order.placed)
        merged.push_back(std::move(entry));
    // The position refers to the text held by its own entry. Entries are allocated one by one, so
    // moving their pointers between containers leaves these addresses valid.
    for (const auto& entry : merged)
        entry->position.name = entry->name;
    return merged;
}

void LoadKeyboardOrder() {
    // Returning here also skips the build, so no keys are added to the file while the library is
    // not loaded.
    if (!GetApiCompile().IsLoaded())
        return;
    // The array below holds pointers into these entries, so the list has to live until OpenExpress
    // has returned.
    const std::vector<std::unique_ptr<KeyboardOrderEntry>> merged = BuildKeyboardOrder();
    CArray<UOStockPosition*, UOStockPosition*> markets;
    for (const auto& entry : merged)
        markets.Add(&entry->position);
    KeyboardRequestPayload payload{nullptr, nullptr, &markets};
    ExpressRequest request;
    request.Init(kKeyboardOrderRequest);
    request.owner = &payload;
    GetApiCompile().OpenExpress(kKeyboardOrderRequest, &request);
}
