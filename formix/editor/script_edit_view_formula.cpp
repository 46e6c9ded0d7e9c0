// The colouring view's word lists, change tracking and formatting of ranges.
#include "formix/editor/script_edit_view_formula.h"

#include <algorithm>

#include "formix/editor/source_positions.h"

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

namespace {

constexpr LONG kPrintMarginTwips = 720;

} // namespace

IMPLEMENT_DYNAMIC(CScriptEditViewFormula, CCompileEditView)

BEGIN_MESSAGE_MAP(CScriptEditViewFormula, CCompileEditView)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(EN_PROTECTED, &CScriptEditViewFormula::OnProtected)
ON_CONTROL_REFLECT(EN_CHANGE, &CScriptEditViewFormula::OnChange)
END_MESSAGE_MAP()

CScriptEditViewFormula::CScriptEditViewFormula() {
    m_rectMargin = CRect(kPrintMarginTwips, kPrintMarginTwips, kPrintMarginTwips, kPrintMarginTwips);
}

int CScriptEditViewFormula::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CCompileEditView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_caseSensitive = 0;
    m_stringQuotes = "\"";
    return 0;
}

void CScriptEditViewFormula::SetList(WordList& list, const CString& text) {
    list.shown = text;
    list.matching = text;
    if (!m_caseSensitive)
        list.matching.MakeLower();
}

void CScriptEditViewFormula::AddKeywords(LPCSTR text) {
    SetList(m_keywords, m_keywords.shown + (text ? text : ""));
}

void CScriptEditViewFormula::AddConstants(LPCSTR text) {
    SetList(m_constants, m_constants.shown + (text ? text : ""));
}

void CScriptEditViewFormula::ClearKeywords() {
    m_keywords = WordList{};
}

void CScriptEditViewFormula::ClearConstants() {
    m_constants = WordList{};
}

int CScriptEditViewFormula::FindIn(const WordList& list, LPCSTR word) const {
    CString framed;
    framed.Format(" %s ", word ? word : "");
    if (!m_caseSensitive)
        framed.MakeLower();
    return list.matching.Find(framed);
}

int CScriptEditViewFormula::IsKeyword(LPCSTR word) const {
    return FindIn(m_keywords, word);
}

int CScriptEditViewFormula::IsConstant(LPCSTR word) const {
    return FindIn(m_constants, word);
}

void CScriptEditViewFormula::OnProtected(NMHDR* pNotify, LRESULT* pResult) {
    const auto* notice = reinterpret_cast<const ENPROTECTED*>(pNotify);
    *pResult = 0;
    if (notice->msg == EM_SETCHARFORMAT)
        return;
    const int previous = m_changeType;
    switch (notice->msg) {
    case EM_REPLACESEL:
    case WM_CHAR:
        m_changeType = kChangeReplace;
        break;
    case WM_KEYDOWN:
        m_changeType = notice->wParam == VK_DELETE ? kChangeDelete
                       : notice->wParam == VK_BACK ? kChangeBack
                                                   : kChangeUnknown;
        break;
    case WM_CUT:
        m_changeType = kChangeCut;
        break;
    case WM_PASTE:
        m_changeType = previous == kChangeCut ? kChangeMove : kChangePaste;
        break;
    default:
        m_changeType = kChangeUnknown;
        break;
    }
    if (m_changeType != kChangeMove)
        m_previousSelection = notice->chrg;
}

void CScriptEditViewFormula::OnChange() {
    if (m_forcedChange)
        return;
    CHARRANGE selection{};
    GetRichEditCtrl().GetSel(selection);
    if (m_changeType == kChangeMove && selection.cpMin == selection.cpMax)
        m_changeType = kChangePaste;
    switch (m_changeType) {
    case kChangeNone:
    case kChangeDelete:
    case kChangeBack:
    case kChangeCut:
        FormatTextLines(selection.cpMin, selection.cpMax);
        break;
    case kChangeReplace:
    case kChangePaste:
        FormatTextLines(m_previousSelection.cpMin, selection.cpMax);
        break;
    case kChangeMove:
        FormatTextLines(selection.cpMin, selection.cpMax);
        if (selection.cpMin > m_previousSelection.cpMin)
            FormatTextLines(m_previousSelection.cpMin, m_previousSelection.cpMin);
        else
            FormatTextLines(m_previousSelection.cpMax, m_previousSelection.cpMax);
        break;
    default:
        FormatAll();
        break;
    }
    m_changeType = kChangeNone;
}

