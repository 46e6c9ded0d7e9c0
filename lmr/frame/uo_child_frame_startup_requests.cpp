// What a session asks for once it has logged in, beyond the pages' own requests: the files of the
// settings folder that servers keep newer versions of (the news ticker, the welcome page, the
// selection and block tables, the extended code list), then the setting bundles and data files.
// Each goes out on the channel of the server kind that logged in; a server without the file answers
// it empty.
#include "lmr/chart/ask_records.h"
#include "lmr/frame/startup_requests.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/tables/process_texts.h"

#include "common/config/channel_routing.h"
#include "common/config/info_request.h"
#include "common/config/user_path.h"

#include <memory>

namespace {

constexpr const char* kStartupFiles[] = {"sjsxxn.ini", "condition.ini", "SelectStockTree.ini",
                                         "StockToBlock.ini", "CodeListExtend.ini"};

} // namespace

void CUOChildFrame::SendStartupRequests(int serverKind) {
    const int channel = ChannelOfServerKind(serverKind);
    if (channel == 0)
        return;
    const CString folder = GetUserPath(kUserPathSettings, 0);
    std::vector<CString> names{DynNewsIniName(), WelcomePageName()};
    names.insert(names.end(), std::begin(kStartupFiles), std::end(kStartupFiles));
    for (const CString& name : names) {
        WORD length = 0;
        std::unique_ptr<BYTE[]> request(
            BuildDownloadFileRequest(folder + name, NextAskSerial(1), &length, TRUE, 0, 0));
        if (request == nullptr)
            continue;
        SetRequestChannel(request.get(), length, serverKind);
        SendServerRequest(request.get(), length, kSendExactChannel, channel);
    }
    for (const StartupRequest& request : BuildStartupDataRequests(serverKind, NextAskSerial(1)))
        SendServerRequest(request.data(), static_cast<int>(request.size()), kSendExactChannel, channel);
}
