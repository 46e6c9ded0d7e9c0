#pragma once
// Rebuilding the block report's block list and block groups on a worker thread. The worker fills
// lists of its own and hands them to the report in "Compile Data" 12 (sent, so the report takes them
// on its own thread); its progress (sent) and the lack of block files (posted) go to the report,
// which owns the progress dialog and the message box. Nothing the user-interface thread reads is written here.
#include "lmr/analysis/block_report_cache.h"
#include "platform/base/coll_types.h"
#include "platform/base/win_types.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// wParam of the "Compile Data" messages of the update.
constexpr WPARAM kBlockUpdateDone = 12;
// lParam: the progress in thousandths.
constexpr WPARAM kBlockUpdateProgress = 13;
constexpr WPARAM kBlockUpdateNoBlockFiles = 14;

// The name of the group every block belongs to.
extern const char* const kAllSystemBlocksGroup;

// What the update reads of the block services; a test may slow or starve it.
class BlockUpdateSource {
public:
    virtual ~BlockUpdateSource() = default;
    // The blocks that have a stock file, in enumeration order.
    virtual void EnumBlocks(CStringArray& names) = 0;
    virtual void ReadBlockStocks(const CString& name, CArray<StockUserInfo*, StockUserInfo*>& stocks) = 0;
    // The section names of the user's block definitions, then those of the system's.
    virtual void ReadGroupNames(CStringArray& names) = 0;
    // The entry names of the group's section in the user's block definitions, then the system's.
    virtual void ReadGroupBlocks(const CString& group, CStringArray& names) = 0;
};

// The block services of the settings.
std::unique_ptr<BlockUpdateSource> MakeSettingsBlockUpdateSource();

// What a finished update hands over: lParam of "Compile Data" 12 points at it, and the receiver may
// move the lists out while it handles the message.
struct BlockUpdateLists {
    std::vector<std::unique_ptr<BlockInfo>> blocks;
    std::vector<std::unique_ptr<LlxGridBlockData>> groups;
};

class BlockUpdateThread {
public:
    BlockUpdateThread() = default;
    BlockUpdateThread(const BlockUpdateThread&) = delete;
    BlockUpdateThread& operator=(const BlockUpdateThread&) = delete;
    // Stops the worker and waits for it, serving what it sends meanwhile.
    ~BlockUpdateThread();

    // Starts the worker for the report window; false only when no thread could be made. A running
    // update is left alone (true).
    bool Start(HWND report, std::shared_ptr<BlockUpdateSource> source);
    // The worker ends at its next step without telling the report.
    void Stop();
    // Stops the worker and waits for it, serving what it sends meanwhile.
    void StopAndWait() {
        Stop();
        Join();
    }
    bool Running() const { return m_running; }
    // The worker has ended, and the last thing it sent the report has been handled.
    bool Exited() const { return m_exited; }

private:
    // The worker: 1 when the lists were handed over, 0 when it stopped.
    int Run(HWND report, BlockUpdateSource& source);
    bool Cancelled() const { return m_cancel; }
    void Join();

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_exited{true};
    std::thread m_worker;
};
