#pragma once
// The rich-text editor of the information-publishing dialogs: an HTML editing view created in
// place of a placeholder control of a dialog, in browse, design or source mode. It reports to its
// notify window (the dialog) with message 867, wParam a code of kNotify..., lParam 0; the dialog
// hands the reports to the editor's tool bar. The source view is a rich edit holding the HTML text.
#include "lmr/info/editor/html_document.h"
#include "platform/controls/rich_edit.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/html_edit_view.h"

#include <string>

class CHtmlEditor : public CHtmlEditView, public CHtmlEditorTypes, public CHtmlEditorTypes::cDocumentOwner {
    DECLARE_DYNCREATE(CHtmlEditor)
public:
    static constexpr UINT kNotifyMessage = 867;
    static constexpr UINT kNotifyReady = 5000;
    static constexpr UINT kNotifyUpdateUI = 5001;
    static constexpr UINT kNotifyFocusLost = 5002;
    static constexpr UINT kNotifyStyles = 5003;
    static constexpr UINT kNotifyLoaded = 5004;
    static constexpr UINT kModeBrowse = 2126;
    static constexpr UINT kModeDesign = 2127;
    static constexpr UINT kModeSource = 2139;
    static constexpr UINT kSourceEditBaseId = 55553;
    static constexpr UINT kViewBaseId = 55554;
    static constexpr UINT kTimerBaseId = 5006;

    // The browser's innermost window: here the web view itself, whose key, context-menu, paste and
    // focus events give the editor its shortcuts, its typed-space rule and its paste and focus hooks.
    class CMsieWnd {
    public:
        explicit CMsieWnd(CHtmlEditor* owner) : m_pOwner(owner) {}
        void Attach() { m_bAttached = true; }
        bool IsAttached() const { return m_bAttached; }
        // A key-down before the page sees it; true swallows it.
        bool PreTranslateKey(UINT key);
        // True keeps the browser's context menu away.
        bool DropContextMenu() const;
        void OnKillFocus();
        void OnPaste();

    private:
        CHtmlEditor* m_pOwner;
        bool m_bAttached = false;
    };

    // The source view's edit.
    class CUniRichEdit : public CRichEditCtrl, public CHtmlEditorTypes::cMisc {};

    // The read-only stream through which loaded text reaches the browser.
    class cStreamReader : public CHtmlEditorTypes::cMisc {
    public:
        void SetData(const CString& text);
        // The bytes read go to buffer; S_FALSE at the end (and a count of 0 or less rewinds).
        HRESULT Read(void* buffer, long count, unsigned long* read);

    private:
        std::string m_data;
        size_t m_position = 0;
    };

    CHtmlEditor();
    ~CHtmlEditor() override;

    BOOL CreateEditor(CWnd* placeholder, CWnd* notify, CWnd* parent, BOOL bodyOnly, BOOL themeCompatible,
                      BOOL designAtStart);
    UINT GetMode() const;
    DWORD GetCommandState(UINT command) const;
    BOOL ExecCommand(UINT command, const platform::EditValue& value, BOOL showInterface);
    BOOL QueryValue(UINT command, CString& text);
    void SetMode(BOOL source, BOOL design);
    void ShowEditor(BOOL visible);
    void MoveEditor(int x, int y, int cx, int cy, UINT flags);
    void MoveEditor(const RECT& rect, UINT flags);
    void ClearDocument();
    void SaveDocumentAs();
    BOOL CopyToClipboard();
    BOOL NavigateTo(LPCTSTR address);
    virtual BOOL IsReady();
    void StartCleanupTimer() override;
    void NotifyOwner(UINT code, BOOL post) override;
    CWnd* GetMessageOwner() const override { return m_pParent; }
    cHtmlDocument& GetDocument() { return m_document; }
    int GetInstanceNumber() const { return m_nInstance; }
    CRichEditCtrl& GetSourceEdit() { return m_sourceEdit; }

    // The table commands.
    BOOL InsertTable(UINT rows, UINT columns);
    void InsertTableFromDialog(CWnd* owner);
    void EditTableProperties(CWnd* owner);
    cHtmlTableCell GetCurrentCell();
    void InsertTableRow(BOOL below);
    void InsertTableColumn(BOOL right);
    // Runs one of the tool bar's table codes 4104 to 4108 on the cell at the caret; colour is the
    // cell colour text of 4108.
    void RunCellCommand(UINT code, const CString& colour, CWnd* owner);
    static CString NormalizeHexColor(const CString& text);

protected:
    void OnNavigateComplete2(LPCTSTR lpszURL) override;
    HRESULT OnUpdateUI() override;
    void OnEditorPaste() override;
    void OnEditorKillFocus() override;
    BOOL OnPreKeyEvent(UINT nKey, BOOL bDown) override;
    BOOL OnShowContextMenu() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void onTimer();
    // Asks for an address of the allowed kinds; empty when the user gave none or another kind.
    CString askAddress(LPCTSTR caption, bool mail);
    BOOL openFile();
    BOOL saveFile();
    void showError(LPCTSTR text) const;

    BOOL m_bSourceView = FALSE;
    BOOL m_bVisible = TRUE;
    cHtmlDocument m_document;
    CMsieWnd m_browserWnd;
    CUniRichEdit m_sourceEdit;
    CWnd* m_pNotifyWnd = nullptr;
    CWnd* m_pPlaceholder = nullptr;
    BOOL m_bBodyOnly = FALSE;
    BOOL m_bReadyOnce = FALSE;
    BOOL m_bCleanupPending = FALSE;
    BOOL m_bNavigatedOnce = FALSE;
    BOOL m_bThemeCompatible = FALSE;
    CWnd* m_pParent = nullptr;
    BOOL m_bDesignAtStart = TRUE;
    int m_nInstance = -1;
    // The windows keep using the font they were given, so it lives as long as they do.
    CFont m_font;
};
