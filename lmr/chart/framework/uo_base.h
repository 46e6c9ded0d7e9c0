#pragma once
// The root of every object shown in a chart page: its rectangle, style, flags, id, owners and the
// record it stores first in page and drawing-line files.
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

using AskPacketList = std::vector<std::vector<BYTE>>;

class CArchive;
class CDC;
class AnswerReceivers;
class AnswerView;
class CUOView;
struct CodeInfo;
struct CToptextType;
struct InfoIndexSub;
struct PushCodeRecord;
struct ReqCodeParam;
struct StockUserInfo;
struct TextPair;
struct ZovWizardData;

// Receives answers and pushed data for the object.
class CUOSuperAsk {
public:
    virtual ~CUOSuperAsk() = default;
    virtual CUOView* GetAskView() { return nullptr; }
    // An answer that came for the object's view: its head read once where it arrived.
    virtual void OnAnswer(const AnswerView& /*received*/, CUOView* /*view*/) {}
    virtual void OnPush(void* /*event*/, CUOView* /*view*/) {}
};

// The caption tag shown as the object's help text.
class CUOHelpID {
public:
    virtual ~CUOHelpID() = default;
    // A null text is refused (null answer) and the old text kept.
    virtual const char* SetHelpText(const char* text);
    virtual CString GetHelpText() const { return m_helpText; }
    // The caption of what lies at a point (context help); the object's own in the base.
    virtual CString GetHelpTextAt(int /*x*/, int /*y*/) { return GetHelpText(); }

protected:
    CString m_helpText;
};

class CUOBase : public CObject, public CUOSuperAsk, public CUOHelpID {
    DECLARE_SERIAL(CUOBase)

public:
    // Style bits the root and the drawing-object base read.
    static constexpr DWORD kStyleSelected = 0x00000004;
    static constexpr DWORD kStyleNoIntersect = 0x00000008;
    static constexpr DWORD kStyleHidden = 0x02000000;
    static constexpr DWORD kStyleDisabled = 0x10000000;
    // Fixed ids that panes give their main figures, their splitter bars and their Gann tools (whose
    // ids are their commands', by which their pane finds the tool it made before); the counter never
    // hands these out, so a pane is granted them however far the counter has run.
    static constexpr DWORD kReservedIdFirst = 0x20000;
    static constexpr DWORD kReservedIdLast = 0x2FFFF;
    static constexpr DWORD kSplitterIdFirst = 0x10000;
    static constexpr DWORD kSplitterIdLast = 0x11FFF;
    // The size of the record Serialize writes.
    static constexpr int kArchivedSize = 49;
    // The hit a view passes with a cursor query while the pointer is over its client area.
    static constexpr int kCursorHitClient = 0;

    CUOBase();
    explicit CUOBase(const RECT& rect);
    ~CUOBase() override;

    void Serialize(CArchive& ar) override;

