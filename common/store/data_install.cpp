/*
 * Carries out one installation request from start to final log. The request's flags choose between
 * a financial-statement file, bar sources and a merge of the store. For bars, the path is first
 * split into sources; each source gets a reader, which is asked for the bars of one stock after
 * another, and what it returns is saved as day bars. The run object carries window, continue flag,
 * log and stock list through these steps; progress is sent along the way, the log once at the end.
 */
#include "common/store/data_install.h"

#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info.h"
#include "common/stock/market_kind.h"
#include "common/store/finance_history_install.h"
#include "common/store/install_sources.h"
#include "common/store/local_data_path.h"
#include "platform/base/exception.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr WPARAM kCompileFinanceNotice = 0x1002;

// The readers a run makes are its own; the store's folder reader is shared and never deleted.
struct HeldReader {
    CDataManagerBase* reader = nullptr;
    HeldReader() = default;
    // A copy would delete the same reader a second time.
    HeldReader(const HeldReader&) = delete;
    HeldReader& operator=(const HeldReader&) = delete;
    ~HeldReader() { Release(); }
    // Can run early and again from the destructor: the pointer is null after the first call, and
    // deleting null does nothing.
    void Release() {
        if (reader != InstallFolderReader())
            delete reader;
        reader = nullptr;
    }
};

// Done also covers a source that could not be opened, so the next one still gets its turn; Stopped
// is the user's cancel and ends the whole list.
enum class SourceOutcome { Done, Stopped };

struct InstallRun {
    HWND window = nullptr;
    InstallContinueFlag* flag = nullptr;
    CString log;
    CArray<StockUserInfo*, StockUserInfo*> stocks;
};

CString InstalledStockLine(int number, const StockUserInfo& stock) {
    CString line;
    line.Format(" %04i.股票 ", number);
    return line + CodeInfoToText(&stock.code) + "-" + stock.GetName() + " 数据成功安装!\r\n";
}

SourceOutcome InstallOneSource(InstallRun& run, const CString& source) {
    const LONG stockCount = static_cast<LONG>(run.stocks.GetSize());
    SendInstallProgress(run.window, kInstallWorking, stockCount, 0, source);
    int flags = 0;
    HeldReader held;
    held.reader = ClassifyInstallSource(source, flags, nullptr);
    if ((flags & 0xF000) == kSourceFolder)
        SetInstallSourceFolder(source);
    // Clears the folder on every way out, exceptions included. Being declared after held, it is
    // destroyed first, so the folder is reset before the reader goes.
    struct FolderReset {
        ~FolderReset() { SetInstallSourceFolder(CString()); }
    } folderReset;
    if (!held.reader) {
        run.log += "打开文件 " + source + " 错误!!!\r\n\r\n";
        return SourceOutcome::Done;
    }
    if (!held.reader->OpenSource(source, run.flag)) {
        run.log += "初始化文件 " + source + " 失败，请您确认磁盘空间是否够用!!!\r\n\r\n";
        held.Release();
        SendInstallProgress(run.window, kInstallSourceFailed, stockCount, 0, source);
        return SourceOutcome::Done;
    }
    run.log += "):安装文件 " + source + " 数据开始!!!\r\n\r\n";
    // Asked again here because the user may have cancelled while the source was being opened.
    if (!InstallMayGoOn(run.flag)) {
        run.log += "被用户强制终止!!!\r\n\r\n";
        return SourceOutcome::Stopped;
    }
    // The period goes to offset 0 and stays; the code at offset 20 is overwritten for each stock,
    // with 8 bytes left for it. Flags of 0x2010 give period 0x10.
    BYTE request[28] = {};
    const SHORT period = static_cast<SHORT>(flags & 0x00F0);
    std::memcpy(request, &period, sizeof(period));
    SendInstallProgress(run.window, kInstallWorking, stockCount, 0, source);
    const bool dad = HasExtension(source, "dad");
    int installed = 0;
    for (INT_PTR i = 0; i < run.stocks.GetSize(); ++i) {
        if (!InstallMayGoOn(run.flag)) {
            run.log += "\r\n被用户强制终止!!!\r\n\r\n";
            return SourceOutcome::Stopped;
        }
        const StockUserInfo& stock = *run.stocks[i];
        std::memcpy(request + 20, &stock.code, sizeof(CodeInfo));
        CHqDataBuffer* bars = held.reader->ReadStockBars(request, GetPriceUnit(&stock.code));
        // No buffer counts as no bars, and the division drops an incomplete record at the end.
        const int count = bars ? bars->Size() / static_cast<int>(sizeof(StockDay)) : 0;
        if (count > 0) {
            auto* records = reinterpret_cast<StockDay*>(bars->Data());
            if (dad)
                ScaleBarAmounts(records, count, 1000.0);
            BarRequestBody body{};
            body.periodCount = 1;
            body.periodUnit = kPeriodDay;
            body.code = stock.code;
            // The number moves on only after a successful save, so the log lines of a source count
            // 0, 1, 2 without gaps however many stocks had no bars.
            if (CDataManagerBase::SaveAfterCloseData(&body, records, count))
                run.log += InstalledStockLine(installed++, stock);
        }
        SendInstallProgress(run.window, kInstallWorking, stockCount, static_cast<LONG>(i + 1), source);
    }
    held.Release();
    run.log += "\r\n):安装文件 " + source + " 数据结束!!!\r\n\r\n";
    return SourceOutcome::Done;
}

