// What a session asks for once it has logged in, beyond the pages' own requests: the files of the
// settings folder that servers keep newer versions of (the news ticker, the welcome page, the list
// of the program's file versions that the upgrade check reads, the selection and block tables, the
// files the negative-index list names, the extended code list), then the setting bundles and data
// files.
// Each goes out on the channel of the server kind that logged in; a server without the file answers
// it empty.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/startup_requests.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/process_texts.h"

#include "common/config/channel_routing.h"
#include "common/config/info_request.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"

#include <cstring>
#include <memory>

namespace {

// Where a file request carries the program's version, for the servers that answer by version.
constexpr size_t kVersionTextOffset = 36;
// The version runs up to the file's name.
constexpr size_t kVersionTextWidth = kInfoPathOffset - kVersionTextOffset;
constexpr WORD kPlainFileKind = 0;
constexpr WORD kVersionedFileKind = 2;
constexpr const char* kNegativeIndexFile = "NegativeIndex.ini";
constexpr const char* kNegativeIndexSection = "SHOWVALUE";

struct StartupFile {
    CString name;
    WORD kind = kPlainFileKind;
    bool carriesVersion = false;
};

// The files the negative-index list shows: each key names its file, or is its name without ".ini".
void AddNegativeIndexFiles(const CString& folder, std::vector<StartupFile>& files) {
    const CString list = folder + kNegativeIndexFile;
    if (::GetFileAttributes(list) == INVALID_FILE_ATTRIBUTES)
        return;
    CStringArray keys;
    ReadIniKeyNames(kNegativeIndexSection, keys, list);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CString named = ReadIniStringDefault(kNegativeIndexSection, keys[i], "", list);
        files.push_back({named.IsEmpty() ? keys[i] + ".ini" : named});
    }
}

std::vector<StartupFile> StartupFiles(const CString& folder) {
    std::vector<StartupFile> files{
        {DynNewsIniName()},  {WelcomePageName()}, {"clientversion.ini", kPlainFileKind, true},
        {"sjsxxn.ini"},      {"condition.ini"},   {"SelectStockTree.ini"},
        {"StockToBlock.ini"}};
    AddNegativeIndexFiles(folder, files);
    files.push_back({"DavudiRarEvir.ini", kVersionedFileKind, true});
    files.push_back({"CodeListExtend.ini"});
    return files;
}

} // namespace

void CUOChildFrame::SendStartupRequests(int serverKind) {
    const int channel = ChannelOfServerKind(serverKind);
    if (channel == 0)
        return;
    const CString folder = GetUserPath(kUserPathSettings, 0);
    const CString version = CMainFrame::GetVersionName();
    for (const StartupFile& file : StartupFiles(folder)) {
        WORD length = 0;
        std::unique_ptr<BYTE[]> request(
            BuildDownloadFileRequest(folder + file.name, NextAskSerial(1), &length, TRUE, 0, file.kind));
        if (request == nullptr)
            continue;
        if (file.carriesVersion)
            std::strncpy(reinterpret_cast<char*>(request.get()) + kVersionTextOffset, version,
                         kVersionTextWidth - 1);
        SetRequestChannel(request.get(), length, serverKind);
        SendServerRequest(request.get(), length, kSendExactChannel, channel);
    }
    for (const StartupRequest& request : BuildStartupDataRequests(serverKind, NextAskSerial(1)))
        SendServerRequest(request.data(), static_cast<int>(request.size()), kSendExactChannel, channel);
}
