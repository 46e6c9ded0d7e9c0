/*
 * Reads and writes the fixed byte layout of a published item, turns its fields into display text
 * and keeps the nodes of a listed category. A record starts from a head, its header words are then
 * read by index, and the text functions translate status, star and number words, partly through
 * maps the caller fills. The node array owns its nodes and their records, so a pointer it hands
 * out lasts until that node is removed or left out of a reordering.
 */
#include "lmr/info/publish/info_item_record.h"

#include "lmr/chart/framework/login_account.h"
#include "lmr/tables/info_item_texts.h"

#include "common/config/info_list_entry.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr char kNoteTag[9] = {'M', 'I', 'R', 'T', 'U', 0x01, 0x02, 'U', 'O'};
constexpr size_t kFormOffset = 255;

// Header words lie four bytes apart from offset 199: word 0, the key, is at 199 and word 11, the
// reviewer, at 243.
size_t WordOffset(int index) {
    return info_item::kWordsOffset + static_cast<size_t>(index) * sizeof(DWORD);
}

// Copies at most the field's width and leaves the rest blank.
void PutBlankPadded(char* field, size_t width, const CString& text) {
    memcpy(field, text.GetString(), std::min(width, static_cast<size_t>(text.GetLength())));
}

CString TrimmedField(const char* field, size_t width) {
    CString text(field, static_cast<int>(width));
    text.TrimRight(' ');
    return text;
}

} // namespace

// A null head gives a record of zeros, which IsValidHead rejects. Any other head must have 256
// readable bytes, as no length is passed.
InfoItemRecord InfoItemRecord::FromHead(const BYTE* head) {
    InfoItemRecord record;
    if (head != nullptr)
        memcpy(record.bytes, head, info_item::kHeadSize);
    return record;
}

DWORD InfoItemRecord::Word(int index) const {
    return ReadFieldWithin<DWORD>(bytes, sizeof bytes, WordOffset(index)).value_or(0);
}

void InfoItemRecord::SetWord(int index, DWORD value) {
    WriteField<DWORD>(bytes, WordOffset(index), value);
}

DWORD InfoItemRecord::Date() const {
    return ReadFieldWithin<DWORD>(bytes, sizeof bytes, info_item::kDateOffset).value_or(0);
}

DWORD InfoItemRecord::Time() const {
    return ReadFieldWithin<DWORD>(bytes, sizeof bytes, info_item::kTimeOffset).value_or(0);
}

CString InfoItemRecord::Title() const {
    const char* title = reinterpret_cast<const char*>(bytes + info_item::kTitleOffset);
    // A title that fills its 64 bytes has no terminator, so the search stops at the width; the
    // path field begins right behind it.
    return CString(title, static_cast<int>(strnlen(title, info_item::kTitleWidth)));
}

bool InfoItemRecord::IsValidHead() const {
    return bytes[0] == info_item::kValidMark && (bytes[kFormOffset] == published_item::kFormHtml ||
                                                 bytes[kFormOffset] == published_item::kFormWebArchive);
}

int InfoItemRecord::AttachmentCount() const {
    return published_item::AttachmentCount(bytes);
}

int InfoItemRecord::SlotCount() const {
    // Word 3 is either the count itself, capped at 5, or the first of five stamps. With a non-zero
    // word at 247, a word 3 of 9 gives 5; with zero there, stamps in words 3 and 5 alone give 2.
    if (ReadFieldWithin<DWORD>(bytes, sizeof bytes, info_item::kCountInWord3Offset).value_or(0) != 0)
        return static_cast<int>(std::min<DWORD>(Word(info_item::kFirstStamp), info_item::kMaxAttachments));
    int count = 0;
    for (int i = 0; i < info_item::kMaxAttachments; ++i)
        if (Word(info_item::kFirstStamp + i) != 0)
            ++count;
    return count;
}

DWORD GetEntryUser(const InfoItemRecord& record, bool reviewer) {
    return record.Word(reviewer ? info_item::kReviewedBy : info_item::kEnteredBy);
}

void SetEntryUser(InfoItemRecord& record, DWORD number, bool reviewer) {
    record.SetWord(reviewer ? info_item::kReviewedBy : info_item::kEnteredBy, number);
}

CString ReviewStateText(DWORD status) {
    return status & info_item::kReviewed ? "已审核" : "未审核";
}

CString VoidStateText(DWORD status) {
    return status & info_item::kVoided ? "已作废" : "";
}

CString ReturnStateText(DWORD status) {
    return status & info_item::kReturned ? "已退回" : "";
}

CString FormatInfoListTitle(const InfoItemRecord& record) {
    CString text;
    const DWORD date = record.Date();
    if (date != 0)
        text.Format("%04d年%02d月%02d日", static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                    static_cast<int>(date % 100));
    // Date and time are packed decimal numbers: a time of 93005 prints as 09:30:05.
    const DWORD time = record.Time() != 0 ? record.Time() : 1;
    CString clock;
    clock.Format("%02d:%02d:%02d", static_cast<int>(time / 10000), static_cast<int>(time / 100 % 100),
                 static_cast<int>(time % 100));
    return text + clock + "  " + record.Title();
}

