#pragma once
// The information page: the company information (F10) text of the current instrument, a provider's
// web page, a user-defined information page, or a text or page another window hands it. Plain text
// shows in the information text view; addresses and HTML show in the embedded browser, which one
// client serves for every information page of the process. Server HTML is written to a file of the
// "html\" folder and opened as an untrusted page.
#include "lmr/info/pages/shared_browser.h"
#include "lmr/info/web/info_text_page.h"
#include "lmr/views/info_address_view.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/info_index.h"

class CInfoTextCtrl;
struct CommNotifyRecord;

class CViewInfo : public CViewCutPage, public InformationAddressView, public InfoTextPage {
    DECLARE_DYNCREATE(CViewInfo)
public:
    // The page ids of the page record (its second word) and what they show.
    static constexpr LONG kHostFilledWebPage = 104;
    static constexpr LONG kWebTypeCode = 80;
    static constexpr LONG kCompanyInfo = 96;
    static constexpr LONG kCompanyInfoSecond = 101;
    static constexpr LONG kFirstUserPage = 28514;
    static constexpr LONG kLastUserPage = 28690;
    // The view state of the analysis page that titles itself "基本面分析".
    static constexpr DWORD kAnalysisState = 0x20000;
    static constexpr UINT kChildId = 256;
    // The page's tab bar and the menu its tabs come from.
    static constexpr DWORD kPageTabStyle = 0x88000;
    static constexpr UINT kPageTabMenu = 31910;

    CViewInfo();
    ~CViewInfo() override;

    // Opens the address in the browser; always 1.
    int OpenUrl(const CString& address, int headerSource);
    // Shows the text: -1 chooses by content, 0 the text view, 1 the browser; HTML and one-line
    // addresses always go to the browser. The title (or null) titles the HTML page.
    void ShowInfoText(const CString& text, int mode, const char* title);
    void SetHeaderSource(int source);
    // Creates or drives the process's browser; always null.
    CWnd* NavigateBrowser(const char* address);
    void PlaceBrowser(const RECT& rect);
    void GetDisplayedText(CString& text, int* webMode);

    int GetWebMode() const { return m_webMode; }
    int GetHeaderSource() const { return m_headerSource; }
    BYTE GetDisplayFlag() const { return m_displayFlag; }
    const CString& GetStoredAddress() const { return m_storedAddress; }
    LONG GetPageId() { return GetPageRecord()->flags; }
    // The file of ShowInfoText's HTML: "%d.htm" for a positive page id, else "content.htm".
    CString HtmlFilePath();
    // Whether the address is a page the program wrote from what a server sent (its "html" folder).
    static bool IsReceivedPage(const CString& address);

    // The text view, made on first use; null when its window cannot be made.
    CInfoTextCtrl* EnsureTextCtrl();
    CInfoTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    // The categories of an information answer, kept when the answer lists some.
    void ShowInfoCategories(int pageKind, const CommNotifyRecord* notify);
    INT_PTR GetCategoryCount() const { return m_categories.GetSize(); }

    // InfoTextPage: what the text view hands its page.
    void ShowInfoText(LPCSTR text, int position, int flags) override;
    void HandleInfoAnswer(const CommNotifyRecord* notify, int code) override;
    bool HandleInfoDoubleClick(POINT) override { return false; }

    // InformationAddressView.
    void ShowAddressText(const CString& address) override;
    void LayoutBrowser(const RECT& rect) override;

    CString GetTitle() override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendRequests() override;
    // A new instrument: web pages keep their page, any other shows the instrument's company
    // information, asked at once when the low half of flag says so.
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    int OnCompileDragData(WPARAM code, LPARAM data) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    void SetPageRecord(const StockLinkParam* record) override;
    void SerializePageState(CArchive& ar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page's tabs, once shown, take their room from the text.
    BOOL TabBarTakesSpace() override;
    // A settings change gives the text the information font and colours again.
    void RedrawAll(UINT kind, void* extra) override;
    // Web pages have no menu; elsewhere the text view takes the focus and shows its own.
    void OnViewContextMenu(POINT point) override;
    void OnViewRButtonUp(UINT flags, int x, int y) override;
    // The page a host fills (type 80, page 104) starts empty with its own header.
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    // The export command writes the page as a picture; other kinds write nothing.
    int ExportData() override;
    // Printing is the text view's: the print run's steps go to it, nothing prints without it.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // The browser shared by the information pages, or null before the first navigation.
    static platform::WebView* SharedBrowser();

private:
    void OnSizeMessage(int cx, int cy);
    bool IsWebPage();
    // Clears the tab bar's selection, or gives an empty bar the menu's tabs and shows it with them.
    void RefreshPageTabs();
    // The text view's side: plain text shown, the text shown, the text view placed.
    void ShowPlainText(const CString& text);
    CString PlainText() const;
    void PlaceTextView();
    bool HasTextView() const;
    void TellTextViewTitle();
    void ClearTextView();
    void OnKeyMessage(WPARAM key, LPARAM flags);
    // Print, print without asking and the preview: the text view's pages; false for other ids.
    bool RunPrintCommand(UINT id);

    CString m_title;
    int m_webMode = 0;
    int m_headerSource = 1;
    CString m_pathKeyFormat = "%sF10资讯路径";
    CString m_storedAddress;
    BYTE m_displayFlag = 0;
    CInfoTextCtrl* m_textCtrl = nullptr;
    InfoIndexArray m_categories;
};
