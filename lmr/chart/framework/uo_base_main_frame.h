#pragma once
// What chart objects need of the window that hosts them. Every page frame implements it; the last
// one constructed is the process's current main frame.
#include "common/formula/stock_link_param.h"
#include "common/stock/stock_pos_array.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CArchive;
class CUOBase;
struct IndicatorLineDef;
struct StockUserInfo;

class CUOBaseMainFrame : public CStockManager {
public:
    CUOBaseMainFrame();
    ~CUOBaseMainFrame() override;
    CUOBaseMainFrame(const CUOBaseMainFrame&) = delete;
    CUOBaseMainFrame& operator=(const CUOBaseMainFrame&) = delete;

    // Builds the stock list of a link record (its market word picks the source, flags & 0xF00 the
    // list kind) and answers its first stock, or null. position, when -1 on entry, receives the
    // 1-based place of the record's own code in the list.
    virtual StockUserInfo* FillStockList(const StockLinkParam* record, int* count,
                                         std::vector<StockUserInfo*>* list, int* position);
    virtual StockUserInfo* NextStockInTable(LPCSTR code, WORD market, int flags);
    virtual StockUserInfo* PrevStockInTable(LPCSTR code, WORD market, int flags);
    virtual CString& GetFrameTitle(CString& out) {
        out.Empty();
        return out;
    }
    virtual int OnViewTypeChanged(CUOBase* /*object*/, int /*flag*/) { return 0; }
    virtual int BuildPageStocks(int, int, int, int) { return 0; }
    virtual int MakeFrameAsk(int /*unused*/, std::vector<std::vector<BYTE>>* /*packets*/,
                             std::vector<int>* /*lengths*/) {
        return 0;
    }
    virtual int BuildPageStocksEx(int, int, int, int) { return 0; }
    // Appends the instruments the frame's other views show, for a pane's request batch.
    virtual void AppendOtherViewStocks(std::vector<StockUserInfo*>* /*stocks*/) {}
    virtual void RequestInfoFile(const void* /*record*/, int /*count*/, int, int) {}
    virtual void* GetActivePageValue() { return nullptr; }
    virtual void* GetFrameValue() { return nullptr; }
    virtual HWND GetFrameWindow() { return nullptr; }
    virtual int OpenCostDialog(int /*id*/, CUOBase* /*figure*/) { return 0; }
    // A chart object's command for the frame to run on it: an indicator's formula command (notes,
    // parameters, editing, a new formula) with the formula it shows, or the chip distribution's form
    // chosen by the selector in argument; non-zero when the frame acted.
    virtual int OnObjectCommand(UINT /*command*/, int /*argument*/, IndicatorLineDef& /*formula*/) {
        return 0;
    }
    virtual void AddFrameCounter(int /*amount*/) {}
    virtual void SendPacketByChannel(const BYTE* /*packet*/, int /*length*/, DWORD /*flags*/,
                                     int /*channel*/) {}
    // Hands one request container to the servers of the channel.
    virtual void SendPacket(const BYTE* /*packet*/, int /*length*/, DWORD /*flags*/, int /*channel*/) {}
    virtual CUOBase* GetDefaultView() { return m_defaultView; }
    virtual void SetDefaultView(CUOBase* view) { m_defaultView = view; }
    virtual StockLinkParam* GetLinkRecord() { return &m_linkRecord; }
    virtual BOOL IsLocalDataSource(const StockLinkParam* /*record*/) { return FALSE; }
    // Whether an answer event came from the local data store rather than a server.
    virtual BOOL IsLocalAnswer(const void* /*event*/) { return FALSE; }
    virtual void RequestAllPageData() {}
    virtual int Serialize(CArchive& ar);

    // The figures of the bottom panel's user-defined tabs the frame drives from outside: the
    // moving-cost distribution and the figure "testcm". Not owned.
    CUOBase* moveCostFigure = nullptr;
    CUOBase* testcmFigure = nullptr;

private:
    CUOBaseMainFrame* m_self = nullptr;
    StockLinkParam m_linkRecord{};
    CUOBase* m_defaultView = nullptr;
};

// The main frame of the main window's active page frame, else the last one constructed and not yet
// destroyed, or null.
CUOBaseMainFrame* GetCurrentMainFrame();
// The stock of the code, else of the current page's code (null when that is empty or longer than 6).
StockUserInfo* GetStockByCodeInfo(const CodeInfo* code, BOOL useDefault);
// Copies the whole stock record of the current main frame's default view.
void CopyCurrentStock(StockUserInfo* out);
PageOpenParam* GetCurrentPageParam();
void SetCurrentPageName(LPCSTR name);
void SetCurrentPageCode(const CodeInfo* code);
// Copies the current page's name, code and link record into param.
void CopyCurrentPageParam(PageOpenParam* param);

// At shutdown: frees the market descriptors of the stock tables. The local data store lives as long
// as the process.
void ReleaseChartGlobals();

// Raised by the page frame while it requests the data of all its pages again.
void SetRefreshAllFlag(int value);
void ClearRefreshAllFlag();
BOOL IsRefreshingAll();
