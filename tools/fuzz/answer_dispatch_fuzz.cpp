// A server's answer as the page frame takes it from a channel, with the table of outstanding
// requests in front of its dispatch: the first byte picks one of the answer kinds that write files
// (its low seven bits) and whether the program asked for it (its high bit: a request made from the
// answer's own fields is noted first, as the frame notes what it sends); the rest is the answer as
// it came. Unasked answers take the refusing path, asked ones are dispatched and filed in a program
// folder of the run's own. The table keeps what earlier inputs noted, as the program keeps what it
// sent, within its bound.
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/services/service_slot.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_request.h"
#include "common/config/user_path.h"
#include "common/store/file_answer_layouts.h"
#include "common/store/outstanding_requests.h"
#include "common/store/uo_disk.h"
#include "platform/base/file_functions.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr WORD kKinds[] = {0x0501,
                           0x0502,
                           0x0503,
                           0x0504,
                           0x0505,
                           kSiteSettingsAnswer,
                           kBlockFileAnswer,
                           kExtensionFileAnswer,
                           kFinanceRecordsAnswer,
                           kExRightsRecordsAnswer,
                           kSystemBlocksAnswer,
                           kArchiveAnswer,
                           kFinanceFileAnswer,
                           kExRightsFileAnswer,
                           kAccountServiceAnswer};

// Copies the answer's bytes from..from+width to the request at to, as far as the answer reaches.
void CopyField(const std::vector<BYTE>& answer, size_t from, std::vector<BYTE>& request, size_t to,
               size_t width) {
    if (answer.size() > from)
        std::memcpy(request.data() + to, answer.data() + from, std::min(width, answer.size() - from));
}

std::vector<BYTE> RequestOf(WORD type, const std::vector<BYTE>& answer) {
    std::vector<BYTE> request(kRequestHeadSize + 400, 0);
    WORD asked = type;
    switch (type) {
    case kSiteSettingsAnswer: {
        // A site's settings file answers the request for the file of its name.
        const std::string name(
            reinterpret_cast<const char*>(answer.data()) + kSiteSettingsPathOffset,
            answer.size() > kSiteSettingsPathOffset
                ? strnlen(reinterpret_cast<const char*>(answer.data()) + kSiteSettingsPathOffset,
                          std::min<size_t>(kSiteSettingsPathWidth, answer.size() - kSiteSettingsPathOffset))
                : 0);
        WORD length = 0;
        std::unique_ptr<BYTE[]> file(BuildDownloadFileRequest(
            (GetUserPath(kUserPathSettings, 0) + name.c_str()).GetString(), 1, &length, TRUE, 0, 0));
        return file ? std::vector<BYTE>(file.get(), file.get() + length) : std::vector<BYTE>();
    }
    case kBlockFileAnswer:
        CopyField(answer, kAnswerRequesterOffset, request, kAnswerRequesterOffset, 4);
        CopyField(answer, kBlockNameOffset, request, kBlockRequestNameOffset, kBlockNameWidth);
        break;
    case kExtensionFileAnswer:
        CopyField(answer, kExtensionNameOffset, request, kExtensionRequestNameOffset, kExtensionNameWidth);
        break;
    case kArchiveAnswer:
        request.resize(kBundleRequestSize);
        CopyField(answer, kArchiveNameOffset, request, kBundleRequestNameOffset, kArchiveNameWidth);
        CopyField(answer, kArchiveKindOffset, request, kBundleRequestKindOffset, 4);
        break;
    case kFinanceFileAnswer:
        asked = kFinanceRecordsAnswer;
        break;
    case kExRightsFileAnswer:
        asked = kExRightsRecordsAnswer;
        break;
    case kAccountServiceAnswer:
        CopyField(answer, kAnswerRequesterOffset, request, kAnswerRequesterOffset, 4);
        break;
    default:
        // Past the heads, an information request's fields lie where its answer's do.
        CopyField(answer, kAnswerHeadSize, request, kRequestHeadSize, 400);
        break;
    }
    std::memcpy(request.data(), &asked, sizeof asked);
    return request;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CUOChildFrame* const frame = [] {
        UseFuzzProgramFolder("answer_dispatch_fuzz");
        UseDemoMarketsForTheRun();
        // Prompts and notices a server's answer asks for are not shown here.
        static ServiceSet services;
        services.Fill(OpenPromptSink, [](const CString&, int) {});
        return new CUOChildFrame;
    }();
    if (size < 3 || size > 0x10000)
        return 0;
    // The data sets the records answers add to start empty for each input, as one session's do:
    // grown over the run, reading them again would be all the run does.
    for (const char* grown : {"default.PWR", "curfinance.fin", "exright.dat"})
        ::DeleteFile(GetUserPath(kUserPathSettings, 0) + grown);
    std::vector<BYTE> answer(data + 1, data + size);
    const WORD type = kKinds[(data[0] & 0x7F) % std::size(kKinds)];
    std::memcpy(answer.data(), &type, sizeof type);
    // A formula package is handed to the formula library, which this run has not: without it the
    // program ends, as it must.
    if (type == kExtensionFileAnswer) {
        const CString name = ReceivedFileName(answer.data(), static_cast<int>(answer.size()),
                                              kExtensionNameOffset, kExtensionNameWidth);
        if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(".fun") == 0)
            return 0;
    }
    if (data[0] & 0x80) {
        const std::vector<BYTE> request = RequestOf(type, answer);
        NoteSentRequests(request.data(), static_cast<int>(request.size()));
    }
    CommNotifyRecord record = WholePacketRecord(answer);
    record.dwHandle = 0x7777;
    frame->OnAnswerPacket(&record);
    return 0;
}
