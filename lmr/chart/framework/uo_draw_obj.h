#pragma once
// The base of every chart object that draws itself: eight resize handles, rectangle intersection,
// a SetRect and SetVisible that redraw through the view, an owned copy of the object's stock, and
// the replay mix-in through which a K-line figure plays its history bar by bar.
#include "lmr/chart/framework/uo_base.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/cstring.h"

#include <memory>

class CDocument;

// Replays a figure's history; the K-line figure overrides all but the first three operations.
class CReplayer {
public:
    virtual ~CReplayer() = default;
    virtual BOOL IsReplaying() const { return replaying; }
    virtual int GetReplayCount() const { return replayEnd; }
    virtual int GetReplayPos() const { return replayPos; }
    virtual CReplayer* StartReplay() {
        replaying = 1;
        return this;
    }
    virtual CReplayer* StopReplay() {
        replaying = 0;
        return this;
    }
    virtual void StepReplay(int /*step*/) {}
    virtual BOOL GetReplayTime(int /*index*/, void* /*timeRecord*/) { return FALSE; }
    virtual int FindReplayIndex(const void* /*timeRecord*/) { return -1; }
    virtual void DrawReplay(CDC* /*dc*/, int /*flag*/) {}

protected:
    BYTE replaying = 0;
    int replayPos = 0;
    int replayBase = 0;
    int replayEnd = 0;
    int replayFirst = 0;
};

class CUODrawObj : public CUOBase, public CReplayer {
    DECLARE_SERIAL(CUODrawObj)

public:
    // A handle point of (-1, -1): the handle does not exist.
    static constexpr int kNoHandle = -1;

    CUODrawObj();
    explicit CUODrawObj(const RECT& rect);
    ~CUODrawObj() override;

    void Serialize(CArchive& ar) override;
    void FreeData() override { FreeStockCopy(); }
    // Always stores and redraws (old and new area), also for an unchanged rectangle: panes re-set
    // their own rectangle to lay out again.
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    int SetVisible(BOOL visible, CUOView* view, BOOL withChildren) override;
    StockUserInfo* GetStock() override { return m_ownStock.get(); }
    BOOL RefreshStock(const StockUserInfo* stock) override;
    void OnAnswer(const AnswerView&, CUOView*) override {}
    void OnPush(void* /*event*/, CUOView* /*view*/) override {}

    virtual int GetHandleCount() { return 8; }
    virtual POINT* GetHandlePoint(POINT* out, int handle);
    virtual HCURSOR GetHandleCursor(int handle);
    virtual void Draw(CDC* /*dc*/, CUOView* /*view*/) {}
    virtual void DrawTip(CDC* /*dc*/, int /*x*/, int /*y*/) {}
    // Inverts a 5 x 5 block at every handle of a selected object that meets the clip rectangle.
    virtual void DrawHandles(CDC* dc, int state, const RECT* clip);
    virtual BOOL ResizeTo(POINT* point, CUOView* view);
    // The first handle (1 to GetHandleCount) whose 7 x 7 device square holds the point, else 0.
    virtual int HitTestHandles(int x, int y, CUOView* view, int unused, int unused2);
    virtual BOOL Intersects(const RECT* rect);
    virtual BOOL MoveHandle(int handle, int x, int y, CUOView* view, int unused);
    virtual void EditProperties(int /*a*/, int /*b*/) {}
    virtual void Delete() { delete this; }
    virtual BOOL OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/, CUOView* /*view*/) { return FALSE; }
    using CUOBase::OnKeyDown;
    virtual void GetStateRecord(void* /*out*/, void* /*data*/) {}
    // Copies the whole record into the own copy, made on first use; null is ignored.
    virtual void SetStock(const StockUserInfo* stock);
    virtual BOOL ChangeStock(StockUserInfo* /*stock*/) { return FALSE; }
    virtual BOOL GetPointInfo(int /*unused*/, int /*x*/, int /*y*/, void* /*out*/) { return FALSE; }
    virtual int OnDataChanged(int /*flag*/) { return 0; }
    virtual void MakeAskByCodes(void* /*context*/, void* /*data*/, int /*a*/, int /*b*/,
                                AskPacketList* /*packets*/, std::vector<int>* /*lengths*/) {}
    virtual BOOL OnPolylineTool(void* /*pen*/) { return FALSE; }
    virtual void FinishPolyline(void* /*points*/) {}
    virtual void UpdateSidePanel() {}

    RECT* GetHandleRect(RECT* out, int handle, CUOView* view);
    DWORD GetLinkHead() const;
    CUODrawObj* AddStyleChained(DWORD mask) {
        AddStyle(mask);
        return this;
    }
    void FreeStockCopy() { m_ownStock.reset(); }
    void SetOwnerFrame(void* frame) { m_ownerFrame = frame; }
    void* GetOwnerFrame() const { return m_ownerFrame; }

    // The shared value formatters: the first three write through the double formatter.
    static void FormatUnsigned(DWORD value, int reference, int divisor, int decimals, CString& out,
                               int flags);
    static void FormatDoubleEx(double value, int reference, int divisor, int decimals, CString& out,
                               int flags);
    static void FormatDouble(double value, int reference, int divisor, int decimals, CString& out, int flags);
    static void FormatLong(int value, int reference, int divisor, int decimals, CString& out, int flags);
    static CString FormatLong(int value, int reference, int divisor, int decimals, int flags) {
        CString text;
        FormatLong(value, reference, divisor, decimals, text, flags);
        return text;
    }

    float replaySavedWidth;

protected:
    // The view's page frame; right after loading, the archive's document.
    void* m_ownerFrame = nullptr;
    DWORD m_reserved1 = 0;
    std::unique_ptr<StockUserInfo> m_ownStock;
    // Set by derived panes: GetLinkHead reads its first 32-bit value.
    const DWORD* m_linkedBlock = nullptr;
    void* m_reservedPointer = nullptr;
    DWORD m_reserved2 = 0;
};
