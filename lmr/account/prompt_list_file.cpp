#include "lmr/account/prompt_list_file.h"

#include "lmr/account/web_download.h"

#include "common/config/letter_pairs.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kSection[] = "PROMP";
constexpr int kLargestCount = 1000;
constexpr int kDefaultSlots = 20;
// The longest slot text read: more than a record's 680 letters, as a user's editor may leave.
constexpr int kLongestSlot = 4095;

constexpr size_t kInfoIdAt = 16;
constexpr size_t kPathAt = 20;
constexpr size_t kPathEnd = 87;
constexpr size_t kDateAt = 87;
constexpr size_t kTimeAt = 91;
constexpr size_t kTitleAt = 95;
constexpr size_t kTitleSize = 64;
constexpr size_t kRightAt = 283;

const platform::RestingState kSelectedPushInfoState(
    "selected pushed item", [] { return SelectedPushInfoIndex == -1 ? std::string() : "an index waits"; },
    [] { SelectedPushInfoIndex = -1; });

CString textField(const std::array<BYTE, kPromptRecordSize>& bytes, size_t at, size_t size) {
    const auto* begin = reinterpret_cast<const char*>(bytes.data() + at);
    const auto* end = std::find(begin, begin + size, '\0');
    return CString(begin, static_cast<int>(end - begin));
}

int readCount(const CString& file, const char* key, int fallback) {
    const int value = static_cast<int>(GetPrivateProfileInt(kSection, key, fallback, file));
    return value < 0 || value > kLargestCount ? fallback : value;
}

LONG recordField(const std::array<BYTE, kPromptRecordSize>& bytes, size_t at) {
    return BoundedBytes(bytes.data(), bytes.size()).Field<LONG>(at);
}

bool readSlot(const CString& file, int slot, PromptRecord& record) {
    CString key;
    key.Format("%d", slot);
    char text[kLongestSlot + 1] = {};
    const DWORD length = GetPrivateProfileString(kSection, key, "", text, sizeof text, file);
    BYTE decoded[kPromptRecordSize + 1] = {};
    if (length == 0 ||
        DecodeLetterPairs(text, static_cast<int>(length), decoded, static_cast<int>(kPromptRecordSize)) <
            static_cast<int>(kPromptRecordSize))
        return false;
    std::copy_n(decoded, kPromptRecordSize, record.bytes.begin());
    return true;
}

bool isColumnNameChar(unsigned char c) {
    return c >= 0x20 && c != 0x7F && c != '[' && c != ']' && c != '=' && c != ';' && c != '\\' && c != '/' &&
           c != ':';
}

} // namespace

LONG PromptRecord::InfoId() const {
    return recordField(bytes, kInfoIdAt);
}
CString PromptRecord::ItemPath() const {
    return textField(bytes, kPathAt, kPathEnd - kPathAt);
}
LONG PromptRecord::Date() const {
    return recordField(bytes, kDateAt);
}
LONG PromptRecord::Time() const {
    return recordField(bytes, kTimeAt);
}
CString PromptRecord::Title() const {
    return textField(bytes, kTitleAt, kTitleSize);
}
LONG PromptRecord::RightId() const {
    return recordField(bytes, kRightAt);
}

CString PromptListFile(const CString& strServerAddress) {
    const CString folder = GetTempSubFolder(kPromptTempFolderKind, strServerAddress);
    return folder.IsEmpty() ? CString() : folder + "PrompList.dat";
}

std::vector<PromptRecord> ReadPromptList(const CString& strFile) {
    std::vector<PromptRecord> records;
    if (strFile.IsEmpty())
        return records;
    const int slots = readCount(strFile, "LISTCOUNT", kDefaultSlots);
    const int next = std::min(readCount(strFile, "LIST", 0), slots);
    // The ring read backwards from the slot written last, so a wrapped ring lists every kept prompt.
    for (int step = 1; step <= slots; ++step) {
        PromptRecord record;
        if (readSlot(strFile, (next - step + slots) % slots, record))
            records.push_back(record);
    }
    return records;
}

CString PromptLineText(const PromptRecord& record) {
    const LONG date = record.Date();
    const LONG time = record.Time();
    CString line;
    line.Format("%4d年%02d月%02d日%02d:%02d:%02d  ", static_cast<int>(date / 10000),
                static_cast<int>(date / 100 % 100), static_cast<int>(date % 100),
                static_cast<int>(time / 10000), static_cast<int>(time / 100 % 100),
                static_cast<int>(time % 100));
    return line + record.Title();
}

CString PromptColumnName(const PromptRecord& record) {
    CString name = record.ItemPath();
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    name = name.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    for (int i = 0; i < name.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < name.GetLength()) {
            ++i;
            continue;
        }
        if (!isColumnNameChar(c))
            return CString();
    }
    return name;
}

int SelectedPushInfoIndex = -1;
