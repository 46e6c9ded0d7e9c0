#pragma once
// A rich edit reduced to what the program uses: text in coloured runs (bold, italic, underline,
// link and protected effects kept with each run), selection and replacement, cut, copy and paste,
// one step of undo, tab stops, read-only, scrolling to the caret or by lines, lines and the points
// of characters, the link, change and protected-text notifications, and writing the text out as
// plain text or RTF. And the class library's CRichEditCtrl.
#include "platform/controls/commctrl.h"
#include "platform/controls/commctrl_support.h"
#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

#define RICHEDIT_CLASS "RichEdit20A"

// The scroll bars stay, disabled, when the text does not need them.
#define ES_DISABLENOSCROLL 0x00002000L

#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXLINEFROMCHAR (WM_USER + 54)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_GETEVENTMASK (WM_USER + 59)
// Copies the selected text, with its terminating zero, into lParam; a buffer one byte longer than
// the whole text always holds it. Answers the bytes copied.
#define EM_GETSELTEXT (WM_USER + 62)
#define EM_HIDESELECTION (WM_USER + 63)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_GETPARAFORMAT (WM_USER + 61)
#define EM_SETPARAFORMAT (WM_USER + 71)
#define EM_STREAMOUT (WM_USER + 74)
#define EM_AUTOURLDETECT (WM_USER + 91)

#define EN_MSGFILTER 0x0700
#define EN_SELCHANGE 0x0702
#define EN_PROTECTED 0x0704
#define EN_LINK 0x070B

#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_UPDATE 0x00000002
#define ENM_SCROLL 0x00000004
#define ENM_KEYEVENTS 0x00010000
#define ENM_MOUSEEVENTS 0x00020000
#define ENM_SELCHANGE 0x00080000
#define ENM_PROTECTED 0x00200000
#define ENM_LINK 0x04000000

#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_WORD 0x0002
#define SCF_ALL 0x0004

#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_LINK 0x00000020
#define CFM_SIZE 0x80000000
#define CFM_COLOR 0x40000000
#define CFM_FACE 0x20000000
#define CFM_OFFSET 0x10000000
#define CFM_CHARSET 0x08000000

#define CFE_BOLD 0x0001
#define CFE_ITALIC 0x0002
#define CFE_UNDERLINE 0x0004
#define CFE_STRIKEOUT 0x0008
#define CFE_PROTECTED 0x0010
#define CFE_LINK 0x0020
#define CFE_AUTOCOLOR 0x40000000

#define SF_TEXT 0x0001
#define SF_RTF 0x0002

#define LF_FACESIZE 32

#define MAX_TAB_STOPS 32
#define PFM_TABSTOPS 0x00000010

// The point of a character (EM_POSFROMCHAR) and the point asked about (EM_CHARFROMPOS).
struct POINTL {
    LONG x;
    LONG y;
};

// Only the tab stops (in twips) are kept; they hold for the whole text.
struct PARAFORMAT {
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wReserved;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

struct CHARFORMAT {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];
};
typedef CHARFORMAT CHARFORMATA;

struct ENLINK {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    CHARRANGE chrg;
};

// Sent before a change that touches protected text: the message that asked for it and the range it
// changes. A non-zero answer refuses the change.
struct ENPROTECTED {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    CHARRANGE chrg;
};

typedef DWORD(CALLBACK* EDITSTREAMCALLBACK)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetSel(long nStartChar, long nEndChar);
    void SetSel(CHARRANGE& cr) { Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    void GetSel(CHARRANGE& cr) const { Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
    CString GetSelText() const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
        Send(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
    }
    void Clear() { Send(WM_CLEAR); }
    BOOL CanUndo() const { return static_cast<BOOL>(Send(EM_CANUNDO)); }
    BOOL Undo() { return static_cast<BOOL>(Send(EM_UNDO)); }
    BOOL SetParaFormat(PARAFORMAT& pf) {
        return static_cast<BOOL>(Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
    }
    // The line holding a character (-1: the caret's), the first character of a line (-1: the caret's
    // line), the length of the line holding a character, a line's text.
    long LineFromChar(long nIndex) const { return static_cast<long>(Send(EM_EXLINEFROMCHAR, 0, nIndex)); }
    int LineIndex(int nLine = -1) const {
        return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
    }
    int LineLength(int nLine = -1) const {
        return static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
    }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    CPoint GetCharPos(long lChar) const;
    int CharFromPos(CPoint pt) const;
    void Cut() { Send(WM_CUT); }
    void Copy() const { Send(WM_COPY); }
    void Paste() { Send(WM_PASTE); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) {
        return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
    }
    // The selection's format; the mask names what is the same throughout the selection.
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
        return static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), cr));
    }
    DWORD SetEventMask(DWORD dwEventMask) {
        return static_cast<DWORD>(Send(EM_SETEVENTMASK, 0, dwEventMask));
    }
    DWORD GetEventMask() const { return static_cast<DWORD>(Send(EM_GETEVENTMASK)); }
    void HideSelection(BOOL bHide, BOOL bPerm) {
        Send(EM_HIDESELECTION, static_cast<WPARAM>(bHide), static_cast<LPARAM>(bPerm));
    }
    void LineScroll(int nLines, int nChars = 0) { Send(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
    int GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
    int GetFirstVisibleLine() const { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }
    long GetTextLength() const { return static_cast<long>(Send(WM_GETTEXTLENGTH)); }
    long StreamOut(int nFormat, EDITSTREAM& es) {
        return static_cast<long>(
            Send(EM_STREAMOUT, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
    }

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
};
