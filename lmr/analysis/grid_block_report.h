#pragma once
// The hot-block report: one row per block of the chosen block group, with the block statistics the
// block functions work out from the current quotes of the members. A computation refreshes the block
// lists on the update worker, asks the server for the member quotes (unless a result saved in the
// last hour is shown instead), hands the page frame a block job and saves what the job gives.
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/block_report_store.h"
#include "lmr/analysis/block_update.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/services/service_slot.h"

#include <memory>
#include <vector>

class CGridBlockReport : public CGridReportAnalysisBase {
public:
    // Job kinds: use a fresh saved result when there is one, or always compute again.
    static constexpr WORD kQuoteRequestType = 0x0202;
    // "Compile Data" the report sends itself to close the progress dialog and end the update.
    static constexpr WPARAM kCloseProgress = 33;
    static constexpr UINT kAnswerWaitMs = 30000;
    // The chooser offers this name for the group of all blocks.
    static constexpr const char* kAllBlocksChoice = "全部板块股";

    // The block-group chooser: the names offered, the chosen one on OK; the program installs the
    // block category dialog.
    inline static ServiceSlot<bool(const CStringArray& names, CString& chosen)> GroupChooser{
        "CGridBlockReport::GroupChooser"};
    // Where the update reads the blocks: the settings' block services, unless a test gives another.
    inline static ServiceSlot<std::shared_ptr<BlockUpdateSource>()> SourceMaker{
        "CGridBlockReport::SourceMaker", SlotUse::TestSeam};
    // "BlockReport.dat" in the settings folder.
    static CString DefaultStorePath();

    CGridBlockReport();
    ~CGridBlockReport() override;

    LRESULT OnCompileData(WPARAM code, LPARAM data) override;
    void StartCalc() override;
    void InitOtherColData() override;
    void InitPriceColumns() override;
    DWORD GetCaptionMask(CString caption) override;
    int GetCaptionFormat(CString caption) override;
    void ResetColumnIndexMap(const CString& name) override;
    void GetStockRangeText(CString& out) override;
    void UpdateDateText() override {}
    void ClearCalcData(BOOL clearRows, int which) override;
    int ApplyTableUpdate(TableUpdateParam* update) override;
    void SetRowStocks(StockUserInfo* const* stocks, int count);
    using CGridReportAnalysisBase::SortByColumnId;
    void SortByColumnId(WORD id) override;
    int EditSettings(int command) override;
    // The strip's "分类" is the menu's choice of the block kind, refused alike while a run goes.
    using CGridReportAnalysisBase::OnReportCommand;
    LRESULT OnReportCommand(WPARAM id, LPARAM param) override;
    void AddResultMenuItems(CMenu* menu) override;
    int OnAnswer(const AnswerView& received) override;
    int OnAnswerProgress(const CommNotifyRecord& part) override;
    // The quote request of the stocks (the member union when none are given); empty unless a request
    // is being made.
    virtual AskPacket MakeQuoteRequest(const std::vector<StockUserInfo*>* stocks, BYTE serial);

    // Starts the update worker with the progress dialog; nothing while an update runs.
    void StartBlockUpdate();
    // 1 when a new computation asks for quotes, 0 when a saved result (or nothing) is shown.
    int StartAnalysis();
    // The union of the members of every block, in the process-wide code list.
    CArray<StockUserInfo*, StockUserInfo*>* CollectBlockMembers();
    // The first group of the current group's name, its members filled; null for none.
    LlxGridBlockData* FindCurrentGroup();
    void OnSelectCategory();
    int SaveAs(const CString* path);
    int OpenFrom(const CString* path);

    const CString& CurrentGroup() const { return m_currentGroup; }
    void SetCurrentGroup(const CString& name) { m_currentGroup = name; }
    std::vector<std::unique_ptr<LlxGridBlockData>>& Groups() { return m_groups; }
    BlockReportStore& Store() { return m_store; }
    bool AwaitingQuotes() const { return m_awaitingQuotes; }
    // Until the update worker has ended and its lists were taken.
    bool UpdateRunning() const { return !m_update.Exited(); }
    UINT_PTR AnswerTimerId() const { return reinterpret_cast<UINT_PTR>(this) + 1; }

protected:
    int FirstExtraColumnId() const override { return kFirstExtraColumnId + 80; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static std::shared_ptr<BlockUpdateSource> MakeUpdateSource();
    void RequestBlockQuotes();
    void OnQuotesArrived(const BYTE* packet, int length);
    void OnAnswerTimeout();
    void TakeUpdateLists(BlockUpdateLists* lists);
    void OpenFocusLeader(const char* caption);
    // The mask and format a caption borrows, with the default mask bits when its column is missing.
    WORD BorrowedColumn(const CString& caption, DWORD* defaultBits, bool* ownMask) const;
    LRESULT OnJobRequest();

    std::vector<std::unique_ptr<LlxGridBlockData>> m_groups;
    CString m_currentGroup;
    bool m_awaitingQuotes = false;
    bool m_requestAllowed = false;
    bool m_storeLoaded = false;
    BlockReportStore m_store;
    // Declared last: destroyed first, so the worker stops before the lists it hands over go.
    BlockUpdateThread m_update;
};