DWORD StarLevelOf(DWORD word) {
    if (word == 0)
        word = GetLoginAccount().role;
    for (auto bit = std::rbegin(kInfoLevelBits); bit != std::rend(kInfoLevelBits); ++bit)
        if (word & *bit)
            return *bit;
    return 0;
}

void FillStarMap(StarTextMap& map) {
    map.RemoveAll();
    // Bits and texts are paired by index, so the two tables must keep the same order.
    for (size_t level = 0; level < std::size(kInfoLevelBits); ++level)
        map.SetAt(kInfoLevelBits[level], InfoStarTexts[level]);
}

CString StarLevelText(DWORD word, const StarTextMap& map) {
    CString text;
    // A word of 0 yields the logged-in user's own level, because StarLevelOf replaces it; a level
    // the map lacks yields an empty text.
    return map.Lookup(StarLevelOf(word), text) ? text : CString();
}

CString LookupNameText(LONG number, const NumberTextMap& map) {
    CString text;
    return map.Lookup(number, text) ? text : CString();
}

void InfoNoteBlock::Reset() {
    // A block that was merely reset already passes IsValid, since the tag is written here; the
    // kind 0xFF is what tells it from a filled one.
    memcpy(tag, kNoteTag, sizeof(tag));
    kind = kEmpty;
    memset(name, ' ', sizeof(name));
    memset(text, ' ', sizeof(text));
}

void InfoNoteBlock::Fill(BYTE noteKind, const CString& noteName, const CString& noteText) {
    // PutBlankPadded adds no blanks itself. The padding behind a short text is what Reset writes,
    // so the reset has to come first.
    Reset();
    kind = noteKind;
    PutBlankPadded(name, sizeof(name), noteName);
    PutBlankPadded(text, sizeof(text), noteText);
}

bool InfoNoteBlock::IsValid() const {
    return memcmp(tag, kNoteTag, sizeof(tag)) == 0;
}

CString InfoNoteBlock::ToText() const {
    return CString(reinterpret_cast<const char*>(this), static_cast<int>(sizeof(*this)));
}

CString InfoNoteBlock::Name() const {
    return TrimmedField(name, sizeof(name));
}

CString InfoNoteBlock::Text() const {
    return TrimmedField(text, sizeof(text));
}

CString InfoAttachment::Extension() const {
    const int dot = name.ReverseFind('.');
    // The last dot counts and stays in the result: "a.b.txt" gives ".txt".
    return dot < 0 ? CString() : name.Mid(dot);
}

bool InfoAttachment::IsReturnText() const {
    return name.CompareNoCase(ReturnTextAttachmentName()) == 0;
}

CString ReturnTextAttachmentName() {
    return CString("资讯退回信息") + ".txt";
}

tagZiXunInfoIndexNode* CZiXunInfoIndexArray::Append(const BYTE* head, int position) {
    if (head == nullptr)
        return nullptr;
    auto record = std::make_unique<InfoItemRecord>(InfoItemRecord::FromHead(head));
    // The key is read while this function still holds the record; after the move into the node the
    // local pointer is null.
    const DWORD key = record->Word(info_item::kKey);
    if (key == 0xFFFFFFFF)
        return nullptr;
    auto node = std::make_unique<tagZiXunInfoIndexNode>();
    node->key = key;
    node->record = std::move(record);
    node->position = position;
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

tagZiXunInfoIndexNode* CZiXunInfoIndexArray::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_nodes[static_cast<size_t>(index)].get() : nullptr;
}

void CZiXunInfoIndexArray::RemoveKey(DWORD key) {
    // The record goes with its node, so a list row that still holds the node's address must not be
    // followed afterwards.
    std::erase_if(m_nodes, [key](const auto& node) { return node->key == key; });
}

tagZiXunInfoIndexNode* CZiXunInfoIndexArray::FindRecord(const InfoItemRecord* record) const {
    if (record == nullptr)
        return nullptr;
    for (const auto& node : m_nodes)
        if (node->record.get() == record)
            return node.get();
    return nullptr;
}

void CZiXunInfoIndexArray::Reorder(const std::vector<tagZiXunInfoIndexNode*>& order) {
    std::vector<std::unique_ptr<tagZiXunInfoIndexNode>> sorted;
    // Ownership moves slot by slot into the new order. A slot already moved holds null and no
    // longer matches its node's address. A node missing from the order is destroyed when the
    // sorted array replaces the old one.
    for (tagZiXunInfoIndexNode* wanted : order)
        for (auto& node : m_nodes)
            if (node.get() == wanted) {
                sorted.push_back(std::move(node));
                break;
            }
    m_nodes = std::move(sorted);
}
