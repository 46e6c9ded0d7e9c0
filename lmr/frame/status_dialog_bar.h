#pragma once
// The bar along the foot of the main window that holds the status window. The status window itself
// belongs to a higher folder, so the program installs the maker of the bar's content; without one
// the bar stays empty.
#include "platform/window/dialog_bar.h"

#include <functional>
#include <memory>

class CStatusDialogBar : public CDialogBar {
    DECLARE_DYNAMIC(CStatusDialogBar)
public:
    static constexpr UINT kTemplateId = 30883;
    static constexpr UINT kBarId = 30883;
    // Align bottom, border top, fly-by, tool tips.
    static constexpr UINT kBarStyle = 0x8230;
    // The bar's height when no hypertext strips are configured.
    static constexpr int kDefaultHeight = 20;
    // How far the status window reaches above and below the bar's client area.
    static constexpr int kContentOverhang = 3;

    // Makes the content with the bar as its parent; the bar owns what it answers.
    using ContentMaker = std::function<CWnd*(CWnd* bar)>;
    static void SetContentMaker(ContentMaker maker);

    CStatusDialogBar();
    ~CStatusDialogBar() override;

    // Creates the bar on the frame and its content; false when the bar cannot be made.
    BOOL CreateOnFrame(CWnd* frame);
    CWnd* GetContent() const { return m_content.get(); }
    // Makes the status window with the bar as its parent and lays it over the bar, 3 pixels beyond
    // its client area above and below; none without a maker or when it cannot be made.
    CWnd* CreateStatusContent();
    // The status window lays itself out again at its size, as after a size change: what sits in it
    // (the news bar) or around it (full screen) changed.
    void RelayoutStatusWindow();
    // Shows (1) or hides (0) the bar in its frame; -1 toggles. Whether it is shown afterwards.
    BOOL ShowOrHide(int show);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutContent();

    std::unique_ptr<CWnd> m_content;
};
