#include "lmr/frame/received_data_files.h"

#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/setting_bundles.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/user_path.h"
#include "common/config/zov_zip_api.h"
#include "common/stock/bourse_registry.h"
#include "common/store/finance_tables.h"
#include "common/store/received_finance_file.h"
#include "platform/base/bounded_bytes.h"

#include <memory>
#include <string_view>

namespace {

constexpr char kSystemBlocksFile[] = "sysblock";
// What a received archive may unpack to, all its entries together.
constexpr unsigned long long kMostUnpackedBytes = 256ull << 20;

void Stamp(LPCSTR name, int value) {
    WriteIniInt("LastUpdated", name, value, ProgramProfileFile());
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

void SaveFinanceRecords(const BoundedBytes& answer) {
    const int count = answer.Field<WORD>(kRecordsCountOffset);
    for (int i = 0; i < count; ++i) {
        const BoundedBytes entry = answer.Part(kRecordsOffset + i * kFinanceEntrySize, kFinanceEntrySize);
        if (entry.Size() < kFinanceEntrySize)
            break;
        const CodeInfo code = entry.Field<CodeInfo>(0);
        const HisFinanceData figures = entry.Field<HisFinanceData>(sizeof(CodeInfo));
        if (HisFinanceData* held = FindFinanceData(&code)) {
            *held = figures;
            continue;
        }
        auto added = std::make_unique<HisFinanceData>(figures);
        if (AddFinanceEntry(&code, added.get()))
            added.release();
    }
    StampWithMarketDate("curfinance.fin");
    LoadFinanceData(GetFinanceFilePath());
}

ChuQuanData MakeExRightsEvent(const BoundedBytes& item) {
    ChuQuanData event{};
    event.kind = 1;
    event.date = item.Field<LONG>(0);
    event.bonus = item.Field<float>(4);
    event.rightsRatio = item.Field<float>(8);
    event.rightsPrice = item.Field<float>(12);
    event.dividend = item.Field<float>(16);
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

void SaveExRightsRecords(const BoundedBytes& answer) {
    const int length = static_cast<int>(answer.Size());
    const LONG stated = answer.Field<LONG>(kRecordsCountOffset);
    const int end = stated < 0 || stated > length - kRecordsOffset ? length : kRecordsOffset + stated;
    int at = kRecordsOffset;
    while (at + kExRightsGroupHead <= end && answer.Field<LONG>(static_cast<size_t>(at)) != kExRightsEnd) {
        const CodeInfo code = answer.Field<CodeInfo>(static_cast<size_t>(at));
        at += kExRightsGroupHead;
        while (at + 4 <= end && answer.Field<LONG>(static_cast<size_t>(at)) != kExRightsEnd) {
            if (at + kExRightsItemSize > end)
                break;
            AppendExRightsEvent(code,
                                MakeExRightsEvent(answer.Part(static_cast<size_t>(at), kExRightsItemSize)));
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
    const BoundedBytes whole(answer, static_cast<size_t>(length));
    switch (whole.Field<WORD>(0)) {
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
        const int kind = whole.Field<LONG>(kArchiveKindOffset);
        const CString name = ReceivedFileName(answer, length, kArchiveNameOffset, kArchiveNameWidth);
        if (name.IsEmpty() || !IsSettingBundleFolder(kind))
            return;
        if (Unpack(name, data, GetUserPath(kind, 0)))
            Stamp(name, whole.Field<LONG>(kArchiveStampOffset));
        return;
    }
    default:
        return;
    }
}

void SaveDataRecordsAnswer(const BYTE* answer, int length) {
    if (answer == nullptr || length < kRecordsOffset)
        return;
    const BoundedBytes records(answer, static_cast<size_t>(length));
    if (records.Field<WORD>(0) == kFinanceRecordsAnswer)
        SaveFinanceRecords(records);
    else if (records.Field<WORD>(0) == kExRightsRecordsAnswer)
        SaveExRightsRecords(records);
}
