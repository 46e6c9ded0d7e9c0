#pragma once
// The owner-drawn pop-up menu of the report list and its editors: each item shows the image its
// command has in a tool-bar strip, framed raised under the mouse, disabled texts embossed and
// accelerator texts right-aligned. Build the menu, load the images, make it owner-drawn, let the
// owner enable its items, then track it.
#include "common/controls/zov_menu.h"
#include "platform/gdi/image_list.h"

#include <map>
#include <memory>
#include <vector>

// The strip of the edit and header commands.
constexpr UINT kGfxMenuImages = 129;

class CGfxPopupMenu : public CZovMenu {
public:
    static constexpr int kSeparatorImage = -3;
    static constexpr int kLongestText = 127;

    CGfxPopupMenu();
    ~CGfxPopupMenu() override;
    CGfxPopupMenu(const CGfxPopupMenu&) = delete;
    CGfxPopupMenu& operator=(const CGfxPopupMenu&) = delete;

    // The strip's picture size and its images, the k-th command of the resource (gaps not counted)
    // showing image k; false when the resource or its picture is missing.
    bool LoadToolBarImages(UINT resourceId);
    // Every item that is not owner-drawn yet becomes so, keeping its state, command and text.
    void MakeOwnerDrawn(CMenu* menu);
    // Each item enabled as the owner's update handlers say; items nobody handles are disabled.
    static void UpdateMenuItems(CMenu* menu, CCmdTarget* owner);
    void SetCustomFont(HFONT font) { m_customFont = font; }

    int ImageOf(UINT command) const;
    CSize ImageSize() const { return CSize(m_imageWidth, m_imageHeight); }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    struct ItemRecord {
        int image = -1;
        UINT command = 0;
        CString text;
    };
    HFONT TextFont() const { return m_customFont != nullptr ? m_customFont : m_menuFont; }
    void DrawSeparator(CDC& dc, const CRect& rect) const;
    void DrawText(CDC& dc, const ItemRecord& record, CRect area, bool selected, bool disabled) const;

    HFONT m_boldFont = nullptr;
    HFONT m_customFont = nullptr;
    HFONT m_menuFont = nullptr;
    int m_imageWidth = 20;
    int m_imageHeight = 20;
    HIMAGELIST m_images = nullptr;
    COLORREF m_menuText, m_highlightText, m_face, m_menu, m_highlight, m_light, m_shadow, m_grayText;
    std::vector<std::unique_ptr<ItemRecord>> m_records;
    std::map<UINT, int> m_imageOfCommand;
};
