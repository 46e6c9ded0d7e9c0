#pragma once
// The base of every docking dialog bar of the program: the main window's tool bars, the page frames'
// right, status and page bars. A bar docks on one side of its frame; its extent (the height of a top
// or bottom bar, the width of a left or right one) is the dialog bar's default size, and an extent of
// one pixel is the closed state: the bar stays a window and shows as a line. The user drags the
// sizing edge, zooms the bar to a share of the frame, moves it to another side through the bar menu;
// a page frame opens or closes it as its pages change, and keys typed into it reach the current page.
// Handlers are virtual operations, so a subclass overrides the operation rather than the message
// map. The bar deletes itself once its window is gone, after leaving its frame's bar map.
#include "lmr/frame/control_bar_registry.h"

#include "platform/gdi/image_list.h"
#include "platform/window/dialog_bar.h"

#include <memory>

class CButton;
class CDC;
class CMenu;
struct StockLinkParam;

class CDlgToolBarBase : public CDialogBar, public ControlBarMapMember {
    DECLARE_DYNAMIC(CDlgToolBarBase)
public:
    // Placement word: the side the bar sits on and what the user may do with it.
    static constexpr DWORD kDockedLeft = 0x1000;
    static constexpr DWORD kDockedTop = 0x2000;
    static constexpr DWORD kDockedRight = 0x4000;
    static constexpr DWORD kDockedBottom = 0x8000;
    static constexpr DWORD kHorizontalSides = 0xA000;
    static constexpr DWORD kVerticalSides = 0x5000;
    static constexpr DWORD kAnySide = 0xF000;
    static constexpr DWORD kResizable = 0x0008;
    static constexpr DWORD kRestoreSavedSize = 0x0004;
    static constexpr DWORD kLastPageWide = 0x0002;
    static constexpr DWORD kOwnFlag = 0x0001;

    // Bar commands of the bar menu and of the page frames.
    static constexpr UINT kCloseCommand = 100;
    static constexpr UINT kOpenCommand = 101;
    static constexpr UINT kZoom30Command = 102;
    static constexpr UINT kZoom50Command = 103;
    static constexpr UINT kZoom75Command = 104;
    static constexpr UINT kZoom100Command = 105;
    static constexpr UINT kToTopCommand = 106;
    static constexpr UINT kToBottomCommand = 107;
    static constexpr UINT kToLeftCommand = 108;
    static constexpr UINT kToRightCommand = 109;
    static constexpr UINT kToggleBottomBarCommand = 111;
    static constexpr UINT kToggleStatusBarCommand = 113;
    static constexpr UINT kHideDockedCommand = 115;
    static constexpr UINT kLastBarCommand = 116;
    static constexpr UINT kCloseButtonId = 512;

    // The template and control id the frames create their bars with.
    static constexpr UINT kBarTemplateId = 30883;
    static constexpr UINT kSecondBarTemplateId = 30884;
    // The width of the sizing edge, and of the corner square that opens the bar menu.
    static constexpr int kSizingEdge = 5;
    static constexpr int kMenuSquare = 12;
    // The settings' image drawn in the corner square.
    static constexpr int kMenuImage = 68;

    // Modes of OnSetCursorBar.
    enum CursorArea { kMenuSquareArea = 0, kSizingEdgeArea = 1, kContentArea = 2 };

    CDlgToolBarBase();
    ~CDlgToolBarBase() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;

    DWORD HasStyle(DWORD mask) const { return m_dwPlacement & mask; }
    void AddPlacement(DWORD bits) { m_dwPlacement |= bits; }
    void RemovePlacement(DWORD bits) { m_dwPlacement &= ~bits; }
    CSize GetSavedSize() const { return m_sizeSaved; }
    // The bar map of the frame that is the bar's parent: a page frame's or the main frame's.
    ControlBarMap* GetBarRegistry() const;
    // The extent on the bar's side: height for top and bottom, width for left and right, 1 without a
    // side.
    int GetExtent() const;

    // The page type the last ShowForPage call, to any bar, was for; -1 before the first.
    static int GetLastPageType();

    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPaint();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual int OnCreateBar(LPCREATESTRUCT lpCreateStruct);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnDestroy();
    // Colours and fonts of the settings changed.
    virtual int OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    virtual void ShowBarMenu();
    virtual void OnBarCommand(UINT nID);
    virtual bool IsBarOpen();
    // -1 closes an open bar and opens a closed one, 0 only closes, 5 only opens.
    virtual void ToggleBar(int mode);
    // The page that became current wants the bar (flag 1) or does not (0).
    virtual void ShowForPage(int flag, int pageType, StockLinkParam* stock);
    // Destroys the bar's child windows; the map calls it before it destroys the bar.
    virtual void ReleaseContent();
    virtual void DrawBackground(CDC* pDC, int left, int top, int right, int bottom);
    // Cuts the rectangle to the sizing edge (answering its cursor), the content or the menu square;
    // w is the edge's width.
    virtual HCURSOR OnSetCursorBar(CRect& rect, int w, int mode);
    virtual void RecalcContentLayout();
    virtual CSize GetFrameClientSize(CFrameWnd* frame);
    virtual CSize GetDefaultSize();
    // MF_CHECKED when the bar-menu item gets a check mark, else 0.
    virtual UINT GetMenuCheck(UINT nID);
    virtual void SaveBarSize();
    virtual void OnCloseButton();
    virtual bool HasCloseButton();
    virtual void OnStockChanged(WORD marketWord);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The bar-menu items in their order, each with its check mark.
    void FillBarMenu(CMenu& menu);

protected:
    // The rectangle of a part of the client area.
    CRect AreaOf(int w, int mode);
    // The frame's client extent along the bar's side (height for horizontal bars).
    int FrameExtent();
    void SetExtent(int extent);
    // The side command that puts the bar where it sits now.
    UINT SideCommand() const;
    // The inverse of a colour, for lines drawn over it.
    static COLORREF Inverse(COLORREF colour);

    CSize m_sizeSaved{1, 1};
    DWORD m_dwPlacement = 0;
    std::unique_ptr<CButton> m_pCloseButton;
    CImageList m_imageList;
    // The bar menu offers the left and right columns; the status bar keeps to the bottom and top.
    bool m_bOffersSideColumns = true;

private:
    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Follows the mouse with an XOR line until the button comes up, then applies the offset.
    void TrackSizingEdge(CPoint start);
    void ApplyResize(CSize offset);
    // The closing steps of a bar command: the bar and its frame lay out again.
    void FinishBarCommand(CFrameWnd* frame);
    // Toggles the bar of the id in the bar's own map; false when there is none.
    bool ToggleSiblingBar(WORD id);
    static void SetLastPageType(int pageType);
};
