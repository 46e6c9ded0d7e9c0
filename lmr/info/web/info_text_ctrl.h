#pragma once
// The read-only rich-text view of an information item (the company information texts above all),
// inside the information page or the information browse dialog. It shows plain text in the
// information colours and font, takes its text from its owner or from the server's information
// answers, keeps its own print margins in the profile, scrolls by itself by line or page, and hands
// function keys and typed characters to the page frame.
#include "platform/controls/rich_edit_view.h"

#include <vector>

struct CodeInfo;
struct CommNotifyRecord;
class CFont;
class CPrintInfo;
class CUOChildFrame;
class CViewCutPage;
class CZovBaseDialog;

class CInfoTextCtrl : public CRichEditView {
    DECLARE_DYNCREATE(CInfoTextCtrl)
public:
    // The owner's message: wParam kClearText clears the text, kSetTabCode hands a code (lParam
    // points to it), any other wParam the title (lParam points to the pointer to its text). Owners
    // send it through the three calls below, which the view reads back the same way.
    static constexpr UINT kOwnerMessage = 11027;
    static constexpr WPARAM kClearText = 11027;
    static constexpr WPARAM kSetTabCode = 11028;
    static void SendTitle(CWnd* view, LPCSTR title);
    static void SendTabCode(CWnd* view, const CodeInfo& code);
    static void SendClearText(CWnd* view);
    static constexpr UINT kIgnoredOwnerMessage = 11026;
    // The settings' font of the information texts.
    static constexpr short kInfoFont = 2009;
    // The tab item of the owner page that shows the title.
    static constexpr int kTitleTabItem = 4096;
    // Automatic scrolling commands.
    static constexpr UINT kScrollStop = 32793;
    static constexpr UINT kScrollLineUp = 32794;
    static constexpr UINT kScrollLineDown = 32795;
    static constexpr UINT kScrollPageUp = 32798;
    static constexpr UINT kScrollPageDown = 32799;
    // The browse dialog answers this question with its wParam.
    static constexpr UINT kBrowseDialogQuestion = WM_USER + 10;
    static constexpr WPARAM kBrowseDialogAnswer = 30872;

    CInfoTextCtrl();
    ~CInfoTextCtrl() override;

    // Sets the whole text, the selection at its start; the default character format applies.
    void SetText(const char* text);
    // Text in black for printing, else in the information text colour; the information font.
    void ApplyTextColour(int forPrint);
    // Background white for printing, else the information background colour.
    void ApplyBackColour(int forPrint);
    void ApplyColours();

    const CString& GetTitle() const { return m_title; }
    int GetScrollStep() const { return m_nScrollStep; }
    const CRect& GetMarginRect() const { return m_rectMargin; }

    HRESULT QueryAcceptData(LPDATAOBJECT, CLIPFORMAT*, DWORD, BOOL, HGLOBAL) override;

    // Printing (print, print without asking, preview): black on white, the text wrapped within the
    // view's margins; the preview marks the margins.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    int GetPrintLinesPerPage() const { return m_printLinesPerPage; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg LRESULT OnOwnerMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIgnoredOwnerMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The page frame the view belongs to, the page that holds it, and the timer's id.
    CUOChildFrame* OwnerFrame() const;
    CViewCutPage* ParentPage() const;
    UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    void ReadMargins();
    void WriteMargins();
    void StartScrolling(int step);
    int LinesPerPage() const;
    bool AtTop() const;
    bool AtBottom() const;
    // The dialog above the view's page, and whether it is the information browse dialog.
    CZovBaseDialog* EnclosingDialog() const;
    static bool IsBrowseDialog(CZovBaseDialog* dialog);
    void Return();
    void OpenMemo();
    // Asks for words and selects where they next stand in the text.
    void FindNext();
    void ShowAnswerText(const CString& text);
    // The keys the view answers before the control sees them; false leaves the key to the control.
    bool HandleKeyMessage(UINT message, WPARAM key, LPARAM lParam);
    bool HandleKeyDown(UINT key);
    void HandleChar(UINT character);
    void RelayPageCommand(UINT id);
    void TellFrameOfFocus(CViewCutPage* page);
    // The page a press of the mouse makes the frame's focus view.
    CViewCutPage* PressedPage() const;
    // The page less the margins, on the device.
    CRect PrintBody(CDC* dc, const CRect& page) const;
    void SelectPrintFont(CDC* dc, CFont& font) const;

    CString m_title;
    // The words last looked for.
    CString m_findText;
    int m_nScrollStep = 0;
    // The default character format as last applied; its height and offset size the scrolling.
    CHARFORMAT m_charFormat{};
    // Set while a key press the view took may still bring its character.
    bool m_bKeyTaken = false;
    // The text's formatting rectangle within the window.
    CRect m_formatRect;
    // The printed lines, as the print run's device wraps them, and their pages.
    std::vector<CString> m_printLines;
    int m_printLineHeight = 1;
    int m_printLinesPerPage = 1;
};