void CScriptEditViewFormula::FormatTextLines(int start, int end) {
    CRichEditCtrl& edit = GetRichEditCtrl();
    FormatLines(static_cast<int>(edit.LineFromChar(start)), static_cast<int>(edit.LineFromChar(end)), false);
}

void CScriptEditViewFormula::FormatAll() {
    FormatLines(0, std::max(GetRichEditCtrl().GetLineCount() - 1, 0), true);
}

void CScriptEditViewFormula::SetFormatRange(int start, int end, int bold, COLORREF colour) {
    if (start >= end)
        return;
    CRichEditCtrl& edit = GetRichEditCtrl();
    edit.SetSel(start, end);
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    edit.GetSelectionCharFormat(format);
    const bool sameColour =
        (format.dwMask & CFM_COLOR) && !(format.dwEffects & CFE_AUTOCOLOR) && format.crTextColor == colour;
    const bool sameBold = (format.dwMask & CFM_BOLD) && ((format.dwEffects & CFE_BOLD) != 0) == (bold != 0);
    if (sameColour && sameBold)
        return;
    format.dwMask = CFM_COLOR | CFM_BOLD;
    format.dwEffects = bold ? CFE_BOLD : 0;
    format.crTextColor = colour;
    edit.SetSelectionCharFormat(format);
}

void CScriptEditViewFormula::ChangeCase(int start, int end, LPCSTR text) {
    if (m_caseSensitive || !m_changeCase)
        return;
    CRichEditCtrl& edit = GetRichEditCtrl();
    edit.SetSel(start, end);
    edit.ReplaceSel(text, FALSE);
}

void CScriptEditViewFormula::FormatLines(int first, int last, bool whole) {
    CRichEditCtrl& edit = GetRichEditCtrl();
    CString text;
    GetWindowText(text);
    // The byte offset where every line starts, and one past the text.
    std::vector<int> lineStarts{0};
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\n')
            lineStarts.push_back(i + 1);
    const int lines = static_cast<int>(lineStarts.size());
    lineStarts.push_back(text.GetLength() + 1);
    const int kept = static_cast<int>(m_startsInComment.size());
    // The lines after the edit are the ones the last colouring saw, moved by the lines it added.
    const int moved = lines - kept;
    whole = whole || kept == 0 || first >= kept || first >= lines;
    if (whole)
        first = 0;
    last = std::clamp(last, first, lines - 1);
    std::vector<char> starts(static_cast<size_t>(lines), 0);
    std::copy(m_startsInComment.begin(), m_startsInComment.begin() + first, starts.begin());
    const auto lineText = [&](int line) {
        return text.Mid(lineStarts[line], lineStarts[line + 1] - lineStarts[line]);
    };
    // Lines first to last as one text, without the break after the last.
    const auto linesText = [&](int from, int to) {
        int end = lineStarts[to + 1] - 1;
        if (end > lineStarts[to] && text[end - 1] == '\r')
            --end;
        return text.Mid(lineStarts[from], end - lineStarts[from]);
    };
    // The lines to colour: through last, then on while a line starts otherwise than it was coloured.
    bool inComment = !whole && m_startsInComment[static_cast<size_t>(first)] != 0;
    int end = first;
    for (; end < lines; ++end) {
        const int before = end - moved;
        if (!whole && end > last && before >= 0 && before < kept &&
            (m_startsInComment[static_cast<size_t>(before)] != 0) == inComment)
            break;
        starts[static_cast<size_t>(end)] = inComment;
        inComment = ScanAndFormat(lineText(end), 0, inComment, false);
    }
    for (int line = end; line < lines; ++line)
        starts[static_cast<size_t>(line)] = m_startsInComment[static_cast<size_t>(line - moved)];
    m_startsInComment = std::move(starts);

    const int start = CharacterPosition(text, lineStarts[first]);
    const CString range = linesText(first, end - 1);
    if (range.IsEmpty()) {
        ShowCompletionAt(0, 0, "", TRUE);
        m_completionPending = 0;
        return;
    }
    m_forcedChange = 1;
    CHARRANGE selection{};
    edit.GetSel(selection);
    SendMessage(WM_SETREDRAW, FALSE);
    edit.HideSelection(TRUE, FALSE);
    try {
        ScanAndFormat(range, start, m_startsInComment[static_cast<size_t>(first)] != 0, true);
    } catch (...) {
        // A failed pass leaves the text as it is; the selection and drawing come back below.
    }
    edit.SetSel(selection);
    edit.HideSelection(FALSE, FALSE);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    m_forcedChange = 0;
    if (!m_completionPending)
        return;
    // The word at the caret is sought on the lines the edit touched.
    const CString touched = linesText(first, last);
    int wordStart = start;
    int wordEnd = start + CharacterPosition(touched, touched.GetLength());
    const CPoint caret = edit.GetCharPos(selection.cpMax);
    const CString word = GetWordAtCaret(touched, wordStart, wordEnd, caret.x, caret.y);
    ShowCompletionAt(wordStart, wordEnd, word, TRUE);
    m_completionPending = 0;
}

