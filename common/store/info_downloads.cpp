#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/config/whole_file_write.h"
#include "common/messages/received_file_record.h"
#include "common/messages/registered_messages.h"
#include "common/store/block_def_import.h"
#include "common/store/chart_request.h"
#include "common/store/info_answers.h"
#include "common/store/local_data_saving.h"
#include "common/store/outstanding_requests.h"
#include "common/store/program_settings_files.h"
#include "common/store/received_finance_file.h"
#include "common/store/uo_disk.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr char kDownloadStateFile[] = "DownLoadCfg.cfg";
constexpr char kBlockPairName[] = "sysblock";
constexpr ULONG_PTR kSimulatedCodeListCopyId = 304;
constexpr WPARAM kNewClientVersionNotice = 9;
constexpr WPARAM kNameListNoticeOffset = 113;
constexpr int kBlockUpdatePolls = 10;
constexpr DWORD kBlockUpdatePollMs = 200;

std::atomic<BlockUpdateWorker>& InstalledBlockUpdateWorker() {
    static std::atomic<BlockUpdateWorker> worker{BlockDefImportThread};
    return worker;
}

std::atomic<HWND>& SimulatedCodeListRequester() {
    static std::atomic<HWND> window{nullptr};
    return window;
}

// Low byte: a "sysblock" data file has arrived; high byte: its definition file.
struct BlockPairArrival {
    std::mutex lock;
    WORD flags = 0;
};

BlockPairArrival& BlockPairArrivals() {
    static BlockPairArrival arrival;
    return arrival;
}

HWND DownloadMainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

struct DownloadNameParts {
    CString name;
    CString extension;
};

DownloadNameParts SplitDownloadName(const CString& fileName) {
    const int dot = fileName.ReverseFind('.');
    if (dot < 0)
        return {fileName, CString()};
    return {fileName.Left(dot), fileName.Mid(dot)};
}

// Where a received answer goes and what else it asks for.
struct InfoTarget {
    CString folder;
    CString fileName;
    bool simulatedCodeList = false;
};

CString InfoAnswerText(const ChartRequest& answer, int offset, int width) {
    return InfoRecordText(answer.bytes, answer.length, offset, width);
}

// Whole-file downloads that are not stored here: the welcome page is dropped, the name list goes to
// the main window, which files it itself, and the financial and ex-rights files are left to the data
// installation, which puts them into the tables.
bool IsHandedOverDownload(const ChartRequest& answer, const CString& fileName) {
    LONG n = 0;
    answer.Field(kInfoAnswerLengthAt, &n, sizeof(n));
    const bool whole = n > 0 && n <= answer.length - kInfoAnswerTextAt;
    if (fileName.CompareNoCase("CodeListExtend.ini") == 0) {
        // The main window files the list itself, from the bytes that came.
        HWND main = DownloadMainWindow();
        if (main != nullptr && whole) {
            const ReceivedFileRecord record{fileName, n, answer.bytes + kInfoAnswerTextAt};
            SendMessage(main, messages::GetMainWindowMessage(),
                        messages::GetMainWindowMessage() + kNameListNoticeOffset,
                        reinterpret_cast<LPARAM>(&record));
        }
        return true;
    }
    if (fileName.CompareNoCase("curfinance.fin") == 0 || fileName.CompareNoCase("exright.dat") == 0) {
        if (whole)
            InstallReceivedFinanceFile(answer.bytes + kInfoAnswerTextAt, n, fileName);
        return true;
    }
    return fileName.CompareNoCase("welcome.htm") == 0;
}

// The folder of a whole-file download by its name.
void DownloadTarget(const CString& fileName, InfoTarget* target) {
    const DownloadNameParts parts = SplitDownloadName(fileName);
    target->fileName = fileName;
    if (fileName.CompareNoCase("monicodedata.dat") == 0) {
        target->folder = GetAppPath() + "Rorovozi\\JySetting\\";
        target->fileName = "MoniCodeData.dat";
        target->simulatedCodeList = true;
        CreateDirectories(target->folder, TRUE);
    } else if (parts.extension.CompareNoCase(".cfg") == 0 || parts.extension.CompareNoCase(".htm") == 0 ||
               parts.extension.CompareNoCase(".ini") == 0 || parts.extension.CompareNoCase(".chm") == 0 ||
               parts.name.CompareNoCase(kBlockPairName) == 0 || fileName.CompareNoCase("hkstatic.dat") == 0) {
        // A help file waits here until the user asks for help: nothing a server sends is opened on
        // its own.
        target->folder = GetUserPath(kUserPathSettings, 0);
    } else {
        target->folder = GetUserPath(8, 0);
    }
}

