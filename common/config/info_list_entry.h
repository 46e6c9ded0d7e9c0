#pragma once
// The entries of an information list as the browser and the trees keep them: the item's head, the
// instrument it was listed under and the four context texts of its category, 1490 bytes. List files
// are plain runs of them; a favourites record turns into one. The published-item reading of a head
// (the information service's own items, first byte 127) says whether the item has a page of its
// own, how many attachments it carries and how many stars it was given.
#include "common/config/info_favourites.h"
#include "common/config/info_index.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

#include <vector>

#pragma pack(push, 1)
struct InfoListEntry {
    static constexpr int kHeadSize = 1226;
    static constexpr int kLocationSize = 256;

    BYTE head[kHeadSize];
    CodeInfo code; // zero when none
    char location[kLocationSize];

    // The head as the index record it came from; the bytes past the head read as zero.
    InfoIndex AsIndex() const;
    CString GetLocation() const;
};
#pragma pack(pop)
static_assert(sizeof(InfoListEntry) == 1490);
static_assert(offsetof(InfoListEntry, code) == 1226);
static_assert(offsetof(InfoListEntry, location) == 1234);

// An entry of the item, listed under the code (none: zero) with the category's four texts.
InfoListEntry MakeInfoListEntry(const InfoIndex& item, const CodeInfo* code, const CString& location);
// A row of a favourites file: the head from the stored record, its code and its location text.
InfoListEntry InfoListEntryFromFavourite(const InfoFavouriteRecord& record);

// The entries of a list file; none when its length is not a multiple of the entry size.
std::vector<InfoListEntry> ReadInfoListFile(LPCSTR path);
// Writes the entries beside the file and puts the result in its place, so a failure leaves the file
// as it was; FALSE then.
BOOL WriteInfoListFile(LPCSTR path, const std::vector<InfoListEntry>& entries);
// The favourites records beside the file, put in its place the same way.
BOOL WriteFavouriteFile(LPCSTR path, const std::vector<InfoFavouriteRecord>& records);

// The published-item reading of a head.
namespace published_item {
inline constexpr BYTE kKind = 127;
inline constexpr BYTE kFormHtml = 0;
inline constexpr BYTE kFormWebArchive = 2;
inline constexpr int kAttachmentSlots = 5;

bool IsPublished(const BYTE* head);
// A published item of HTML text or of a web archive.
bool HasPage(const BYTE* head);
bool IsWebArchive(const BYTE* head);
// The nonzero attachment slots of an item that has a page; 0 for any other.
int AttachmentCount(const BYTE* head);
// The item's flag word, which holds its star bits.
DWORD FlagWord(const BYTE* head);
} // namespace published_item

// A wait of so many rounds: Next() counts one down and answers whether any are left.
class CountDown {
public:
    void Reset(int rounds) { m_rounds = rounds; }
    bool Next() { return --m_rounds > 0; }

private:
    int m_rounds = 0;
};