int CScriptEditViewFormula::CharacterWidth(int position, const CPoint& at, int letterWidth) {
    const CPoint next = GetRichEditCtrl().GetCharPos(position + 1);
    return next.y == at.y && next.x > at.x ? next.x - at.x : letterWidth;
}

CString CScriptEditViewFormula::GetWordAtCaret(const CString&, int& start, int& end, int caretX, int caretY) {
    const int letterWidth = LetterSize().cx;
    CRichEditCtrl& edit = GetRichEditCtrl();
    // The word is sought on the caret's own line and read from that line's text: a range of several
    // lines may have a character at the caret's x on another line, and its text does not start
    // where the caret's line does.
    const int caretLine = static_cast<int>(edit.LineFromChar(edit.CharFromPos(CPoint(caretX, caretY))));
    const int lineStart = edit.LineIndex(caretLine);
    const int lineEnd = lineStart + edit.LineLength(lineStart);
    for (int position = std::max(start, lineStart); position < std::min(end, lineEnd); ++position) {
        const CPoint at = edit.GetCharPos(position);
        if (caretX < at.x || caretX > at.x + CharacterWidth(position, at, letterWidth))
            continue;
        char buffer[1024] = {};
        const CString lineText(buffer, edit.GetLine(caretLine, buffer, sizeof buffer));
        int offset = 0;
        for (int character = lineStart; character < position && offset < lineText.GetLength(); ++character)
            offset += static_cast<unsigned char>(lineText[offset]) >= 0x80 ? 2 : 1;
        const CString word = ExtractWordAt(lineText, offset, lineText.GetLength());
        start = lineStart + CharacterPosition(lineText, offset);
        end = start + CharacterPosition(word, word.GetLength());
        return word;
    }
    return CString();
}

CString CScriptEditViewFormula::GetTipText(CString& word, int flags, int x, int y, int& start, int& end) {
    const CSize letter = LetterSize();
    CRichEditCtrl& edit = GetRichEditCtrl();
    CString whole;
    GetWindowText(whole);
    const int textLength = CharacterPosition(whole, whole.GetLength());
    for (int position = edit.LineIndex(edit.GetFirstVisibleLine()); position >= 0 && position < textLength;) {
        const CPoint at = edit.GetCharPos(position);
        const int line = static_cast<int>(edit.LineFromChar(position));
        if (at.y + letter.cy < y) {
            const int next = edit.LineIndex(line + 1);
            if (next < 0)
                break;
            position = next;
            continue;
        }
        if (at.y > y)
            break;
        if (x >= at.x && x < at.x + CharacterWidth(position, at, letter.cx) && y >= at.y &&
            y < at.y + letter.cy) {
            start = position;
            char buffer[1024] = {};
            const int copied = edit.GetLine(line, buffer, sizeof buffer);
            const CString lineText(buffer, copied);
            int offset = position - edit.LineIndex(line);
            const CString found = ExtractWordAt(lineText, offset, lineText.GetLength());
            if (flags & 2) {
                end = start + found.GetLength();
                return found;
            }
            word = found;
            return GetSymbolDescription(found);
        }
        ++position;
    }
    return CString();
}
