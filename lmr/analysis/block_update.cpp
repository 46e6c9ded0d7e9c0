/*
 * Collects block names, the stocks of each block and the group names on a worker thread, then
 * hands the finished lists to a report window. Start, Stop and Join are the owner's side and Run
 * is the worker's; atomic flags for running, cancelled and exited connect the two. The worker's
 * sent messages block until the window's thread handles them, so Join has to serve such messages
 * while it waits. Run builds local lists and checks for cancelling between its steps.
 */
#include "lmr/analysis/block_update.h"

#include "common/config/block_file.h"
#include "common/messages/registered_messages.h"
#include "lmr/analysis/sent_message_wait.h"
#include "lmr/settings/public_data.h"
#include "platform/window/message_api.h"

#include <system_error>

const char* const kAllSystemBlocksGroup = "全部系统板块";

namespace {

class SettingsBlockUpdateSource : public BlockUpdateSource {
public:
    void EnumBlocks(CStringArray& names) override {
        GetPublicData()->EnumBlocks(BlockFiles, &names, nullptr, CString());
    }
    void ReadBlockStocks(const CString& name, CArray<StockUserInfo*, StockUserInfo*>& stocks) override {
        GetPublicData()->ReadBlockStocks(&stocks, name, 0, nullptr, nullptr, nullptr);
    }
    void ReadGroupNames(CStringArray& names) override {
        const CString folder = GetBlockFolder();
        GetPublicData()->ReadSettingSection(nullptr, &names, folder + "UsrDefblock.def", folder + "block.def");
    }
    void ReadGroupBlocks(const CString& group, CStringArray& names) override {
        const CString folder = GetBlockFolder();
        GetPublicData()->ReadSettingSection(group, &names, folder + "UsrDefblock.def", folder + "block.def");
    }
};

// Sent, not posted: a sent message overtakes posted ones, and the progress must not arrive after the
// handing over.
void SendBlockUpdateProgress(HWND report, double progress) {
    // The added half makes the cast round instead of cut off: 0.05 becomes 50.5 and goes out as
    // 50, and a product just below a whole number still gives that number.
    SendMessage(report, messages::CompileDataMessage(), kBlockUpdateProgress,
                static_cast<LPARAM>(progress * 1000.0 + 0.5));
}

} // namespace

std::unique_ptr<BlockUpdateSource> MakeSettingsBlockUpdateSource() {
    return std::make_unique<SettingsBlockUpdateSource>();
}

BlockUpdateThread::~BlockUpdateThread() {
    Stop();
    Join();
}

bool BlockUpdateThread::Start(HWND report, std::shared_ptr<BlockUpdateSource> source) {
    if (m_running)
        return true;
    // An ended or stopped worker stays joinable, and assigning a new thread over it would
    // terminate the program. The wait must also come before m_cancel is cleared, or a worker still
    // stopping would miss its cancel and carry on.
    Join();
    m_cancel = false;
    m_exited = false;
    // A created worker counts as started: on a loaded machine it may come up late, and refusing it
    // then would report a failure for an update that could run.
    m_running = true;
    try {
        // The lambda holds its own shared pointer, so the source lives as long as the worker needs
        // it even if the caller lets go.
        m_worker = std::thread([this, report, source] {
            Run(report, *source);
            // Whatever way it ended, a later start may begin again.
            m_running = false;
            m_exited = true;
            // Comes after m_exited is set, so that a waiter in Join finds its condition true when
            // it wakes.
            WakeSentMessageWaiters();
        });
    } catch (const std::system_error&) {
        m_running = false;
        m_exited = true;
        return false;
    }
    return true;
}

void BlockUpdateThread::Stop() {
    // Returns without waiting: Running is false at once, though the worker may still be inside a
    // read. Exited tells when it has ended.
    m_cancel = true;
    m_running = false;
}

void BlockUpdateThread::Join() {
    if (!m_worker.joinable())
        return;
    // The worker may be waiting in the handing over it sent to this thread's window.
    ServeSentMessagesUntil([this] { return m_exited.load(); });
    m_worker.join();
}

int BlockUpdateThread::Run(HWND report, BlockUpdateSource& source) {
    if (Cancelled())
        return 0;
    BlockUpdateLists lists;
    CStringArray blockNames;
    source.EnumBlocks(blockNames);
    if (Cancelled())
        return 0;
    SendBlockUpdateProgress(report, 0.05);
    const INT_PTR blockCount = blockNames.GetSize();
    if (blockCount == 0) {
        m_running = false;
        PostMessage(report, messages::CompileDataMessage(), kBlockUpdateNoBlockFiles, 0);
        return 0;
    }
    for (INT_PTR i = 0; i < blockCount; ++i) {
        if (Cancelled())
            return 0;
        auto block = std::make_unique<BlockInfo>();
        block->name = blockNames[i];
        source.ReadBlockStocks(block->name, block->stocks);
        lists.blocks.push_back(std::move(block));
        // Blocks cover the range from 0.05 up to 0.70. Counting from i = 0 keeps the last one
        // below the end: three blocks report 50, 267 and 483 thousandths, and the groups go on
        // from 700.
        SendBlockUpdateProgress(report, 0.05 + 0.65 * static_cast<double>(i) / static_cast<double>(blockCount));
    }
    CStringArray groupNames;
    source.ReadGroupNames(groupNames);
    // Added before the names read from the files, so it is the first group and is there even when
    // no others are found.
    lists.groups.push_back(std::make_unique<LlxGridBlockData>());
    lists.groups.back()->name = kAllSystemBlocksGroup;
    const INT_PTR groupCount = groupNames.GetSize();
    for (INT_PTR j = 0; j < groupCount; ++j) {
        if (Cancelled())
            return 0;
        lists.groups.push_back(std::make_unique<LlxGridBlockData>());
        lists.groups.back()->name = groupNames[j];
        SendBlockUpdateProgress(report, 0.70 + 0.15 * static_cast<double>(j) / static_cast<double>(groupCount));
    }
    SendBlockUpdateProgress(report, 0.85);
    m_running = false;
    if (Cancelled())
        return 0;
    // The lists are local to this call. Sending keeps them alive while the receiver moves them
    // out; whatever it leaves is freed on return.
    SendMessage(report, messages::CompileDataMessage(), kBlockUpdateDone, reinterpret_cast<LPARAM>(&lists));
    return 1;
}
