#pragma once
// The formula source view with colouring: comments, numbers, strings, keywords and constants get
// their colour and weight while the user types, keywords take the spelling of the keyword list, and
// after each typed character the word at the caret is offered to the completion list. Only the lines
// an edit touched are coloured again, and the lines after them as far as the edit changed whether
// they start inside a block comment: opening a comment colours the text after it once, typing on
// inside it only the line typed on. The kind of edit is learnt from the protected-text notice that
// every edit raises, all text being protected.
#include "formix/editor/compile_edit_view.h"

#include "platform/controls/rich_edit.h"

#include <vector>

class CScriptEditViewFormula : public CCompileEditView {
    DECLARE_DYNAMIC(CScriptEditViewFormula)
public:
    // Kinds of the edit under way.
    enum ChangeType {
        kChangeNone,
        kChangeUnknown,
        kChangeReplace,
        kChangeDelete,
        kChangeBack,
        kChangeCut,
        kChangePaste,
        kChangeMove
    };

    struct TokenStyle {
        COLORREF colour;
        int bold;
    };

    CScriptEditViewFormula();

    void AddKeywords(LPCSTR text) override;
    void AddConstants(LPCSTR text) override;
    void ClearKeywords() override;
    void ClearConstants() override;
    CString GetTipText(CString& word, int flags, int x, int y, int& start, int& end) override;
    CString GetWordAtCaret(const CString& rangeText, int& start, int& end, int caretX, int caretY);

    // Colours the lines holding the characters start to end, and the lines after them whose start
    // inside or outside a block comment the edit changed.
    void FormatTextLines(int start, int end);
    void FormatAll();
    void SetFormatRange(int start, int end, int bold, COLORREF colour);
    void ChangeCase(int start, int end, LPCSTR text);
    // The byte position of " word " in the matching list, or -1.
    int IsKeyword(LPCSTR word) const;
    int IsConstant(LPCSTR word) const;

    int m_caseSensitive = 0;
    int m_changeCase = 1;
    CString m_stringQuotes = "\"";
    TokenStyle m_comment{RGB(0, 128, 0), 0};
    TokenStyle m_number{RGB(255, 0, 255), 0};
    TokenStyle m_string{RGB(255, 0, 255), 0};
    TokenStyle m_keyword{RGB(0, 0, 255), 0};
    TokenStyle m_constant{RGB(0, 0, 0), 1};
    TokenStyle m_plain{RGB(0, 0, 0), 0};
    int m_changeType = kChangeNone;
    CHARRANGE m_previousSelection{0, 0};

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnProtected(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

private:
    struct WordList {
        CString shown;
        CString matching;
    };
    void SetList(WordList& list, const CString& text);
    // The width of the character at position (shown at at): up to the next character on its line,
    // else the width of "A". The source's letters need not all be as wide as "A".
    int CharacterWidth(int position, const CPoint& at, int letterWidth);
    int FindIn(const WordList& list, LPCSTR word) const;
    // Colours lines first to last, from the line first starts inside a comment or not (whole: every
    // line, the text being new), and goes on past last as long as a line's start changed.
    void FormatLines(int first, int last, bool whole);
    // The tokens of the text that starts at character position start and inside a block comment
    // when inComment is set, coloured when format is set; whether the text ends inside one.
    bool ScanAndFormat(const CString& text, int start, bool inComment, bool format);

    WordList m_keywords;
    WordList m_constants;
    int m_forcedChange = 0;
    // For every line of the text as last coloured: whether it starts inside a block comment.
    std::vector<char> m_startsInComment;
};
