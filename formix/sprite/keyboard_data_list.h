#pragma once
// The keyboard sprite's list of matches. Every change of the typed text starts a pass of a worker
// thread that refills the list (rows arrive as they are found); Enter delivers the chosen row to
// the window that showed the sprite. The worker matches copies taken on the user-interface thread:
// the instruments when the main program hands over its market tables, the indicator formulas when
// the text changes, the entries when they change.
#include "formix/sprite/keyboard_entries.h"
#include "formix/sprite/keyboard_match.h"
#include "formix/sprite/list_box_keyboard.h"

#include <atomic>
#include <mutex>
#include <thread>

class CFont;
struct ExpressRequest;

// What the list needs of the sprite window around it.
class IKeyboardSpriteWindow {
public:
    virtual bool IsPinned() const = 0;
    virtual void HideSprite() = 0;
    // The edit box's text as it was saved when Enter was handled.
    virtual CString SavedEditText() const = 0;

protected:
    ~IKeyboardSpriteWindow() = default;
};

// Worker states.
constexpr int kWorkerNone = 0;
constexpr int kWorkerStarting = 1;
constexpr int kWorkerRunning = -2;
constexpr int kWorkerStopping = 2;
constexpr int kWorkerEnded = -1;

class CKeyboardDataList : public CListBoxKeyboard {
    DECLARE_DYNAMIC(CKeyboardDataList)
public:
    static constexpr UINT kListId = 101;
    // Rows the worker hands over, and the end of a pass that found rows.
    static constexpr UINT kAddRowMessage = WM_USER + 301;
    static constexpr UINT kPassDoneMessage = WM_USER + 302;
    static constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                        LBS_HASSTRINGS | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;

    explicit CKeyboardDataList(IKeyboardSpriteWindow* sprite);
    ~CKeyboardDataList() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // 0 when the text is the current one (letter case ignored); else starts a pass and gives 1.
    int SetSearchText(LPCSTR text);
    CString GetSearchText();
    // Waits for the pass of the current text to end, serving the rows it sends meanwhile: a choice
    // made right after the last key is made from that text's whole list, not from what of it came.
    void FinishPass();
    // The sprite's part of request 0x500: the market tables (argument 0x500) or one entry.
    void OnExpressRequest(int argument, ExpressRequest* request);
    void SetEntry(LPCSTR key, LPCSTR name, BOOL remove, int kind);
    int FindEntry(LPCSTR key, LPCSTR name) const;
    const KeyEntries& Entries() const { return m_entries; }
    CSize GetPreferredSize();
    void StopWorker();
    int WorkerState() const { return m_workerState.load(); }
    // True while no pass runs for the current text.
    bool IsIdle() const { return m_done.load() != 0; }

    void SetSearchMask(WORD mask) { m_mask.store(mask); }
    WORD GetSearchMask() const { return m_mask.load(); }

    void OnChoose() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnAddRow(WPARAM, LPARAM row);
    afx_msg LRESULT OnPassDone(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void EnsureWorker();
    void WorkerLoop();
    void RunOnePass();
    void CopyEntries();
    void CopyFormulas();
    void CopyMarkets(const ExpressRequest* request);
    KeyboardSnapshot TakeSnapshot();
    void Deliver(WPARAM code, LPARAM data);

    IKeyboardSpriteWindow* m_sprite;
    KeyEntries m_entries;
    CFont* m_font = nullptr;

    // Shared with the worker: the text and the copies under the lock, the flags atomic.
    std::mutex m_lock;
    CString m_text;
    unsigned m_generation = 0;
    KeyboardSnapshot m_snapshot;
    std::atomic<WORD> m_mask{kMaskDefault};
    std::atomic<int> m_done{0};
    std::atomic<int> m_workerState{kWorkerNone};
    std::thread m_worker;
};
