#pragma once
// The K-line pane of the technical-analysis page: one instrument in one period, a main "KLINE"
// figure with sub-figures in groups below it, splitter bars between them, a top button row, the
// bar holders of every instrument it shows, its K-line requests, its stock change and its zoom.
#include "lmr/chart/cut_base.h"
#include "lmr/chart/kline_ask.h"

#include <memory>
#include <vector>

class CDragObjManager;
class CDrawTechKLine;
class CDrawYSplitter;
class OverlayStockData;
struct ZoomInAndOutData;
struct ZovWizardData;

class CCutTechAnalysis : public CCutBase {
public:
    // Figure ids the pane gives its fixed figures.
    static constexpr DWORD kMainFigureId = 0x20000;
    static constexpr DWORD kVolumeFigureId = 0x20001;
    static constexpr DWORD kMacdFigureId = 0x20002;
    static constexpr DWORD kNetValueFigureId = 0x20003;
    static constexpr int kMaxGroups = 36;
    static constexpr int kRepeatLimit = 5;

    CCutTechAnalysis();
    CCutTechAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock, int chartCount, int period,
                     StockUserInfo* secondStock);
    // Until groups can be built from a stored indicator-group list the pane takes its default
    // layout; the list stays the caller's.
    CCutTechAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock, int chartCount, int period,
                     BYTE pageByte, BYTE mode, std::vector<ZovWizardData*>* groupList);
    ~CCutTechAnalysis() override;

    void InitLayout(int fromCurrent) override;
    int OnEscape() override;
    void ShowInfoBox(BOOL show, const RECT& rect) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    CUOMinuteFigure* GetMainFigure() override;
    CUOMinuteFigure* GetBottomFigure() override;
    int GetDataCount() override;
    int GetCursorIndex() override { return m_nCursorIndex; }
    int HasOverlays() override { return m_arData.size() > 1 ? 1 : 0; }

    CDrawTechKLine* AddFigure(const char* name, OverlayStockData* data, DWORD figureId, BOOL withSplitter,
                              BOOL withGroup, BOOL addToView, int extra);
    int ChangePeriod(int period, StockUserInfo* stock, CUOView* view, int forceReload);
    // The 44-byte request for the code with the pane's body; null when nothing is to be asked.
    BYTE* MakeKLineAsk(int* outLength, const CodeInfo* code, BYTE serial, BOOL applyRules);
    void RequestKLine(int kind, int serial);
    void RequestKLineNow();
    // Sends the pane's request set the ordinary way.
    void SendAsk() { RequestKLine(0, -1); }
    int Zoom(int delta, CUOView* view, BOOL force);
    void LoadTradeMarks(const StockUserInfo* stock, CDrawTechKLine* figure);
    void PushZoomHistory(const ZoomInAndOutData& record);
    void ClearZoomHistory();
    // The stored zoom step ("k线缩放比例"/"比例"); a missing entry reads as 0.
    static int ReadZoomStep();
    static void WriteZoomStep(int step);

    int m_nPeriod = 6;
    int m_nVolumeUnit = 1;
    int m_nPriceUnit = 1000;
    short m_nPriceDecimals = 2;
    int m_nZoomRatio = 10;
    std::vector<std::unique_ptr<ZoomInAndOutData>> m_arZoomHistory;
    CString m_strPeriodName;
    int m_nCustomPeriodKind = 0;
    int m_bForceReload = 0;
    float m_fGroupHeight[kMaxGroups] = {};
    int m_nLayoutMode = 0;
    int m_bLayoutPending = 0;
    int m_bRequestPending = 0;
    KLineAskBody m_askBody{};
    BYTE m_bPageByte = 0;
    int m_nAnswerPages = 0;
    short m_nFigureCount = 0;
    std::vector<CDragObjManager*> m_arGroups;
    std::vector<OverlayStockData*> m_arData;
    OverlayStockData* m_pMainData = nullptr;
    int m_nCursorBar = -1;
    CDrawTechKLine* m_pMainFigure = nullptr;
    CDrawTechKLine* m_pLastFigure = nullptr;
    BYTE m_nPaneMode = 0;
    BYTE m_bSecondStockDefault = 0;
    OverlayStockData* m_pCompareData = nullptr;
    OverlayStockData* m_pSecondData = nullptr;
    BYTE m_bSecondShown = 0;
    int m_dwState = 0;
    int m_bMoreHistory = 0;
    int m_bAskAccepted = 1;
    int m_bTimeSearch = 0;
    int m_nTimeSearchCount = 0;
    short m_nRepeatCount = 0;
    CString m_strLastAskCode;
    short m_nLastAskPeriod = 0;
    short m_nLastAskCount = 0;
    int m_bRefInstrument = 0;
    int m_bBlockHistory = 0;
    int m_bRightAxis = 1;
    ObjectBitButtom* m_pBigViewButton = nullptr;
    // The pane shows its cross cursor.
    int m_nCrossCursor = 0;

private:
    void InitMembers();
    void BuildTopButtons();
    void BuildDefaultFigures(int chartCount);
    void CreateMainData(const StockUserInfo* stock);
    // Every figure of the pane as a K-line figure.
    std::vector<CDrawTechKLine*> KLineFigures() const;
    CDrawTechKLine* FindFigure(DWORD id) const;
    int ApplyZoomRecord(const ZoomInAndOutData& record);
    void SaveHeldBars();
    void ReadBlockHistorySetting(WORD market);
    int NextSplitterId() const;

    std::vector<CDrawYSplitter*> m_arSplitters;
};
