#pragma once
// Places on the bottom panel for content that others provide. A display panel holds the panel's
// instrument and draws nothing of its own; the panel of tab 40038 asks once for the alert events
// that the alert-list window lists, with the mask of event kinds that window sets. The output holder
// takes the text and picture outputs of formulas that are drawn outside their figure; it accepts
// them and keeps nothing.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/tables/out_draw_disp.h"

#include "common/stock/stock_user_info.h"

#include <map>
#include <vector>

struct DrawDispParam;

class CRightDispBase : public CUODrawObj {
public:
    // The tab whose panel asks for the alert events.
    static constexpr WORD kAlertEventsAsk = 0x0A0C;
    static constexpr int kAlertEventsAskSize = 36;

    explicit CRightDispBase(int kind);

    StockUserInfo* GetStock() override { return &instrument; }
    // The 36-byte alert-event request while it is pending on tab 40038; nothing otherwise.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void Draw(CDC* dc, CUOView* view) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    void OnAnswer(const AnswerView&, CUOView*) override {}
    // The alert-list window's new event mask: the request is sent again at once through the page frame.
    void SetParameter(int value);

    int GetKind() const { return kind; }
    int GetParameter() const { return parameter; }

private:
    StockUserInfo instrument;
    int kind;
    int parameter = -1;
    int requestPending = 1;
};

class COutDrawDispHolder : public COutDrawDisp {
public:
    static constexpr int kTextOutput = 8;
    static constexpr int kPictureOutput = 16;

    void ReleaseDisplays() override { ClearOutput(); }
    void Display(const OutputDisplayRecord& record, int kind) override { ReceiveOutput(kind, &record); }
    void MoveTo(const RECT&) override {}
    void Show(BOOL shown) override { EnableOutput(shown); }

    void EnableOutput(BOOL) {}
    // Outputs of the text and picture kinds are accepted (1); nothing is kept.
    int ReceiveOutput(int kind, const void* record);
    void DrawOutput(CDC*) {}
    void ClearOutput() {}

    size_t GetParamCount() const { return params.size() + paramsByName.size(); }

private:
    std::vector<DrawDispParam*> params;
    std::map<CString, DrawDispParam*> paramsByName;
};