bool FindInfoTarget(const ChartRequest& answer, InfoTarget* target) {
    const WORD type = answer.Type();
    const CString fileName = InfoFiledName(answer.bytes, answer.length, kAnswerHeadSize);
    if (fileName.IsEmpty())
        return false;
    if (type == kInfoDownloadRequest) {
        if (IsProgramSettingsFile(fileName) || IsHandedOverDownload(answer, fileName))
            return false;
        DownloadTarget(fileName, target);
        return true;
    }
    if (type == kInfoUserFileRequest) {
        target->folder = GetUsrDefInfoPath();
        target->fileName = fileName;
        return true;
    }
    CString pattern;
    if (!GetAnswerStock(answer.bytes) ||
        !ResolveInfoCacheFolder(answer.bytes, answer.length, kInfoAnswerDescriptorAt, &target->folder,
                                &pattern))
        return false;
    target->fileName = fileName;
    return true;
}

} // namespace

namespace {

void TellSimulatedCodeListRequester(const CString& path) {
    HWND requester = SimulatedCodeListRequester().load();
    if (!requester || !IsWindow(requester))
        return;
    COPYDATASTRUCT data{};
    data.dwData = kSimulatedCodeListCopyId;
    data.cbData = static_cast<DWORD>(path.GetLength());
    data.lpData = const_cast<char*>(static_cast<LPCSTR>(path));
    SendMessage(requester, WM_COPYDATA, reinterpret_cast<WPARAM>(requester), reinterpret_cast<LPARAM>(&data));
}

// Starts the worker on the received pair; waits a bounded time for it to take the texts. The record
// is shared with the worker's thread, so it outlives a wait that ends first.
int StartBlockUpdate() {
    const BlockUpdateWorker worker = InstalledBlockUpdateWorker().load();
    if (!worker)
        return 0;
    auto start = std::make_shared<BlockUpdateStart>();
    const CString settings = GetUserPath(kUserPathSettings, 0);
    start->definitionFile = settings + kBlockPairName + ".ini";
    start->dataFile = settings + kBlockPairName + ".dat";
    start->blockFolder = GetUserPath(0, 0);
    start->window = DownloadMainWindow();
    start->message = messages::DownloadUoMessage();
    std::thread([start, worker] { worker(start.get()); }).detach();
    for (int poll = 0; poll < kBlockUpdatePolls && !start->started.load(); ++poll)
        Sleep(kBlockUpdatePollMs);
    return 1;
}

} // namespace

void SetBlockUpdateWorker(BlockUpdateWorker worker) {
    InstalledBlockUpdateWorker().store(worker ? worker : BlockDefImportThread);
}

void SetSimulatedCodeListRequester(HWND window) {
    SimulatedCodeListRequester().store(window);
}

int OnDownloadedFile(const BYTE* bytes, int length) {
    const ChartRequest answer{bytes, length};
    if (answer.Type() != kInfoDownloadRequest)
        return 0;
    const CString path = InfoAnswerText(answer, kInfoAnswerPathAt, kInfoPathWidth);
    const DownloadNameParts parts = SplitDownloadName(CleanInfoFileName(path));
    if (parts.name.CompareNoCase(kBlockPairName) == 0) {
        BlockPairArrival& arrival = BlockPairArrivals();
        {
            std::lock_guard<std::mutex> hold(arrival.lock);
            arrival.flags |= parts.extension.CompareNoCase(".ini") == 0 ? 0x0100 : 0x0001;
            if (arrival.flags != 0x0101)
                return 0;
            arrival.flags = 0;
        }
        return StartBlockUpdate();
    }
    if (path.CompareNoCase("clientversion.ini") == 0) {
        if (HWND main = DownloadMainWindow())
            PostMessage(main, messages::DownloadDataMessage(), kNewClientVersionNotice, 0);
        return 1;
    }
    return 0;
}

void StoreInfoAnswer(const BYTE* bytes, int length) {
    const ChartRequest answer{bytes, length};
    const WORD type = answer.Type();
    if (type < kInfoIndexRequest || type > kInfoDownloadRequest || length < kInfoAnswerTextAt ||
        !TakeAnsweredInfoRequest(bytes, length))
        return;
    InfoTarget target;
    if (!FindInfoTarget(answer, &target))
        return;
    DownloadStateRecord state{};
    std::memcpy(state.bytes, bytes + kInfoAnswerStateAt, sizeof(state.bytes));
    CUOTools::WriteDownloadState(&state, target.folder, target.fileName, kDownloadStateFile);
    LONG n = 0;
    answer.Field(kInfoAnswerLengthAt, &n, sizeof(n));
    if (n < 0 || n > length - kInfoAnswerTextAt)
        return;
    const CString path = target.folder + target.fileName;
    if (!WriteFileWhole(path, bytes + kInfoAnswerTextAt, static_cast<size_t>(n)))
        return;
    // The requester is told only once the list is on disk.
    if (target.simulatedCodeList)
        TellSimulatedCodeListRequester(path);
    OnDownloadedFile(bytes, length);
}
