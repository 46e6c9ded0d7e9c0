#pragma once
// A page whose content comes from a partner plug-in library: the library, named by the page or
// chosen by the user from the plug-in folder, creates its own child window over the page's drawing
// rectangle and is told of every code change; the page releases the window when it closes. Without a
// plug-in window the page shows a hint in red and lets a click choose a library.
//
// What binds a plug-in library: the exports "Ravo_CreateView" (the page, a parent that is always
// none; the plug-in's window), "Ravo_SetStockInfo" (that window, the instrument, a 16-bit and a
// 32-bit value) and "Ravo_Delete" (that window), called in that order of life; "Ravo_GetRequestData",
// "Ravo_OnDraw" and "Ravo_SetNewsData" are looked up and never called. A library lacking an export
// is simply not called for it.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/base/modules.h"

// The page-information record's part that this page fills: the plug-in library's file name.
struct PluginPageInfo {
    static constexpr size_t kNameSize = 256;
    char pluginName[kNameSize] = {};
};

class CViewExternDllPage : public CViewCutPage {
    DECLARE_DYNCREATE(CViewExternDllPage)
public:
    using CreateViewFn = CWnd*(WINAPI*)(CWnd* page, CWnd* parent);
    using SetStockInfoFn = void(WINAPI*)(CWnd* view, StockUserInfo* stock, SHORT a, LONG b);
    using DeleteFn = void(WINAPI*)(CWnd* view);
    using UnusedFn = void(WINAPI*)();

    // The message a plug-in sends to have its window released.
    static constexpr UINT kReleasePluginMessage = 0x070A;
    // "DLL MSG NOTIFY" with this wParam: the page brings its split-page bar in line.
    static constexpr WPARAM kSyncSplitBarNotice = 110026;
    static constexpr int kHintOffset = 20;

    CViewExternDllPage();
    ~CViewExternDllPage() override;

    void OnInitialUpdate() override;
    void DrawViewContent(CDC* dc) override;
    void OnViewLButtonDown(UINT flags, int x, int y) override;
    void RedrawObject(CUOBase* object) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    void SerializeViewExtra(CArchive& ar) override;

    // Writes the library's file name (without folder) into the record, cut to fit with its zero;
    // nothing when told not to store.
    void StorePageInfo(PluginPageInfo* info, BOOL dontStore);
    PluginPageInfo& GetPluginPageInfo() { return m_pageInfo; }
    // Loads the library of the path (or, with none, of the record's name in the plug-in folder) and
    // binds its exports; a name that is not a plain file name, or a missing file, binds nothing.
    void BindPluginExports();
    // A library the user chose; one outside the plug-in folder is refused (false).
    bool ChoosePlugin(const CString& path);

    CWnd* GetPluginView() const { return m_pPluginView; }
    const CString& GetPluginPath() const { return m_strPluginPath; }
    static CString PluginFolder();

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnReleasePlugin(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDllNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ReleasePluginView();
    void PlacePluginView();
    // Opens the page again for its own record; when that made a plug-in window, repaints and lays
    // the page out again.
    void ReopenForOwnRecord();
    bool HasPluginView() const;

    CString m_strPluginPath;
    HMODULE m_hPlugin = nullptr;
    CWnd* m_pPluginView = nullptr;
    CreateViewFn m_pfnCreateView = nullptr;
    SetStockInfoFn m_pfnSetStockInfo = nullptr;
    UnusedFn m_pfnGetRequestData = nullptr;
    UnusedFn m_pfnOnDraw = nullptr;
    DeleteFn m_pfnDelete = nullptr;
    UnusedFn m_pfnSetNewsData = nullptr;
    PluginPageInfo m_pageInfo;
};
