#pragma once
// The full-window text main menu "主菜单": a title line and a list of numbered entries, walked with
// the keyboard or the mouse. The menu tree is one menu (id 26027) whose item texts carry each level's
// layout and each entry's action. Position 0 of every level is its header "columns;rows;styles;title";
// every other item is an entry "shown text?action", and a pop-up item is a sub-menu level.
#include "lmr/views/uo_base_view.h"

#include "common/controls/zov_menu.h"

#include <vector>

class CDrawList;

class CViewMenuPage : public CUOBaseView {
    DECLARE_DYNCREATE(CViewMenuPage)
public:
    static constexpr UINT kMenuId = 26027;

    // A level's header as the list takes it.
    struct LevelHeader {
        int columns = 0;
        int rows = 0;
        DWORD styles = 0;
        CString title;
    };
    // A missing field leaves what the header already holds.
    static void ParseHeader(const CString& text, LevelHeader* header);

    CViewMenuPage();
    ~CViewMenuPage() override;

    void OnInitialUpdate() override;
    void DrawViewContent(CDC* dc) override;
    int OnViewKey(UINT key, UINT repeat, UINT flags) override;
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    void OnViewLButtonDown(UINT flags, int x, int y) override;

    void BuildLevel(int selection);
    // 1 when an entry was acted on, 0 without a selection.
    int ActivateSelected();
    // 0 at the root, else 1.
    int GoBack();
    BOOL IsAtRootMenu() const { return m_path.empty() ? TRUE : FALSE; }
    // The frame the view reports shows "主菜单".
    void SetFrameTitle(CWnd* view);

    CDrawList* GetList();
    const CString& GetTitle() const { return m_title; }

protected:
    afx_msg void OnIndexCommand(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CString ItemText(HMENU menu, int position) const;
    // The default page frame opened for the command, told it, then focused.
    static void RunInDefaultFrame(UINT command);
    void FreeList();

    CZovMenu m_rootMenu;
    HMENU m_currentMenu = nullptr;
    std::vector<UINT> m_path;
    CString m_title;
    LevelHeader m_header;
};
