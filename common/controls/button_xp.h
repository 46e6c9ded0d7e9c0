#pragma once
// The flat push button beside the program's menus: it lights up in the highlight's tints while the
// mouse is over it and darkens while pressed; its text is raised over a light shadow when hovered.
// The indicator and market-kind buttons open a menu instead of clicking: the frames, above this
// folder, install what the menu does.
#include "platform/controls/button.h"

#include <functional>

class CButtonXP : public CButton {
    DECLARE_DYNAMIC(CButtonXP)
public:
    // The trend, oscillator and volume indicators, and the market kinds.
    static constexpr int kTrendIndicatorsMenu = 28775;
    static constexpr int kSwingIndicatorsMenu = 28776;
    static constexpr int kVolumeIndicatorsMenu = 28777;
    static constexpr int kMarketKindsMenu = 30049;
    static constexpr DWORD kCreateStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

    explicit CButtonXP(int commandId);
    int GetCommandId() const { return m_commandId; }
    bool IsHovered() const { return m_hovered; }
    static bool IsMenuCommand(int commandId);

    // What a press on a menu button does; the program installs it.
    using MenuRunner = std::function<void(CButtonXP& button, int commandId)>;
    static MenuRunner& Menus();

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hoverOwner = nullptr;
    bool m_hovered = false;
    int m_commandId;
};
