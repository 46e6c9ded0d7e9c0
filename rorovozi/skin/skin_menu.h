#pragma once
// The skin library's popup menu: items by id and text, separators and pictures, tracked at a screen
// point with a window that receives the chosen item as a command.
#include <string>

#include "platform/window/menu.h"

class CWnd;

class CSkinMenu {
public:
    BOOL CreatePopupMenu() { return m_menu.CreatePopupMenu(); }
    BOOL AppendMenu(UINT id, const char* text, void* normalImage, void* checkedImage, UINT flags);
    BOOL AppendSeparator() { return m_menu.AppendMenu(MF_SEPARATOR); }
    void SetMenuBarImage(const std::string& path, const RECT* = nullptr) { m_images[0] = path; }
    void SetMenuBackImage(const std::string& path, const RECT* = nullptr) { m_images[1] = path; }
    void SetMenuHovenImage(const std::string& path, const RECT* = nullptr) { m_images[2] = path; }
    void SetSeparatorImage(const std::string& path, const RECT* = nullptr) { m_images[3] = path; }
    BOOL TrackPopupMenu(int x, int y, CWnd* window);
    int ItemCount() const { return static_cast<int>(m_menu.GetMenuItemCount()); }

private:
    CMenu m_menu;
    std::string m_images[4];
};
