/*
 * Declares a CEdit subclass that keeps a number in two cell lists, one for the value and one for
 * what is shown. Positions therefore come in two kinds, display and value, and the two mapping
 * methods lead from one to the other. User edits start from the selection in display positions,
 * change the raw value text in value positions, and have it parsed again before the caret is
 * mapped back. The sign is held beside the cells in a flag, so value text taken from the cells
 * carries none.
 */
#pragma once
// A single-line edit for a number. The number is kept as value cells (digits, placeholders, one
// decimal point) and shown as display cells built from them: grouped, with prefix and suffix and a
// negative layout. The window text read back is the plain number; text set on it is parsed.
#include "common/controls/vq_numeric_data.h"
#include "platform/base/coll_types.h"
#include "platform/controls/edit.h"

class CVqNumericEdit : public CEdit {
    DECLARE_DYNAMIC(CVqNumericEdit)
public:
    enum { kLeadingZero = 21, kNoLeadingZero = 20 };
    enum { kTrimWholeDigits = 33, kPadWholeDigits = 34 };
    enum { kRoundBrackets = 10, kCurlyBrackets = 11, kSquareBrackets = 12 };

    CVqNumericEdit();
    ~CVqNumericEdit() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Returns false for a text it refuses, after which the editing code sets the previous text
    // again. With keepSign the current sign stays, which suits text built from the cells; without
    // it the sign is read from the text, as a paste needs.
    bool SetValueText(LPCTSTR text, bool keepSign);
    CString GetValueText(bool withPlaceholders) const;
    CString GetDisplayText() const;
    void ResetValue(bool withDecimals);
    void RebuildDisplay();
    void ApplyText(int caret);
    // The editing code passes true for moves to the right, to either end or behind the point, and
    // false for moves to the left.
    void MoveCaret(int displayPos, bool withAutoAdvance);
    // May give a negative result, so callers clamp it or test it before using it as an index.
    int DisplayToValuePos(int displayPos) const;
    // Skips group symbols: in "1,234.00" value position 1 is display position 2, and display
    // positions 1 and 2 both lead back to value position 1.
    int ValueToDisplayPos(int valuePos) const;
    bool IsValueChar(char c) const;
    bool IsValidNumberText(LPCTSTR text) const;
    bool IsNegative() const;

    // Edits of the value's raw text, parsed again with the sign kept; the caret is left alone.
    int InsertChar(int valuePos, char c);
    // Gives back valuePos, or -1 when there is no such character or the changed text is refused.
    int OverwriteChar(int valuePos, char c);
    // Takes the half-open range first..last and returns how many cells were removed; a decimal
    // point within it stays and is not counted.
    int DeleteRange(int first, int last);

    void SetMaxWholeDigits(int digits);
    int GetMaxWholeDigits() const { return m_maxWholeDigits; }
    void SetDecimalPlaces(int places);
    int GetDecimalPlaces() const { return m_decimalPlaces; }
    void SetLeadingZeroMode(int mode);
    int GetLeadingZeroMode() const { return m_leadingZeroMode; }
    void SetWholeDigitMode(int mode);
    int GetWholeDigitMode() const { return m_wholeDigitMode; }
    void SetGroupSize(int size);
    int GetGroupSize() const { return m_groupSize; }
    void SetGroupSymbol(LPCTSTR symbol);
    CString GetGroupSymbol() const { return m_groupSymbol; }
    void SetPrefix(LPCTSTR prefix);
    CString GetPrefix() const { return m_prefix; }
    void SetSuffix(LPCTSTR suffix);
    CString GetSuffix() const { return m_suffix; }
    void SetSymbolSpacing(int spacing);
    int GetSymbolSpacing() const { return m_symbolSpacing; }
    void SetNegativeSign(char sign);
    char GetNegativeSign() const { return m_negativeSign; }
    void SetDecimalSymbol(char symbol);
    char GetDecimalSymbol() const { return m_decimalSymbol; }
    void SetBracketStyle(int style);
    int GetBracketStyle() const { return m_bracketStyle; }
    void SetNegativeFormat(int format);
    int GetNegativeFormat() const { return m_negativeFormat; }
    void SetNegative(bool negative);
    void ToggleSign();
    void SetNegativeColour(COLORREF colour) { m_negativeColour = colour; }
    COLORREF GetNegativeColour() const { return m_negativeColour; }
    // The Insert key flips the same flag, so a mode set here lasts only until the user presses it.
    void SetInsertMode(bool insert) { m_insertMode = insert; }
    bool GetInsertMode() const { return m_insertMode; }
    void SetAutoAdvance(bool autoAdvance) { m_autoAdvance = autoAdvance; }
    bool GetAutoAdvance() const { return m_autoAdvance; }
    COLORREF GetTextColour() const { return m_textColour; }

protected:
    using CellList = CTypedPtrList<CPtrList, CVqNumericData*>;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

