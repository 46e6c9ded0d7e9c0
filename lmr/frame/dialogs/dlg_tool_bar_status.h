#pragma once
// The status bar along the foot of the main window (bar 4099): a docking dialog bar that holds the
// status window or, when the options of "FilterMenu.cfg" ask for them, one or two hypertext strips
// that the status window drives. The status window and the strips belong to higher folders, so the
// program installs their makers; without them the bar stays empty. Its height is that of the strips
// the options ask for, else 20 pixels.
#include "lmr/frame/button_strip_kit.h"
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"
#include "lmr/services/service_slot.h"

#include <memory>

class CDlgToolBarStatus : public CDlgToolBarBase {
    DECLARE_DYNAMIC(CDlgToolBarStatus)
public:
    // Align bottom, border top, fly-by, tool tips: how the main window makes its status bar.
    static constexpr UINT kMainStatusStyle = 0x8230;
    // The bar's height when no hypertext strips are configured.
    static constexpr int kDefaultHeight = 20;
    // How far the status window reaches above and below the bar's client area.
    static constexpr int kContentOverhang = 3;
    // The options section and the heights of the two hypertext strips.
    static constexpr const char* kOptionsSection = "选项";
    static constexpr const char* kTopStripOption = "是否使用超文本状态条_顶部";
    static constexpr const char* kBottomStripOption = "是否使用超文本状态条_底部";

    // Makes the status window with the bar as its parent, handing it the strips it drives (null when
    // there are none); the bar owns what it answers.
    inline static ServiceSlot<CWnd*(CWnd* bar, CWnd* topStrip, CWnd* bottomStrip)> ContentMaker{
        "CDlgToolBarStatus::ContentMaker"};
    // Makes a hypertext strip on the bar, as the title strips are made; without it the bar has none.
    inline static ServiceSlot<CWnd*(CWnd* parent, const ButtonStripSpec& spec, UINT templateId, UINT style,
                                    UINT id)>
        StripMaker{"CDlgToolBarStatus::StripMaker"};

    // The strips' pages, and the template, bar style and control id they are made with.
    static constexpr const char* kTopStripPage = "status_top.htm";
    static constexpr const char* kBottomStripPage = "status_bottom.htm";
    static constexpr UINT kStripTemplateId = 30884;
    static constexpr UINT kStripStyle = 0x2830;
    enum StripKind { kTopStrip = 0, kBottomStrip = 1, kBrowsingStrip = 2 };

    CDlgToolBarStatus();
    ~CDlgToolBarStatus() override;

    CWnd* GetContent() const { return m_content.get(); }
    // Makes the status window with the bar as its parent and lays it over the bar, 3 pixels beyond
    // its client area above and below; none without a maker or when it cannot be made.
    CWnd* CreateStatusContent();
    // The status window lays itself out again at its size, as after a size change: what sits in it
    // (the news bar) or around it (full screen) changed.
    void RelayoutStatusWindow();
    // Shows (1) or hides (0) the bar in its frame; -1 toggles. Whether it is shown afterwards.
    BOOL ShowOrHide(int show);
    // The top or bottom strip, made when its option gives it a height; none for any other kind.
    CWnd* EnsureHtmlStrip(int kind);
    CWnd* GetStrip(int kind) const {
        return kind == kTopStrip ? m_pTopStrip : kind == kBottomStrip ? m_pBottomStrip : nullptr;
    }

    void OnPaint() override;
    int OnCreateBar(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void ReleaseContent() override;
    void RecalcContentLayout() override;
    CSize GetDefaultSize() override;

private:
    // The heights of the top and bottom hypertext strips the options ask for.
    static CSize StripHeights();

    std::unique_ptr<CWnd> m_content;
    // The strips delete themselves as their windows go.
    CWnd* m_pTopStrip = nullptr;
    CWnd* m_pBottomStrip = nullptr;
};
