#pragma once
// The in-place list editor the owner-drawn list lays over a cell whose column offers choices: a text
// part (an edit field with completion, or a read-only label) beside a drop button, and a list of the
// choices dropped below the cell. Like the edit field it hands its text to the list as the list view's
// end-of-label-edit notification, moves the editing on through the list's next-cell message and
// ends itself when the focus leaves it.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/controls/list_box.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/static_control.h"

#include <memory>

constexpr UINT kGfxComboTextId = 105;
constexpr UINT kGfxComboListId = 106;
// wParam the position of the choice (negative: keep the current one), lParam its text.
constexpr UINT kGfxComboChoiceMessage = WM_USER + 2;

class CGfxInCombo;

class CGfxInComboEdit : public CRichEditCtrl {
public:
    explicit CGfxInComboEdit(CGfxInCombo& combo) : m_combo(combo) {}
    BOOL CreatePart(const RECT& rect, bool clickAtCaret);
    // Completes the typed text to the first choice that begins with it, whatever the case.
    void OnTextChanged();
    const CString& LastText() const { return m_lastText; }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGfxInCombo& m_combo;
    CString m_lastText;
    bool m_skipCompletion = false;
    // The completion's own change of the text.
    bool m_completing = false;
};

class CGfxInComboStatic : public CStatic {
public:
    explicit CGfxInComboStatic(CGfxInCombo& combo) : m_combo(combo) {}

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CGfxInCombo& m_combo;
};

class CGfxInComboList : public CListBox {
public:
    explicit CGfxInComboList(CGfxInCombo& combo) : m_combo(combo) {}

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Hands the choice (or, with the window gone, the remembered one) to the combo and closes.
    void Choose();
    void Close();
    void Remember();
    void ReturnFocus();

    CGfxInCombo& m_combo;
    bool m_closing = false;
    int m_rememberedRow = -1;
    CString m_rememberedText;
};

class CGfxInCombo : public CWnd {
public:
    static constexpr int kLongestDrop = 100;

    // Takes the choices (may be null).
    CGfxInCombo(int row, int column, const CString& text, CStringArray* items, bool editable,
                bool clickAtCaret);
    ~CGfxInCombo() override;
    // Creates the window over the cell; the object deletes itself when its window is gone.
    BOOL CreateOver(const RECT& rect, CWnd* list, HFONT font);

    void SetFlat(bool flat) { m_flat = flat; }
    void SetTextColour(COLORREF colour) { m_textColour = colour; }
    void SetAutoComplete(bool on) { m_autoComplete = on; }

    int CurrentPosition() const { return m_position; }
    bool IsEditable() const { return m_editable; }
    bool AutoCompletes() const { return m_autoComplete; }
    COLORREF TextColour() const { return m_textColour; }
    bool IsEnding() const { return m_ending; }
    bool IsDropped() const { return m_drop.m_hWnd != nullptr; }
    int ItemCount() const { return m_items ? static_cast<int>(m_items->GetSize()) : 0; }
    CString Item(int index) const { return m_items->GetAt(index); }
    CString TextPartText() const;
    HFONT Font() const { return m_font; }
    CWnd& TextPart();
    CGfxInComboList& DroppedList() { return m_drop; }

    // The parts' ways back: a choice, the focus leaving for good, a step through the items, a key
    // that moves the editing on.
    void TakeChoice(int position, const CString& text);
    void Commit(const CString* text = nullptr);
    void EndEditing();
    void StepItem(int step);
    void Leave(int direction);
    // The focus went to the dropped list or to one of the combo's own windows.
    bool KeepsFocusIn(HWND window) const;
    void RepaintButton();
    // A double click tells the list's parent, as a double click on the list would.
    void TellDoubleClick();

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override { delete this; }

private:
    CRect ButtonRect() const;
    void PaintCombo();
    void PressAt(CPoint point);
    void DropDown();
    // Enter, Escape, Tab and the arrow and letter keys; true when taken.
    bool OnComboKey(UINT message, WPARAM key);
    void SearchLetter(char letter);
    void ShowChoice(int position);
    int ItemHeight();

    HFONT m_font = nullptr;
    bool m_flat = true;
    int m_position = -1;
    bool m_editable;
    bool m_clickAtCaret;
    int m_buttonWidth;
    int m_row, m_column;
    CString m_text;
    bool m_cancelled = false;
    bool m_ending = false;
    std::unique_ptr<CStringArray> m_items;
    CGfxInComboEdit m_edit{*this};
    CGfxInComboStatic m_static{*this};
    CGfxInComboList m_drop{*this};
    bool m_autoComplete = true;
    COLORREF m_textColour;
};