    // A CPtrList frees its nodes but not the objects they point to, so the cells need deleting
    // separately.
    static void FreeCells(CellList& cells);
    // The plain number WM_GETTEXT answers with: "0" before a leading point, '-' when negative.
    CString PlainText() const;
    void Reparse();
    void Redisplay();
    void FollowSignColour();
    void PadWholePart(int countedWholeChars);
    void ShowOnceAttached();

    // Editing on the shown text, carried out on the value.
    struct ValueSelection {
        // s and e are display positions, vs and ve the value positions they map to. vs is at least
        // 0, while ve may be negative.
        int s, e, vs, ve;
    };
    ValueSelection CurrentSelection();
    const CVqNumericData* ValueCellAt(int valuePos) const;
    int DecimalPointIndex() const;
    // Counts placeholders and the decimal point too: "1,234.00" made from 1234 has 7 value cells.
    // The count is also the value position behind the last cell.
    int ValueCount() const { return static_cast<int>(m_valueCells.GetCount()); }
    int ValuePosAtPoint(LPARAM point);
    LRESULT OnNumericChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnNumericKeyDown(WPARAM wParam, LPARAM lParam);
    void ExtendSelection(UINT key, const ValueSelection& sel);
    LRESULT OnNumericSetSel(WPARAM wParam, LPARAM lParam);
    void CopySelection(const ValueSelection& sel);
    void PasteText(const ValueSelection& sel);

    // The edit's messages answered on the value.
    LRESULT OnSetValueText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPlainText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPlainTextLength(WPARAM wParam, LPARAM lParam);
    bool IsEditable() const;
    LRESULT OnTypedChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyPressed(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusGained(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonPressed(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseDrag(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonReleased(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnCopyValue(WPARAM wParam, LPARAM lParam);
    LRESULT OnCutValue(WPARAM wParam, LPARAM lParam);
    LRESULT OnPasteValue(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearValue(WPARAM wParam, LPARAM lParam);

    int m_mouseAnchor = -1;
    // The 10 is the block size by which the list allocates its nodes, not a limit on the cells.
    CellList m_displayCells{10};
    CellList m_valueCells{10};
    CString m_prefix;
    CString m_suffix;
    CString m_groupSymbol;
    bool m_autoAdvance = false;
    bool m_insertMode = true;
    bool m_negative = false;
    int m_symbolSpacing = 1;
    int m_maxWholeDigits = -1;
    int m_groupSize = 3;
    int m_decimalPlaces = 0;
    COLORREF m_negativeColour = RGB(255, 0, 0);
    COLORREF m_textColour;
    char m_negativeSign = '-';
    char m_decimalSymbol = '.';
    int m_leadingZeroMode = kLeadingZero;
    int m_bracketStyle = kRoundBrackets;
    int m_negativeFormat = 5;
    int m_wholeDigitMode = kTrimWholeDigits;

    DECLARE_MESSAGE_MAP()
};
