#pragma once
// The information items ("信息地雷") of one instrument that an intraday pane marks on its minutes:
// groups of information index records by day, each record with its time (hhmmss) and title, as an
// information answer or a decoded information push hands them over. Minutes keep an entry as a
// token (its position plus one), never as an address.
#include "common/config/info_index.h"
#include "lmr/services/service_slot.h"

#include <memory>
#include <vector>

struct CommNotifyRecord;
struct InfoFavouriteRecord;
struct StockUserInfo;

class InfoMineList {
public:
    // Takes the groups of an information index answer (0x0501, 0x0502) of the page kind (the
    // intraday or the after-close information); FALSE, with the list unchanged, for any other answer.
    BOOL TakeIndexAnswer(const CommNotifyRecord* event, int pageKind);
    void Add(std::unique_ptr<InfoIndexSub> entry);
    int GetCount() const { return static_cast<int>(entries.size()); }
    const InfoIndexSub* GetEntry(int i) const;
    static LONG TokenOf(int i) { return i + 1; }
    // Null for 0 and for a token of no entry.
    const InfoIndexSub* EntryOfToken(LONG token) const { return GetEntry(token - 1); }

private:
    std::vector<std::unique_ptr<InfoIndexSub>> entries;
};

// The decoder of pushed information records. The information library that decodes them lies
// outside this system and is not bound: a push decodes to no items, unless a test stands in for the
// library.
inline ServiceSlot<void(const BYTE* packet, int length, InfoMineList* list)> InfoPushDecoder{
    "InfoPushDecoder", SlotUse::TestSeam};
void DecodeInfoPush(const BYTE* packet, int length, InfoMineList* list);
// The list of an information index answer of the page kind; null for any other answer.
std::unique_ptr<InfoMineList> TakeInfoIndexAnswer(const CommNotifyRecord* event, int pageKind);
// The kinds of pushed information, as the low digit and the group of the packet's type: the items of
// the day's minutes, and those of the days a K-line shows.
constexpr WORD kIntradayInfoPush = 0x103;
constexpr WORD kAfterCloseInfoPush = 0x102;
// The items of a pushed record: null unless it is a whole packet that carries the serial of the
// module's information requests (byte 2) and a type of the kind. A list that decodes to no items is
// still a list: it replaces the pane's.
std::unique_ptr<InfoMineList> TakeInfoPush(const void* event, WORD kind);

// Information items opened in their own window: the owner window, the item, the instrument, the
// list it belongs to, and where its path is kept (file and key format); or the records of a
// favourites file with the file's path and the window's caption; or a text or a web list.
struct InfoPopupRequest {
    HWND window = nullptr;
    const InfoIndex* item = nullptr;
    const StockUserInfo* stock = nullptr;
    const InfoMineList* list = nullptr;
    // The days of a list a page keeps itself, when there is no pane's list.
    const InfoIndexSubArray* mineDays = nullptr;
    const char* pathFile = "";
    const char* keyFormat = "";
    const InfoFavouriteRecord* records = nullptr;
    int recordCount = 0;
    const char* sourcePath = "";
    const char* caption = "";
    // A plain text the window shows, or the address of a web list whose page it downloads and shows.
    const char* textOrWebList = "";
    // How the item opens: kListlessPopup makes a window that shows the content without the title
    // list, for an item chosen in a list of its own.
    BYTE mode = 0;
    static constexpr BYTE kListlessPopup = 4;
};
// The information window belongs to the information subsystem, which fills the slot; without it an
// item opens nothing (0).
inline ServiceSlot<int(const InfoPopupRequest& request)> InfoPopupOpener{"InfoPopupOpener"};
int ShowInfoPopup(const InfoPopupRequest& request);

// The module-wide serial of information requests: every request takes the next one, and pushed
// information records carry the current one.
BYTE CurrentInfoAskSerial();
BYTE NextInfoAskSerial();
