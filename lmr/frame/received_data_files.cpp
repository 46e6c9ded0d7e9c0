#include "lmr/frame/received_data_files.h"

#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/setting_bundles.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/config/zov_zip_api.h"
#include "common/stock/bourse_registry.h"
#include "common/store/finance_tables.h"
#include "common/store/received_finance_file.h"
#include "platform/base/byte_fields.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr char kSystemBlocksFile[] = "sysblock";
// What a received archive may unpack to, all its entries together.
constexpr unsigned long long kMostUnpackedBytes = 256ull << 20;

void Stamp(LPCSTR name, int value) {
    WriteIniInt("LastUpdated", name, value, GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
}

int MarketDate() {
    const CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    return shanghai != nullptr ? static_cast<int>(shanghai->tradeDate) : 0;
}

constexpr int kRecordsCountOffset = 16;
constexpr int kRecordsOffset = 20;
constexpr int kFinanceEntrySize = 168;
constexpr int kExRightsGroupHead = 16;
constexpr int kExRightsItemSize = 20;
constexpr LONG kExRightsEnd = -1;

void StampWithMarketDate(LPCSTR name) {
    if (const int date = MarketDate(); date != 0)
        Stamp(name, date);
}

void SaveFinanceRecords(const BYTE* answer, int length) {
    const int count = ReadField<WORD>(answer, kRecordsCountOffset);
    for (int i = 0; i < count && kRecordsOffset + (i + 1) * kFinanceEntrySize <= length; ++i) {
        const BYTE* entry = answer + kRecordsOffset + i * kFinanceEntrySize;
        const CodeInfo code = ReadField<CodeInfo>(entry, 0);
        if (HisFinanceData* held = FindFinanceData(&code)) {
            std::memcpy(held, entry + sizeof(CodeInfo), sizeof(HisFinanceData));
            continue;
        }
        auto added = std::make_unique<HisFinanceData>();
        std::memcpy(added.get(), entry + sizeof(CodeInfo), sizeof(HisFinanceData));
        if (AddFinanceEntry(&code, added.get()))
            added.release();
    }
    StampWithMarketDate("curfinance.fin");
    LoadFinanceData(GetFinanceFilePath());
}

ChuQuanData MakeExRightsEvent(const BYTE* item) {
    ChuQuanData event{};
    event.kind = 1;
    event.date = ReadField<LONG>(item, 0);
    event.bonus = ReadField<float>(item, 4);
    event.rightsRatio = ReadField<float>(item, 8);
    event.rightsPrice = ReadField<float>(item, 12);
    event.dividend = ReadField<float>(item, 16);
    const float sum = 1 + event.bonus + event.rightsRatio;
    event.ratio = event.bonus + event.rightsRatio == 0 ? 1.0f : sum;
    event.offset = event.rightsPrice * event.rightsRatio - event.dividend;
    return event;
}

// The events of a code go after those it has.
void AppendExRightsEvent(const CodeInfo& code, const ChuQuanData& event) {
    auto held = std::make_unique<ChuQuanData>(event);
    if (ExRightsList* list = GetExRightsData(&code)) {
        list->Add(held.release());
        return;
    }
    auto created = std::make_unique<ExRightsList>();
    created->Add(held.get());
    if (AddExRightsList(&code, created.get())) {
        created.release();
        held.release();
    }
}

void SaveExRightsRecords(const BYTE* answer, int length) {
    const LONG stated = ReadField<LONG>(answer, kRecordsCountOffset);
    const int end = stated < 0 || stated > length - kRecordsOffset ? length : kRecordsOffset + stated;
    int at = kRecordsOffset;
    while (at + kExRightsGroupHead <= end &&
           ReadField<LONG>(answer, static_cast<size_t>(at)) != kExRightsEnd) {
        const CodeInfo code = ReadField<CodeInfo>(answer, static_cast<size_t>(at));
        at += kExRightsGroupHead;
        while (at + 4 <= end && ReadField<LONG>(answer, static_cast<size_t>(at)) != kExRightsEnd) {
            if (at + kExRightsItemSize > end)
                break;
            AppendExRightsEvent(code, MakeExRightsEvent(answer + at));
            at += kExRightsItemSize;
        }
        at += 4;
    }
    StampWithMarketDate("exright.dat");
    LoadExRightsFile(GetExRightsFilePath());
}

// The archive written into the settings folder and unpacked into the folder.
bool Unpack(const CString& name, std::string_view data, const CString& folder) {
    const CString archive = GetUserPath(kUserPathSettings, 0) + name;
    return WriteReceivedFile(archive, data) &&
           ExtractReceivedArchive(archive, folder, kMostUnpackedBytes) != 0;
}

} // namespace

void SaveDataFileAnswer(const BYTE* answer, int length) {
    std::string_view data;
    if (!ReceivedFileData(answer, length, kDataFileLengthOffset, kDataFileDataOffset, &data) || data.empty())
        return;
    const auto* bytes = reinterpret_cast<const BYTE*>(data.data());
    const int size = static_cast<int>(data.size());
    switch (ReadField<WORD>(answer, 0)) {
    case kFinanceFileAnswer:
        // The installer stamps what it loads.
        InstallReceivedFinanceFile(bytes, size, "curfinance.fin");
        return;
    case kExRightsFileAnswer:
        InstallReceivedFinanceFile(bytes, size, "exright.dat");
        return;
    case kSystemBlocksAnswer:
        if (!Unpack(kSystemBlocksFile, data, GetUserPath(0, 0)))
            return;
        GetPublicData()->ReloadSystemBlockNames();
        StampWithMarketDate(kSystemBlocksFile);
        return;
    case kArchiveAnswer: {
        const int kind = ReadField<LONG>(answer, kArchiveKindOffset);
        const CString name = ReceivedFileName(answer, length, kArchiveNameOffset, kArchiveNameWidth);
        if (name.IsEmpty() || !IsSettingBundleFolder(kind))
            return;
        if (Unpack(name, data, GetUserPath(kind, 0)))
            Stamp(name, ReadField<LONG>(answer, kArchiveStampOffset));
        return;
    }
    default:
        return;
    }
}

void SaveDataRecordsAnswer(const BYTE* answer, int length) {
    if (answer == nullptr || length < kRecordsOffset)
        return;
    if (ReadField<WORD>(answer, 0) == kFinanceRecordsAnswer)
        SaveFinanceRecords(answer, length);
    else if (ReadField<WORD>(answer, 0) == kExRightsRecordsAnswer)
        SaveExRightsRecords(answer, length);
}