// false when the run was stopped or the source was of no known kind.
bool InstallBarSources(InstallRun& run, const CString& path) {
    std::vector<CString> sources;
    int flags = 0;
    // Given a list, the call names the sources and hands out no reader; InstallOneSource
    // classifies each of them again to get one.
    ClassifyInstallSource(path, flags, &sources);
    if (sources.empty()) {
        run.log += "无法识别的数据格式!!!\r\n\r\n";
        return false;
    }
    for (const CString& source : sources) {
        // Caught per source, so one that throws is reported and the rest still run. Unwinding has
        // released its reader and folder by then.
        try {
            if (InstallOneSource(run, source) == SourceOutcome::Stopped)
                return false;
        } catch (CException* e) {
            e->Delete();
            SendInstallProgress(run.window, kInstallSourceFailed, 0, 0, source);
        } catch (const std::exception&) {
            SendInstallProgress(run.window, kInstallSourceFailed, 0, 0, source);
        }
    }
    return true;
}

// After an unexpected failure the window is told once and then forgotten.
void AbandonInstallRun(InstallRun& run) {
    // With the run's window null, InstallDataFiles sends no finishing notice afterwards. With the
    // process-wide one null too, the next request's window can take its place.
    run.log += "处理过程中出现异常错误,不能完整进行!!!\r\n\r\n";
    SendInstallProgress(run.window, kInstallRunFailed, 0, 0, CString());
    SetInstallWindow(nullptr);
    run.window = nullptr;
}

} // namespace

// A null request or the nothing flag returns without any notice. The source flag wins over the
// merge flag when both are set.
void InstallDataFiles(DataInstallRequest* request) {
    if (!request || (request->flags & kInstallNothingFlag))
        return;
    if (!GetInstallWindow())
        SetInstallWindow(request->window);
    InstallRun run;
    run.window = GetInstallWindow();
    bool success = true;
    try {
        CollectAllStocks(&run.stocks, 0);
        run.log = "提示信息开始\r\n\r\n";
        if (request->flags & kInstallSourceFlag) {
            run.flag = StartInstallProgress(run.window, CString());
            // Raised before any work, since a flag at 0 reads as a cancel.
            if (run.flag)
                run.flag->store(1);
            if (request->flags & kInstallFinanceFlag) {
                run.log += "操作:\r\n安装财务报表分析数据文件\r\n\r\n路径:\r\n" + request->sourcePath +
                           "\r\n\r\n信息:\r\n";
                if (!request->window)
                    request->window = run.window;
                run.log += InstallFinanceHistoryFile(request->sourcePath, run.window, run.flag) + "\r\n\r\n";
                if (run.window)
                    PostMessage(run.window, messages::CompileDragDataMessage(), kCompileFinanceNotice, 0);
            } else {
                success = InstallBarSources(run, request->sourcePath);
            }
        } else if (request->flags & kInstallMergeFlag) {
            CDataMerger merger;
            merger.SetProgressTarget(run.window, messages::DownloadDataMessage());
            run.log += merger.Generate(request->merge);
        }
    } catch (CException* e) {
        e->Delete();
        AbandonInstallRun(run);
    } catch (const std::exception&) {
        AbandonInstallRun(run);
    }
    if (run.window) {
        // The value is -1 when the user stopped the run or no source was recognised; a source that
        // merely failed to open still ends with 1.
        SendInstallProgress(run.window, kInstallFinished, success ? 1 : -1, 0, CString());
        if (!run.log.IsEmpty()) {
            run.log += "提示信息终止\r\n\r\n";
            SendInstallLog(run.window, run.log);
        }
    }
    // Lowered after failures too, so whoever holds the flag can tell that the run is over.
    if (run.flag)
        run.flag->store(0);
}
