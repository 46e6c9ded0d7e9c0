#include "lmr/frame/received_data_files.h"

#include "lmr/frame/received_answer_files.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/config/zov_zip_api.h"
#include "common/stock/bourse_registry.h"
#include "common/store/received_finance_file.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kArchiveStampOffset = 16;
constexpr int kArchiveKindOffset = 28;
constexpr int kArchiveNameOffset = 68;
constexpr int kArchiveNameWidth = 192;
constexpr char kSystemBlocksFile[] = "sysblock";
// The folder kinds of the setting bundles: the only folders an archive may fill.
constexpr int kBundleFolderKinds[] = {27, 4, 5, 28, 24, 25, 26, 23, 30, 48};

void Stamp(LPCSTR name, int value) {
    WriteIniInt("LastUpdated", name, value, GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
}

int MarketDate() {
    const CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    return shanghai != nullptr ? static_cast<int>(shanghai->tradeDate) : 0;
}

// The archive written into the settings folder and unpacked into the folder.
bool Unpack(const CString& name, std::string_view data, const CString& folder) {
    const CString archive = GetUserPath(kUserPathSettings, 0) + name;
    return WriteReceivedFile(archive, data) && ExtractZipArchive(archive, folder) != 0;
}

} // namespace

void SaveDataFileAnswer(const BYTE* answer, int length) {
    std::string_view data;
    if (!ReceivedFileData(answer, length, kNamedFileLengthOffset, kNamedFileDataOffset, &data) ||
        data.empty())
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
        if (const int date = MarketDate(); date != 0)
            Stamp(kSystemBlocksFile, date);
        return;
    case kArchiveAnswer: {
        const int kind = ReadField<LONG>(answer, kArchiveKindOffset);
        const CString name = ReceivedFileName(answer, length, kArchiveNameOffset, kArchiveNameWidth);
        if (name.IsEmpty() || std::find(std::begin(kBundleFolderKinds), std::end(kBundleFolderKinds), kind) ==
                                  std::end(kBundleFolderKinds))
            return;
        if (Unpack(name, data, GetUserPath(kind, 0)))
            Stamp(name, ReadField<LONG>(answer, kArchiveStampOffset));
        return;
    }
    default:
        return;
    }
}
