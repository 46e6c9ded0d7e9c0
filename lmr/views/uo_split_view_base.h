#pragma once
// An analysis unit of a split page: a page that carries the unit number by which linked pages find
// one another, and shows its content behind tabs, one page at a time.
#include "lmr/views/uo_tab_manager_view.h"

#include <functional>

class CUOSplitViewBase : public CUOTabManagerView {
    DECLARE_DYNCREATE(CUOSplitViewBase)
public:
    static constexpr SHORT kNoUnit = -1;
    // Design view: the frame's units show their numbers instead of their contents' captions.
    static constexpr DWORD kStateDesignView = 0x100;
    // The settings colours that frame the units, the current one apart.
    static constexpr short kUnitBorderColourId = 135;
    static constexpr short kCurrentUnitColourId = 144;

    virtual BOOL IsUnitNumber(SHORT number) { return m_nUnitNumber == number; }
    virtual SHORT GetUnitNumber() { return m_nUnitNumber; }
    virtual void SetUnitNumber(SHORT number) { m_nUnitNumber = number; }
    // The content the unit shows, else the unit itself.
    CViewCutPage* GetShownView();
    // A unit that shows nothing draws as a page and asks the user to choose its content; its
    // content draws itself.
    void OnDraw(CDC* dc) override;
    void DrawViewContent(CDC* dc) override;
    // In design view a unit with content shows its caption strip, marked while its links are set.
    void DrawCaptionStrip(CDC* dc);
    // Among several units the unit frames itself, in the current unit's colour while its content is
    // the frame's active view; its content keeps clear of that frame.
    void OnFrameActivate(int) override;
    static BOOL FrameHoldsSeveralViews();
    // The unit's title bar: shown with bit 0x40, along the top with 0x20, else the bottom; with the
    // floating title bars of the settings it takes no room of the unit.
    void AdjustRectForBars(RECT* rect) override;
    int LayoutBars(int y, const RECT& rect, int x) override;
    static constexpr DWORD kStateTitleBarShown = 0x40;
    // Option bit of the settings' first word: title bars float over the units.
    static constexpr DWORD kFloatingTitleBarsOption = 0x40000000;
    // One more than the largest number of the frame's units, counting those that share this
    // unit's splitter before the frame lists them; only live unit windows count.
    SHORT NextUnitNumber();

    // Shows the content of the catalogue number; the shown content closes first unless addTab.
    // Only an empty unit with no split takes content. The new view, or null.
    CViewCutPage* InsertContent(int commandId, BOOL addTab);
    void CloseCurrentContent();
    // Runs the link dialog with the frame's views numbered and this unit marked; its result.
    INT_PTR ShowUnitLinkDialog(const std::function<INT_PTR()>& runDialog);
    // The unit's commands (40508 to 40516 and the content numbers), taken only while the unit is
    // neither split nor showing a pane of its own; TRUE when taken.
    BOOL RunUnitCommand(UINT id);
    BOOL OnTabMenuCommand(UINT id) override { return RunUnitCommand(id); }
    // The cell's width or height stays while the unit is not split and holds the lock.
    BOOL IsWidthLocked();
    BOOL IsHeightLocked();
    // While a cell of the unit's splitter is zoomed the frame is told to zoom back, as the user's
    // 放大/缩小单元 would; TRUE when it was.
    BOOL RestoreZoomedUnit();
    // "分析单元：%i" in design view, else the content's own title; empty without content.
    CString GetTitle() override;
    // An empty unit offers its operations and the "插入内容" menu.
    void OnViewRButtonUp(UINT flags, int x, int y) override;
    void Serialize(CArchive& ar) override;
    // What the formula library drops on a unit for its content (0x1011) goes to the content shown,
    // with its answer (0 without content); the rest is the unit's own.
    // The shown content's; -1 without one.
    int OnAcceptData(WPARAM wParam, void* record) override;
    int OnCompileDragData(WPARAM code, LPARAM data) override;
    // A unit with content has its content split, so the content moves into the first new unit.
    int InsertUnitLeftRight(int where) override;
    int InsertUnitTopBottom(int where) override;
    void DeleteUnit() override;

protected:
    // The settings font of the id, for a scoped selection (null selects nothing).
    static HGDIOBJ SettingsFont(short id);
    void GetShownViewRect(RECT* rect) override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnNcPaint();
    afx_msg void OnUnitCommandRange(UINT id);
    void ToggleState(DWORD bit);
    DECLARE_MESSAGE_MAP()

    SHORT m_nUnitNumber = kNoUnit;
};
