#pragma once
// What the mini and multi-information pages share: panels made as children on creation, one shown
// at a time under a tab strip that covers the page, the page frame told of each tab, and the help
// caption kept with the page.
#include "lmr/info/pages/info_panel_tab.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>
#include <span>

class CInfoPanelsView : public CViewCutPage {
public:
    static constexpr int kStripHeight = 20;
    static constexpr WPARAM kAnsweredOperation = 6;

    int GetCurrentPanel() const { return m_panel; }
    CInfoPanelTab* GetTabStrip() const { return m_tabs.get(); }
    virtual CWnd* PanelWindow(int panel) const = 0;

    int OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) override;
    // The help caption and word and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CInfoPanelsView(const char* helpCaption, UINT noticeOffset, int firstPanel);

    // The panel values in tab order.
    virtual std::span<const int> Panels() const = 0;
    virtual void OnTabClicked(short index) = 0;
    virtual void OnPanelsSized() {}
    // Makes the panels when the page's window is made; -1 refuses the window.
    virtual int OnCreatePanels() = 0;
    // The panel of the tab at `index` becomes the current one; another index keeps the panel.
    void ChoosePanelOfTab(short index);
    // The current panel shown and the others hidden; panels without a window are skipped.
    void ShowOnlyCurrent();
    // The strip over the whole page, the current panel under its band.
    void PlacePanels();
    // The active page frame hears "<index>&0".
    void TellFrameOfTab(short index);
    // A page that sits in a floating watch board has the board send its requests.
    void AskBoardRequests();
    void MakeTabStrip(std::span<const InfoPanelTabEntry> tabs, DWORD style, LPCSTR prefix);
    // The help of the page's caption at a screen point: the page becomes its frame's view first;
    // the tip shows only in help mode, and showing it ends help mode. The second shows it at once.
    void ShowViewHelpTip(POINT screen);
    void ShowViewHelpTipNow(POINT screen);

    // A visible child without id over an empty rectangle; null when its window fails. A page
    // whose window was made and refused deletes itself as its window goes.
    template <typename Panel> static Panel* MakePanel(CWnd* parent) {
        auto* panel = new Panel;
        return CreatePanel(panel, parent) ? panel : nullptr;
    }
    static bool CreatePanel(CWnd* panel, CWnd* parent);
    // A panel whose class lives with another part of the program, made by its name; null when that
    // part is not in the program.
    static CWnd* CreateNamedPanel(const char* className, CWnd* parent);

    int m_panel;
    std::unique_ptr<CInfoPanelTab> m_tabs;

private:
    CString m_helpCaption;
    WORD m_helpWord = 0;
    UINT m_noticeOffset;
};
