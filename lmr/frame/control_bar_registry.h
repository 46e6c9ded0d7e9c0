#pragma once
// Every docking bar a frame carries is kept in the frame's own bar map, keyed by a 16-bit bar id: the
// map is the only way the program reaches a bar, and it owns the bars' lifetime. It makes a bar on
// the first request, makes it again when its window has died, and releases every bar when the frame
// goes. A bar whose window is destroyed behind the map's back leaves the map as it deletes itself,
// so a lookup never answers a deleted bar.
#include "platform/window/control_bar.h"

#include <functional>
#include <map>

class CFrameWnd;
class CView;
class ControlBarMap;

// The right-hand bar of a chart page, the bottom bars, the main tool bar, the status bars, the
// information-tree bar, the page bar, the trading bar and the three level-2 bars.
inline constexpr WORD kRightBarId = 4096;
inline constexpr WORD kBottomBarId = 4097;
inline constexpr WORD kMainBarId = 4098;
inline constexpr WORD kStatusBarId = 4099;
inline constexpr WORD kSecondStatusBarId = 4100;
inline constexpr WORD kInfoTreeBarId = 4101;
inline constexpr WORD kPageBarId = 4102;
inline constexpr WORD kTradingDockBarId = 4103;
inline constexpr WORD kLevel2RightBarId = 4104;
inline constexpr WORD kLevel2SimpleBarId = 4105;
inline constexpr WORD kLevel2BottomBarId = 4112;

// Whether the window of a bar or of a bar's content still exists.
inline bool HasLiveWindow(const CWnd* window) {
    return window != nullptr && window->m_hWnd != nullptr && ::IsWindow(window->m_hWnd);
}

// A bar that deletes itself after its window goes (the dialog tool bars, the docking-kit bars)
// derives from this as well, so that it can leave the map it sits in first.
class ControlBarMapMember {
public:
    ControlBarMapMember() = default;
    ControlBarMapMember(const ControlBarMapMember&) = delete;
    ControlBarMapMember& operator=(const ControlBarMapMember&) = delete;
    virtual ~ControlBarMapMember();

protected:
    // Called from the bar's post-destroy hook, before it deletes itself.
    void LeaveControlBarMap();

private:
    friend class ControlBarMap;
    ControlBarMap* m_pMap = nullptr;
    CControlBar* m_pBar = nullptr;
};

class ControlBarMap {
public:
    ControlBarMap() = default;
    ControlBarMap(const ControlBarMap&) = delete;
    ControlBarMap& operator=(const ControlBarMap&) = delete;
    // A map that goes before its bars lets them go on without it.
    ~ControlBarMap();

    CControlBar* Find(WORD id) const;
    // The bar already registered under the id, else the given bar, now registered.
    CControlBar* Register(WORD id, CControlBar* bar);
    // Drops the id; with bDestroy the bar leaves its frame and dock bar, lets go of its content and
    // loses its window first.
    void Release(WORD id, BOOL bDestroy);
    void ReleaseAll(BOOL bDestroy);
    void Forget(CControlBar* bar);
    // Each registered bar, in id order; the visitor may not change the map.
    void ForEach(const std::function<void(CControlBar*)>& visit) const;
    bool IsEmpty() const { return m_bars.empty(); }
    size_t GetCount() const { return m_bars.size(); }

private:
    std::map<WORD, CControlBar*> m_bars;
};

// The map's operations as the program calls them; a missing map does nothing and answers no bar.
CControlBar* FindControlBar(ControlBarMap* map, WORD id);
CControlBar* RegisterControlBar(ControlBarMap* map, WORD id, CControlBar* bar);
void ReleaseControlBar(ControlBarMap* map, WORD id, BOOL bDestroy);
void ReleaseAllControlBars(ControlBarMap* map, BOOL bDestroy);
// The bar of the id, made and registered when there is none or its window died; none for an id that
// names no bar or when the bar cannot be made. The view, when given, is the page that takes the bar.
CControlBar* CreateControlBar(ControlBarMap* map, CFrameWnd* frame, CView* view, WORD id);

// Bars whose classes live above the frames (the bottom bar, the trading bar, the level-2 bars) are
// made by what their folders register under the bar id; the registration is dropped when the handle
// goes. The maker creates the bar's window on the frame and runs the bar's own steps after creation,
// and answers none when it cannot.
using ControlBarKindMaker = std::function<CControlBar*(CFrameWnd* frame, CView* view, WORD id)>;
class ControlBarKindRegistration {
public:
    ControlBarKindRegistration() = default;
    explicit ControlBarKindRegistration(WORD id) : m_id(id) {}
    ControlBarKindRegistration(ControlBarKindRegistration&& other) noexcept : m_id(other.m_id) {
        other.m_id = 0;
    }
    ControlBarKindRegistration& operator=(ControlBarKindRegistration&& other) noexcept;
    ~ControlBarKindRegistration();

private:
    WORD m_id = 0;
};
[[nodiscard]] ControlBarKindRegistration RegisterControlBarKind(WORD id, ControlBarKindMaker maker);
