#include "common/store/commentary_files.h"

#include "common/config/file_name_check.h"
#include "common/config/info_favourites.h"
#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/config/whole_file_write.h"
#include "common/store/data_manager_base.h"
#include "common/store/info_answers.h"
#include "platform/base/file.h"
#include "platform/base/text_conversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kCommentaryFolder[] = "实时解盘";
constexpr char kCommentaryKeyPattern[] = "%sF10资讯路径";
// The server kinds whose sections name categories, in the order they are searched.
constexpr int kCommentaryServerKinds[] = {263, 264, 265, 258, 267, 266};
constexpr int kCommentaryTitleWidth = 64;
constexpr int kCommentaryReferenceWidth = 80;
constexpr int kCommentaryFileNameWidth = 79;
constexpr int kFavouriteKindAt = 1226;
constexpr int kFavouriteServerKindAt = 1228;
constexpr int kFavouritePathAt = 1229;

struct CommentaryItem {
    LONG groupKey;
    LONG secondKey;
    const char* title;
    WORD kind;
    const BYTE* text;
    int textLength;
};

// False when the item's head or text is not within its bytes.
bool ReadCommentaryItem(const BYTE* bytes, int length, CommentaryItem* item) {
    if (!bytes || length < kCommentaryItemHead)
        return false;
    WORD textLength = 0;
    std::memcpy(&item->groupKey, bytes, 4);
    std::memcpy(&item->secondKey, bytes + 4, 4);
    std::memcpy(&item->kind, bytes + 72, 2);
    std::memcpy(&textLength, bytes + 74, 2);
    item->title = reinterpret_cast<const char*>(bytes + 8);
    item->text = bytes + kCommentaryItemHead;
    item->textLength = textLength;
    return kCommentaryItemHead + item->textLength <= length;
}

CString ServerSettingsFile() {
    return GetUserPath(kUserPathSettings, 0) + "serversetting.ini";
}

CString ServerSettingsSection(int serverKind) {
    CString section;
    section.Format("%s-%d", kCommentaryFolder, serverKind);
    return section;
}

CString FirstSettingField(const CString& value) {
    const int separator = value.Find(';');
    CString field = separator < 0 ? value : value.Left(separator);
    field.Trim();
    return field;
}

// Replaces the favourites file's items of another group key by this one, unless it lists it already.
void ListCommentaryFavourite(const InfoFavouriteRecord& record, const CString& path) {
    if (FavouriteExists(&record.info, path))
        return;
    CFile file;
    if (!file.Open(path,
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeBinary))
        return;
    try {
        InfoFavouriteRecord first{};
        file.Read(&first, sizeof(first));
        if (first.info.lGroupKey != record.info.lGroupKey)
            file.SetLength(0);
        file.SeekToEnd();
        file.Write(&record, sizeof(record));
        file.Close();
    } catch (CException* e) {
        e->Delete();
    }
}

// The bytes of at most width that end on a whole GBK character.
size_t WholeGbkPrefix(const BYTE* text, int length, int width) {
    const int limit = std::min(length, width);
    int taken = 0;
    while (taken < limit) {
        const int step = IsDBCSLeadByte(text[taken]) && taken + 1 < length ? 2 : 1;
        if (taken + step > limit)
            break;
        taken += step;
    }
    return static_cast<size_t>(taken);
}

} // namespace

int CommentaryItemSize(const BYTE* item, int length) {
    CommentaryItem read{};
    ReadCommentaryItem(item, length, &read);
    return read.textLength == 0 ? kCommentaryItemHead + 1 : kCommentaryItemHead + read.textLength;
}

CString CDataManagerBase::ReadServerSetting(CString& name, int id, CStringArray* names, int* serverKind) {
    name.Empty();
    if (serverKind)
        *serverKind = -1;
    const CString file = ServerSettingsFile();
    if (names) {
        names->RemoveAll();
        for (const int kind : kCommentaryServerKinds) {
            CStringArray values;
            ReadIniKeyValues(ServerSettingsSection(kind), values, file);
            for (INT_PTR i = 0; i < values.GetSize(); ++i)
                names->Add(FirstSettingField(values[i]));
        }
    }
    CString key;
    key.Format("%d", id);
    for (const int kind : kCommentaryServerKinds) {
        const CString value = ReadIniText(ServerSettingsSection(kind), key, "", file);
        if (value.IsEmpty())
            continue;
        name = FirstSettingField(value);
        if (serverKind)
            *serverKind = kind;
        break;
    }
    return name;
}

void StoreCommentaryItem(const BYTE* bytes, int length, LPCSTR category, int serverKind) {
    CommentaryItem item{};
    if (!ReadCommentaryItem(bytes, length, &item))
        return;
    const CString name = category && *category ? CString(category) : CString(kUncategorisedCommentary);
    // The name comes from a file the server sends and names a folder and a file.
    if (!IsSafeFileName(name))
        return;
    InfoFavouriteRecord record{};
    const CString descriptor = JoinFields(kCommentaryKeyPattern, kCommentaryFolder, name, "");
    std::memcpy(record.szDescriptor, static_cast<LPCSTR>(descriptor),
                std::min(sizeof(record.szDescriptor), static_cast<size_t>(descriptor.GetLength())));
    const CString favourites = GetFavoritesPath(kCommentaryFolder);
    const CString folder = favourites + name + "\\";
    CreateDirectories(folder, TRUE);
    auto* raw = reinterpret_cast<BYTE*>(&record.info);
    record.info.lGroupKey = item.groupKey;
    record.info.lSecondKey = item.secondKey;
    raw[kFavouriteKindAt] = static_cast<BYTE>(item.kind & 0xFF);
    const WORD kind16 = static_cast<WORD>(serverKind);
    std::memcpy(raw + kFavouriteServerKindAt, &kind16, 2);
    const size_t titleLength = strnlen(item.title, kCommentaryTitleWidth);
    if (item.kind == 1) {
        std::memcpy(record.info.szTitle, item.title, titleLength);
        std::memcpy(raw + kFavouritePathAt, item.text,
                    static_cast<size_t>(std::min(item.textLength, kCommentaryReferenceWidth)));
    } else {
        if (titleLength > 0)
            std::memcpy(record.info.szTitle, item.title, titleLength);
        else
            std::memcpy(record.info.szTitle, item.text,
                        WholeGbkPrefix(item.text, item.textLength, kCommentaryTitleWidth));
        char fileName[32] = {};
        std::snprintf(fileName, sizeof(fileName), "%d%d.cnt", static_cast<int>(item.groupKey),
                      static_cast<int>(item.secondKey));
        std::memcpy(raw + kFavouritePathAt, fileName,
                    std::min(std::strlen(fileName), static_cast<size_t>(kCommentaryFileNameWidth)));
        if (!WriteFileWhole(folder + fileName, item.text, static_cast<size_t>(item.textLength)))
            return;
    }
    ListCommentaryFavourite(record, favourites + name + ".fav");
}
