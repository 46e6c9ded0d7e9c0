#pragma once
// The parameter wizard's view: the wizard text laid out as flowing text (or as lines), with a number
// field wherever the text names a parameter as "Param#n". Turning a field changes the parameter at
// once and the parent hears of it, so a chart follows while the user turns the value.
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/window/wnd.h"

#include <memory>
#include <vector>

class CMapVariabile;
class CSpinEditEx;

// One piece of laid-out text, and the field that follows it.
struct DrawData {
    RECT textRect;
    RECT secondRect;
    CString firstText;
    CString secondText;
    CSpinEditEx* field;
};

class CEditEidolon : public CWnd {
    DECLARE_DYNAMIC(CEditEidolon)
public:
    static constexpr char kClassName[] = "CEditEidolon";
    static constexpr char kMarker[] = "Param#";

    CEditEidolon();
    ~CEditEidolon() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // One line per text; a line's "Param#n" becomes the field of parameter n.
    void SetLines(CStringArray* lines, CMapVariabile* params, BOOL focusFirst);
    // The text as one paragraph, its line breaks dropped.
    void SetText(LPCSTR text, CMapVariabile* params, BOOL focusFirst);
    // Every bound field's whole value within its parameter's range; else the user is told.
    bool Validate();
    void Clear();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CString& ShownText() const { return m_shownText; }
    const std::vector<DrawData>& Runs() const { return m_runs; }
    const std::vector<std::unique_ptr<CSpinEditEx>>& Fields() const { return m_fields; }
    int TotalHeight() const { return m_totalHeight; }
    int ScrollPosition() const { return m_scrollPosition; }
    BOOL m_noParameters = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFieldChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Measures with the control's font.
    struct Metrics;
    void MakeFields(int count);
    void HideFields();
    void LayOut();
    void LayOutLines(Metrics& metrics);
    void LayOutText(Metrics& metrics);
    // Text placed at the pen, wrapping onto further lines without cutting a character; the last
    // piece's run holds the field that follows it.
    void PlaceText(Metrics& metrics, CString text, CSpinEditEx* field);
    void PlaceField(Metrics& metrics, CSpinEditEx* field);
    void FinishLayOut(int totalHeight);
    // The field of parameter number (1 to 9), bound to it; null when there is none.
    CSpinEditEx* FieldOf(char digit);

    CString m_shownText;
    CStringArray* m_lines = nullptr;
    std::vector<std::unique_ptr<CSpinEditEx>> m_fields;
    std::vector<DrawData> m_runs;
    CMapVariabile* m_params = nullptr;
    int m_totalHeight = 0;
    int m_lineHeight = 0;
    int m_fieldWidth = 0;
    int m_fieldHeight = 0;
    int m_scrollPosition = 0;
    bool m_layingOut = false;
    BOOL m_focusFirst = FALSE;
    // The font the control draws and measures with: its own at first, then the one set on it.
    HFONT m_ownFont = nullptr;
    HFONT m_font = nullptr;
};