    virtual BOOL IsOwnKind() const { return TRUE; }
    virtual WORD HasFlag(WORD mask) const { return m_stateFlags & mask; }
    virtual void AddFlag(WORD mask) { m_stateFlags |= mask; }
    // The object is shown in the view (null: in none) and listens to that view's answers.
    virtual void SetView(CUOView* view);
    // What the object takes of the answers that reach its view, told to the view's lookup when it
    // joins a view: every answer here. An object that takes only the answers to its own requests
    // and some pushes listens to those.
    virtual void ListenForAnswers(AnswerReceivers& receivers);
    virtual void SetParent(CUOBase* parent) { m_parent = parent; }
    virtual int SetText(const char* /*text*/) { return 0; }
    virtual void FreeData() {}
    virtual void MoveTo(RECT rect);
    virtual RECT* GetObjectRect(RECT* out) { return GetRect(out); }
    virtual BOOL SetRect(const RECT& /*rect*/, CUOView* /*view*/) { return FALSE; }
    virtual void InitSettings(int /*value*/) {}
    virtual BOOL OnMouseWheel(UINT /*flags*/, short /*delta*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual int SetVisible(BOOL visible, CUOView* view, BOOL withChildren);
    virtual BOOL IsVisible() const { return (m_style & kStyleHidden) ? FALSE : (m_visible != 0); }
    virtual BOOL ReceivesWhileInactive() const { return FALSE; }
    virtual RECT* GetRect(RECT* out) const;
    virtual RECT* GetClientRect(RECT* out) const { return GetRect(out); }
    virtual RECT* GetOldRect(RECT* out) const;
    virtual DWORD GetStyle() const { return m_style; }
    virtual void ResetLinks() {}
    virtual BOOL AddLeftLink(CUOBase* /*object*/) { return FALSE; }
    virtual BOOL AddRightLink(CUOBase* /*object*/) { return FALSE; }
    virtual BOOL AddTopLink(CUOBase* /*object*/) { return FALSE; }
    virtual BOOL AddBottomLink(CUOBase* /*object*/) { return FALSE; }
    virtual void* EditParameters() { return nullptr; }
    virtual void SetMinSize(int width, int height);
    // The view window's screen rectangle less 10 pixels left and right and 15 top and bottom.
    virtual BOOL GetDragClipRect(RECT* out, int x, int y);
    virtual void OnMoved() {}
    // The formula-change notice, sent after the formulas were compiled again.
    virtual void Layout(CUOView* /*view*/, UINT /*message*/, void* /*formula*/) {}
    virtual void OnChildMoved(CUOBase* /*child*/) {}
    virtual void OnReset() {}
    virtual BOOL IsActive() const { return IsVisible() && HasFlag(1); }
    // Repaints only that part of the object through its view (the part is handed to the view's next
    // RedrawObject of this object and forgotten after it).
    virtual void InvalidateRect(int left, int top, int right, int bottom);
    void RedrawPart(CUOView* view, const RECT& part);
    // The part a redraw under way was asked for; FALSE when the whole object is to be repainted.
    BOOL GetRedrawPart(RECT* part) const;
    virtual void Invalidate(CUOView* view);
    virtual void SetOption(int /*value*/) {}
    virtual void* GetButtonBar() { return nullptr; }
    // Type 2 saves the window's client area as a picture under the file name (0, or -1 with a
    // notice when that fails); every other type is refused with a notice and answers 0.
    virtual int Export(const char* fileName, int type, HWND window);
    virtual BOOL RorovoziValue(void* /*record*/, void* /*store*/) { return FALSE; }
    virtual int GetTopTexts(CDC* /*dc*/, std::vector<CToptextType>* /*items*/) { return 0; }
    virtual void DrawBackground(CDC* /*dc*/) {}
    virtual void DrawOverlay(CDC* /*dc*/, int /*flag*/) {}
    virtual void OnPointChanged(int /*a*/, int /*b*/) {}
    // The default drag: the object's rectangle follows the mouse until the button is released.
    virtual BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view);
    virtual BOOL OnLButtonDblClk(UINT /*flags*/, int /*x*/, int /*y*/, CUOView* /*view*/) { return FALSE; }
    virtual BOOL OnLButtonUp(UINT /*flags*/, int /*x*/, int /*y*/, CUOView* /*view*/) {
        return IsVisible() != 0;
    }
    virtual BOOL OnMouseMove(UINT /*flags*/, int /*x*/, int /*y*/, CUOView* /*view*/) { return FALSE; }
    virtual BOOL OnRButtonDown(UINT /*flags*/, int /*x*/, int /*y*/, CUOView* /*view*/, int* /*result*/) {
        return FALSE;
    }
    virtual BOOL OnContextMenu(UINT /*flags*/, int /*x*/, int /*y*/, CUOView* /*view*/, int* /*result*/) {
        return FALSE;
    }
    virtual BOOL OnSetCursor(int /*hit*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual int OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) { return 1; }
    virtual StockUserInfo* GetStock() { return nullptr; }
    virtual BOOL AttachView(CUOView* /*view*/, BOOL /*registerObject*/) { return FALSE; }
    virtual void RequestData() {}
    // Builds the object's request; the out length is its byte length (0 and null without one).
    virtual BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                          std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                          std::vector<int>* lengths);
    // Byte offsets from the first entry, or -1; a null stock means the object's own.
    virtual int FindStockInItemAnswer(const BYTE* answer, int length, const StockUserInfo* stock);
    virtual int FindStockInCodeListAnswer(const BYTE* answer, int length, const StockUserInfo* stock);
    // Without records the index of the first record of the stock (its address in *entry), else every
    // record of the stock appended and the array's count.
    virtual int FindStockInRecordAnswer(const BYTE* answer, int length, const BYTE** entry,
                                        const StockUserInfo* stock, std::vector<const BYTE*>* records,
                                        int unused);
    virtual BOOL IsAnswerForStock(const BYTE* answer, int length, const StockUserInfo* stock);
    virtual BOOL IsOwnAnswer(const BYTE* answer, int length) const;
    virtual BOOL ApplyWizardData(int /*unused*/, std::vector<ZovWizardData>* /*data*/) { return FALSE; }
    virtual const char* GetItemUnderCursor(const char* /*text*/, void* /*out*/) { return nullptr; }
    virtual BOOL OnFigureCommand(CUOView* /*view*/, int /*command*/, int /*argument*/) { return FALSE; }
    virtual int ShowValueTip(UINT /*flags*/, int /*x*/, int /*y*/, CUOView* /*view*/, int /*kind*/) {
        return 0;
    }
    // The texts of the values at the data index and point (the tip's two labels among them); TRUE
    // when it filled the labels.
    virtual BOOL GetValueText(TextPair* /*tip*/, int /*index*/, POINT /*point*/, int /*flags*/) {
        return FALSE;
    }
    virtual int ResetCursor() { return 0; }
    virtual int GetDisplayMode() { return 0; }
    virtual void SetDisplayMode(int /*mode*/) {}
    virtual CUOBase* SetEnabled(BOOL enable);
    virtual void OnCursorSync(int /*flag*/, RECT /*rect*/) {}
    // The per-user drawing-line folder.
    virtual CString& GetSaveDir(CString& out);
    virtual BOOL OnCommand(UINT /*id*/, int /*code*/) { return FALSE; }
    // The text of one more context-menu item (the caller deletes it), or null.
    virtual CString* GetExtraMenuText(void* /*menu*/) { return nullptr; }
    virtual int HitTestCommand(POINT /*point*/, int /*x*/, int /*y*/) { return -1; }
    virtual void SetCursorFlag(int /*value*/) {}
    virtual std::vector<InfoIndexSub>* GetInfoIndexList() { return nullptr; }
    virtual LRESULT OnUserMessage(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
    virtual BOOL RecalcValueRange() { return FALSE; }
    virtual double GetMaxValue() { return 50.0; }
    virtual double GetMinValue() { return -50.0; }
    virtual CString& GetTimeText(CString& out, int index, CString& second, int flag);
    virtual BOOL RefreshStock(const StockUserInfo* /*stock*/) { return FALSE; }
    virtual int CollectReqCodes(std::vector<ReqCodeParam>* /*codes*/) { return 0; }
    virtual int CollectPushCodes(std::vector<PushCodeRecord>* /*codes*/) { return 0; }
    virtual int CollectCodes(std::vector<PushCodeRecord>* /*codes*/) { return 0; }
    // A command of the page for the pane (formula drops, pan mode, page messages); the pane's answer.
    virtual int OnPaneCommand(int /*command*/, LPARAM /*data*/) { return 0; }
    // The figure of the object that a command names, or null.
    virtual CUOBase* FindFigureByCommand(int /*command*/) { return nullptr; }
    // Asked by the page to show itself (a finance object opened by its link record); nothing here.
    virtual void Show(int /*flag*/) {}
    // The children redraw themselves first, then the view (the given one, else the own) redraws the
    // whole rectangle of the object.
    virtual void RedrawWithChildren(CUOView* view, int part, int count);

    CUOView* GetAskView() override;
    // The object listens to the answers the view hands on (a view it is shown in or listed by).
    void JoinAnswers(CUOView* view);
    // Hands the answer on when the object listens to it with the view that hands it on (the own
    // view when none is named).
    void HandAnswer(const AnswerView& answer, CUOView* view);

    CUOBase* GetParent() const { return m_parent; }
    CUOView* GetView() const { return m_view; }
    DWORD GetObjectID() const { return m_objectId; }
    DWORD HasStyle(DWORD mask) const { return m_style & mask; }
    void AddStyle(DWORD mask) { m_style |= mask; }
    void RemoveStyle(DWORD mask) { m_style &= ~mask; }
    BOOL AssignObjectID(DWORD id, BYTE dragMode);
    void SetTypeCode(signed char code) { m_typeCode = code; }
    BOOL IsTypeCode(WORD code) const { return static_cast<WORD>(m_typeCode) == code; }
    void SetDragMode(BYTE mode) { m_dragMode = mode; }
    BYTE GetDragMode() const { return m_dragMode; }
    void SetVisibleByte(BYTE visible) { m_visible = visible; }
    BOOL IsLargerThanMinSize();
    CUOBase* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    void AddChild(CUOBase* child) { m_children.push_back(child); }

    // The last id the process-wide counter handed out.
    static DWORD CurrentObjectIdCounter();

protected:
    WORD m_reserved = 0;
    DWORD m_objectId = 0;
    // Not owned: deleting the parent frees only the array.
    std::vector<CUOBase*> m_children;
    BYTE m_dragMode = 2;
    WORD m_stateFlags = 0;
    CUOBase* m_parent = nullptr;
    CUOView* m_view = nullptr;
    RECT m_rect{};
    RECT m_oldRect{};
    // Set while m_oldRect holds a part handed to RedrawPart.
    BYTE m_partRecorded = 0;
    int m_minWidth = 0;
    int m_minHeight = 0;
    DWORD m_style = 0;
    BYTE m_visible = 1;
    signed char m_typeCode = 0;

private:
    // The answer lookups of the views the object listens with; a view may go first.
    std::vector<std::weak_ptr<AnswerReceivers>> m_answerReceivers;
};

// Where an object stands now; an empty rectangle for no object.
inline RECT RectOf(const CUOBase* object) {
    RECT r{};
    if (object != nullptr)
        object->GetRect(&r);
    return r;
}
