#pragma once
// The thin title strip some pages carry along an edge: one line of text in the middle (usually the
// instrument's name and code and the page's caption) and, on the report-analysis page, text fields
// and small buttons from its dialog template. It keeps no data: the page's tables push texts into
// it, the owner view places it, and every button press is offered to the owner view first.
#include "common/controls/zov_base_dialog.h"
#include "lmr/views/page_title_bar.h"

#include <vector>

struct CodeInfo;

class CSuperTitle : public CZovBaseDialog {
    DECLARE_DYNAMIC(CSuperTitle)
public:
    // The templates: a plain strip, and the report-analysis page's strip with its fields and buttons.
    static constexpr UINT kPlainTemplate = 30844;
    static constexpr UINT kAnalysisTemplate = 30846;
    // Sent to the owner with the command id of a pressed item; a non-zero answer handles it.
    static constexpr UINT kItemCommandMessage = WM_USER + 10;

    // Creates the strip from the template as a child of the owner and shows it.
    CSuperTitle(CWnd* owner, UINT templateId, WORD style);

    // The strip's client rectangle; with offset, moved down by its own height. 0.
    int GetTitleRect(RECT* rect, BOOL offset);
    void SetItemText(UINT id, const CString& text);
    // The title; with a code of a known instrument it reads "name[code]-text".
    void SetTitle(const CString& text, const CodeInfo* code);
    const CString& GetTitle() const { return m_title; }
    void ShowItem(UINT id, int show);
    // Shows the listed buttons side by side, ending at the buttons' right edge in their listed order,
    // and hides the strip's other buttons.
    void ShowButtons(const std::vector<UINT>& ids);
    // The control keeps its position, height and z-order.
    void SetItemWidth(UINT id, int width);
    void AddStyle(WORD bits) { m_style |= bits; }
    void RemoveStyle(WORD bits) { m_style &= static_cast<WORD>(~bits); }
    WORD GetStyleWord() const { return m_style; }
    // The tool-bar template of the page shown under the strip: the strip shows for one and hides
    // for -1.
    void SetPageCommand(int templateKind);
    int GetPageCommand() const { return m_pageCommand; }

    BOOL OnInitDialog() override;
    // Keys go to the active page frame's current page, as if typed there.
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter and Esc leave the strip open.
    void OnOK() override {}
    void OnCancel() override {}
    // The strip goes with its window, which goes with the owner view.
    void PostNcDestroy() override { delete this; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    // The text of the first tip control under the point, shown as a tip there.
    void ShowControlTip(CPoint point);

    CWnd* m_owner = nullptr;
    WORD m_style = 0;
    int m_pageCommand = -1;
    // Where the template puts its buttons' right edge, in client coordinates.
    int m_buttonsRight = 0;
    CString m_title;
    std::vector<UINT> m_tipControls;
};

// A page's own strip: the page deletes it with its other windows, so it outlives its window.
class CPageSuperTitle : public CSuperTitle, public PageTitleBar {
public:
    CPageSuperTitle(CWnd* page, UINT templateId, WORD style) : CSuperTitle(page, templateId, style) {}
    CWnd* GetBarWindow() override { return this; }
    void SetItemText(UINT id, const CString& text) override { CSuperTitle::SetItemText(id, text); }
    void SetTitle(const CString& text, const CodeInfo* code) override { CSuperTitle::SetTitle(text, code); }
    void SetPageCommand(int templateKind) override { CSuperTitle::SetPageCommand(templateKind); }
    void ShowButtons(const std::vector<UINT>& ids) override { CSuperTitle::ShowButtons(ids); }
    void PostNcDestroy() override {}
};

// Pages that carry a title strip make it as a CPageSuperTitle from now on. The program installs it
// at start.
void InstallPageTitleBars(ServiceSet& services);
