#pragma once
// Hover menus of the HTML views: "FilterMenu.cfg" names rectangles relative to the main window, and
// while the mouse rests in one of them its menu opens below it. The manager also shows menus on a
// page's request and closes them again on a second request for the same one.
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

class CMenu;
class CWnd;
class CSelfMenuManager;

class CMenuHelper {
public:
    virtual ~CMenuHelper() = default;
    virtual void Clear() { m_active = 0; }
    virtual void Set(int value) { m_active = value; }
    virtual int Hook(int, int, int, int) { return 0; }
    int IsActive() const { return m_active; }

protected:
    int m_active = 0;
};

// A region's menu: called with the manager, the region's left and bottom, and its name.
using MenuRegionCallback = UINT (*)(CSelfMenuManager* manager, int x, int y, LPCSTR name);

struct MenuManagerParam {
    CString name;
    MenuRegionCallback callback = nullptr;
    short x = 0;
    short y = 0;
    short width = 0;
    short height = 0;
};

class CSelfMenuManager : public CMenuHelper {
public:
    // Region names are positions in the main window's menu bar.
    static constexpr int kMenuBarRegions = 1;
    static constexpr UINT kHoverMillis = 100;

    ~CSelfMenuManager() override;

    void Init(CWnd* owner, LPCSTR section, int flags);
    // Once per manager: one region per entry of more than four comma pieces.
    void LoadRegions();
    const std::vector<MenuManagerParam>& Regions() const { return m_regions; }
    // The first region whose rectangle, moved by the main window's corner, holds the screen point.
    const MenuManagerParam* FindRegion(int x, int y, RECT* rect) const;
    // Shows the menu under the region at the cursor; a second request for the open one closes it.
    UINT ShowMenu(LPCSTR name, CMenu* menu, UINT flags);
    // The mouse left the view, or moved over it.
    void Clear() override;
    void Set(int value) override;
    // One step of the hover timer.
    void HoverStep();
    // Tracks a menu for the owner at a screen point; the chosen command.
    UINT TrackMenu(CMenu* menu, int x, int y, UINT flags);
    const CString& GetCurrentName() const { return m_currentName; }
    CWnd* GetOwner() const { return m_owner; }

private:
    void StopTimer();

    CWnd* m_owner = nullptr;
    UINT_PTR m_timer = 0;
    CString m_currentName;
    RECT m_currentRect{};
    int m_flags = 0;
    int m_loaded = 0;
    CString m_section;
    std::vector<MenuManagerParam> m_regions;
};

// The menus built from "FilterMenu.cfg" sections, shown at a point; the chosen command.
UINT ShowLayoutMenu(CSelfMenuManager* manager, int x, int y, LPCSTR section);
UINT ShowDrawToolMenu(CSelfMenuManager* manager, int x, int y, LPCSTR section);
UINT ShowMultiPeriodMenu(CSelfMenuManager* manager, int x, int y, LPCSTR section);
