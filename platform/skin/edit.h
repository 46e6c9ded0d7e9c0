#pragma once
// Text boxes drawn by the kit itself, so every key reaches the skinned window's own handling first:
// CEditUI holds one line (plain, password, read-only, numbers only, a length limit), CRichEditUI
// several lines wrapped at its width, as the chat input is. Texts are GBK and positions are byte
// offsets that never fall inside a character. What the user types, pastes, cuts or deletes is
// reported as "textchanged" and, right after, "showhideat"; Enter is reported as "return" unless a
// multi-line box takes it as a line break. Changes made by the program are not reported.
#include <string>

#include "platform/controls/edit_text.h"
#include "platform/skin/label.h"

namespace DuiLib {

class CEditUI : public CLabelUI {
public:
    CEditUI();

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    bool IsFocusable() const override { return true; }
    bool IsInteractive() const override { return true; }

    CString GetText() const override;
    void SetText(LPCSTR text) override;
    UINT GetMaxChar() const { return static_cast<UINT>(m_model.Limit()); }
    void SetMaxChar(UINT bytes);
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    bool IsPasswordMode() const { return m_password; }
    void SetPasswordMode(bool on);
    void SetPasswordChar(char ch);
    void SetNumberOnly(bool on) { m_numberOnly = on; }
    void SetFocusBorderColor(DWORD argb) { m_focusBorderColor = argb; }

    void GetSel(long& start, long& end) const;
    void SetSel(long start, long end);
    void SetSelAll() { SetSel(0, -1); }
    // Replaces the selection with the text and puts the caret after it.
    void SetReplaceSel(LPCSTR text);

    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;
    void SetPos(RECT rect) override;

protected:
    void PaintText(HDC dc) override;
    void PaintBorder(HDC dc) override;

    bool m_multiLine = false;
    bool m_wantReturn = false;

private:
    class Measure;

    // What is shown for text[0, pos): the text, or a password character per character.
    std::string Shown(size_t from, size_t to) const;
    void Typed(UINT ch);
    void Insert(const std::string& text);
    void KeyDown(UINT vk);
    void MoveCaret(size_t pos, bool extend);
    void Changed(const platform::EditText::Change& change);
    // Keeps the caret inside the text area by moving the text.
    void ScrollToCaret();
    size_t PosAt(POINT point);
    // The caret's place within the text, before scrolling: x from the text area's left, and the line.
    POINT CaretPoint();
    int LineHeight();

    platform::EditText m_model;
    bool m_readOnly = false;
    bool m_password = false;
    char m_passwordChar = '*';
    bool m_numberOnly = false;
    DWORD m_focusBorderColor = 0;
    char m_pendingLead = 0;
    bool m_selecting = false;
    POINT m_scroll{};
};

class CRichEditUI : public CEditUI {
public:
    CRichEditUI();

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    long GetTextLength() const { return static_cast<long>(GetText().GetLength()); }
    void ReplaceSel(LPCSTR text) { SetReplaceSel(text); }
    bool IsWantReturn() const { return m_wantReturn; }
    void SetWantReturn(bool on) { m_wantReturn = on; }
};

} // namespace DuiLib
