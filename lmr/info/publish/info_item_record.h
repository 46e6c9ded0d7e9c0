#pragma once
// The records of the information server's published items: the 1226-byte item record whose first
// 256 bytes are the head that items are submitted, listed and changed in, the twelve header words
// inside it, the status word and star level, the note blocks carried at the end of an item's text,
// the attachments held in memory and the index nodes of a listed category.
#include "platform/base/cmap.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

namespace info_item {
inline constexpr size_t kRecordSize = 1226;
inline constexpr size_t kHeadSize = 256;
inline constexpr BYTE kValidMark = 0x7F;
inline constexpr size_t kDateOffset = 3;
inline constexpr size_t kTimeOffset = 7;
inline constexpr size_t kTitleOffset = 11;
inline constexpr size_t kTitleWidth = 64;
inline constexpr size_t kPathOffset = 75;
inline constexpr size_t kPathWidth = 80;
inline constexpr size_t kServerWord1Offset = 155;
inline constexpr size_t kServerWord2Offset = 159;
inline constexpr size_t kWordsOffset = 199;
inline constexpr size_t kCountInWord3Offset = 247;
inline constexpr int kMaxAttachments = 5;

enum HeaderWord {
    kKey = 0,
    kStatus = 1,
    kStar = 2,
    kFirstStamp = 3,
    kDepartment = 8,
    kEnteredBy = 9,
    kReviewedBy = 11
};

inline constexpr DWORD kReviewed = 1;
inline constexpr DWORD kDeleted = 2;
inline constexpr DWORD kVoided = 4;
inline constexpr DWORD kReturned = 8;
inline constexpr DWORD kStarMask = 0x0F800000;
} // namespace info_item

// One item as the dialogs keep it; a record made from a list entry holds the entry's 256 bytes and
// zeros behind them.
struct InfoItemRecord {
    BYTE bytes[info_item::kRecordSize] = {};

    static InfoItemRecord FromHead(const BYTE* head);
    DWORD Word(int index) const;
    void SetWord(int index, DWORD value);
    DWORD Date() const;
    DWORD Time() const;
    // The title up to its terminator, at most 64 bytes.
    CString Title() const;
    // Byte 0 is the valid mark and byte 255 is 0 or 2.
    bool IsValidHead() const;
    // 0 for an invalid head, else the non-zero stamps among header words 3 to 7.
    int AttachmentCount() const;
    // The count the content's name slots are read with: header word 3 when the word at 247 says so.
    int SlotCount() const;
};
static_assert(sizeof(InfoItemRecord) == 1226);

// Header word 11 (reviewer) or 9 (the user who entered the item).
DWORD GetEntryUser(const InfoItemRecord& record, bool reviewer);
void SetEntryUser(InfoItemRecord& record, DWORD number, bool reviewer);

CString ReviewStateText(DWORD status);
CString VoidStateText(DWORD status);
CString ReturnStateText(DWORD status);
// The date, the time (00:00:01 for a zero time word), two blanks and the title.
CString FormatInfoListTitle(const InfoItemRecord& record);

// The highest star bit of the word; a word of 0 reads the logged-in user's rights word instead.
DWORD StarLevelOf(DWORD word);
using StarTextMap = CMap<DWORD, DWORD, CString, const CString&>;
// The five star bits with their texts.
void FillStarMap(StarTextMap& map);
CString StarLevelText(DWORD word, const StarTextMap& map);
using NumberTextMap = CMap<LONG, LONG, CString, const CString&>;
CString LookupNameText(LONG number, const NumberTextMap& map);

// The 70-byte note of an author (kind 1) or a reviewer (kind 2) carried inside an item's text.
#pragma pack(push, 1)
struct InfoNoteBlock {
    static constexpr BYTE kAuthor = 1;
    static constexpr BYTE kReviewer = 2;
    static constexpr BYTE kEmpty = 0xFF;
    char tag[9];
    BYTE kind;
    char name[20];
    char text[40];

    InfoNoteBlock() { Reset(); }
    void Reset();
    void Fill(BYTE noteKind, const CString& noteName, const CString& noteText);
    bool IsValid() const;
    CString ToText() const;
    CString Name() const;
    CString Text() const;
};
#pragma pack(pop)
static_assert(sizeof(InfoNoteBlock) == 70);

// One attachment in memory: its head fields and its data (empty until downloaded).
struct InfoAttachment {
    static constexpr BYTE kToDownload = 0x80;
    static constexpr size_t kHeadSize = 118;
    static constexpr size_t kNameWidth = 80;
    DWORD stamp = 0;
    BYTE flags = 0;
    CString name;
    std::vector<BYTE> data;

    int Number() const { return flags & 0x7F; }
    bool IsDownloaded() const { return (flags & kToDownload) == 0 && !data.empty(); }
    // The name's extension with its dot; empty without one.
    CString Extension() const;
    bool IsReturnText() const;
};
using InfoAttachmentArray = std::vector<std::unique_ptr<InfoAttachment>>;
// The name of the attachment that carries the reviewer's reason for a return.
CString ReturnTextAttachmentName();

// One listed item: its key, its own record and its position in the answer that listed it.
struct tagZiXunInfoIndexNode {
    DWORD key = 0xFFFFFFFF;
    std::unique_ptr<InfoItemRecord> record;
    int position = -1;
};

class CZiXunInfoIndexArray {
public:
    // A node of the entry's head; none for the key 0xFFFFFFFF or no entry.
    tagZiXunInfoIndexNode* Append(const BYTE* head, int position);
    tagZiXunInfoIndexNode* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    void RemoveAll() { m_nodes.clear(); }
    void RemoveKey(DWORD key);
    tagZiXunInfoIndexNode* FindRecord(const InfoItemRecord* record) const;
    // Takes the nodes in the new order (each node of this array exactly once).
    void Reorder(const std::vector<tagZiXunInfoIndexNode*>& order);

private:
    std::vector<std::unique_ptr<tagZiXunInfoIndexNode>> m_nodes;
};
