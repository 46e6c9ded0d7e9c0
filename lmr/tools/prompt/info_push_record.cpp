/*
 * Keeps pushed records in a ring inside an ini file and turns packets of price alerts into HTML
 * texts. A record is stored whole as letter pairs under its slot number, and the file itself
 * remembers the next slot, so the ring goes on after a restart. Alert packets are walked entry by
 * entry within checked bounds, and the last text built goes to the alarm pop-up. Pushed text is
 * escaped before it's put between the program's own line breaks.
 */
#include "lmr/tools/prompt/info_push_record.h"

#include "lmr/info/web/html_info_dlg.h"

#include "common/config/html_escape.h"
#include "common/config/ini_file.h"
#include "common/config/letter_pairs.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file_functions.h"

#include <cstring>

namespace {

constexpr char kSection[] = "PROMP";
constexpr char kFileName[] = "PrompList.dat";
constexpr int kSlots = 20;
// These three offsets count from the start of the packet; the alert offsets further down count
// from the start of an entry's body, behind its 8-byte head of type and length.
constexpr size_t kAlertCheckAt = 18;
constexpr size_t kAlertTotalAt = 20;
constexpr size_t kAlertEntriesAt = 24;
// The kind of page the alarm texts show in.
constexpr int kAlarmPopupKind = 5;
constexpr size_t kAlertEntryHead = 8;
constexpr size_t kAlertRecordSize = 144;
constexpr size_t kAlertConditionAt = 8;
constexpr size_t kAlertConditionWidth = 64;
constexpr size_t kAlertPriceAt = 104;
constexpr size_t kAlertPriceWidth = 36;
constexpr size_t kAlertPeriodAt = 140;

// A field filled to its full width has no terminating zero, so the search for one stops at the
// width.
CString Field(const char* text, size_t width) {
    return CString(text, static_cast<int>(strnlen(text, width)));
}

CString Escaped(const CString& text) {
    return CString(EscapeHtmlText(std::string_view(text.GetString(), text.GetLength())).c_str());
}

} // namespace

CString InfoPushRecord::Title() const {
    return Field(title, sizeof(title));
}

PushHeading SplitPushHeading(const CString& title, bool noticeMode, const CString& notice) {
    if (noticeMode)
        return {"信息速递", notice};
    CString text = title;
    text.Trim();
    const int open = text.Find('[');
    const int close = text.Find(']');
    if (open < 0 || close < 0)
        return {CString(), text};
    // With "a]b[c" the "]" comes first: there is no heading and the body is "b[c". Blanks behind
    // the "]" stay in the body, as only the whole title was trimmed.
    return {close > open ? text.Mid(open + 1, close - open - 1) : CString(), text.Mid(close + 1)};
}

bool SavePushRecord(const CString& folder, const InfoPushRecord& record) {
    if (folder.IsEmpty())
        return true;
    CString file = folder;
    if (file.Right(1) != "\\")
        file += "\\";
    file += kFileName;
    if (GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES) {
        // Writing the first key creates the file; looking for it again catches a write that
        // reported success but left no file.
        if (WriteIniString(kSection, "LISTCOUNT", "20", file) == 0 ||
            GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES)
            return false;
        WriteIniString(kSection, "LIST", "0", file);
    }
    const int count = atoi(ReadIniText(kSection, "LISTCOUNT", "0", file));
    int next = atoi(ReadIniText(kSection, "LIST", "0", file));
    // A slot outside the ring would grow the file without end.
    if (next < 0 || next >= std::max(count, kSlots))
        next = 0;
    CString key;
    key.Format("%d", next);
    // Two letters per byte, so the 340 bytes become a 680-letter value.
    WriteIniString(kSection, key, EncodeLetterPairs(reinterpret_cast<const BYTE*>(&record), sizeof(record)),
                   file);
    ++next;
    // LIST names the slot to write next: after slot 19 of 20 it returns to 0, and the next record
    // replaces the oldest.
    if (next >= count)
        next = 0;
    key.Format("%d", next);
    WriteIniString(kSection, "LIST", key, file);
    return true;
}

// Texts are appended and the result is the vector's whole size, so pass an empty vector to get the
// number from this packet.
int BuildAlertTexts(const BYTE* packet, size_t length, std::vector<std::unique_ptr<AlartTextData>>& texts) {
    const BoundedBytes bytes(packet, length);
    // The length test must come before the subtraction of the 24-byte head below, which would wrap
    // round for a shorter packet.
    if (packet == nullptr || length < kAlertEntriesAt || bytes.Field<WORD>(kAlertCheckAt) != 1)
        return 0;
    const int32_t total = bytes.Field<int32_t>(kAlertTotalAt);
    if (total <= 0)
        return 0;
    // Entries are read only as far as both the stated total and the packet reach.
    const size_t end =
        kAlertEntriesAt + std::min<size_t>(static_cast<size_t>(total), length - kAlertEntriesAt);
    size_t at = kAlertEntriesAt;
    while (at + kAlertEntryHead <= end) {
        const int32_t type = bytes.Field<int32_t>(at);
        const uint32_t entryLength = bytes.Field<uint32_t>(at + 4);
        const size_t body = at + kAlertEntryHead;
        // `body` never exceeds `end` here, so the subtraction can't wrap, while adding a huge
        // entryLength to `body` could. An entry that overruns ends the walk, and the texts built
        // so far are kept.
        if (entryLength > end - body)
            break;
        if (type == 1 && entryLength >= kAlertRecordSize) {
            const BYTE* alert = packet + body;
            CodeInfo code{};
            // Copied out because the entry can start at any byte, so the code may not be aligned.
            memcpy(&code, alert, sizeof(code));
            if (StockUserInfo* stock = GetStockUserInfo(&code, FALSE)) {
                auto text = std::make_unique<AlartTextData>();
                text->code = code;
                text->period = bytes.Part(body, entryLength).Field<LONG>(kAlertPeriodAt);
                text->text.Format(
                    "[%s]<br>条件：%s <br>现价/盈亏：%s ", Escaped(stock->GetName()).GetString(),
                    Escaped(
                        Field(reinterpret_cast<const char*>(alert + kAlertConditionAt), kAlertConditionWidth))
                        .GetString(),
                    Escaped(Field(reinterpret_cast<const char*>(alert + kAlertPriceAt), kAlertPriceWidth))
                        .GetString());
                texts.push_back(std::move(text));
            }
        }
        // Skipped entries move the position on as well, by their own stated length.
        at = body + entryLength;
    }
    return static_cast<int>(texts.size());
}

int ShowPushedAlertTexts(const BYTE* packet, size_t length) {
    std::vector<std::unique_ptr<AlartTextData>> texts;
    const int count = BuildAlertTexts(packet, length, texts);
    // An empty vector has no last element, so back() needs this check.
    if (count > 0)
        ShowAlarmTextPopup(*texts.back(), kAlarmPopupKind);
    return count;
}
