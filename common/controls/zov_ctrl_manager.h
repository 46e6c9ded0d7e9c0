#pragma once
// Gives a dialog's plain push buttons the library's shaded look: every direct child that is a push,
// default push or user button without the flat style, and that no control member of the dialog
// holds already, is subclassed by a shaded button the manager owns until it releases it.
#include <memory>
#include <unordered_map>

#include "platform/window/wnd.h"

class CZovCtrlManager {
public:
    CZovCtrlManager();
    virtual ~CZovCtrlManager();
    CZovCtrlManager(const CZovCtrlManager&) = delete;
    CZovCtrlManager& operator=(const CZovCtrlManager&) = delete;

    // Nested dialogs and property pages ("#32770") are skipped with their children.
    void AttachChildren(HWND hDialog);
    // 1 when the window became a shaded button; the class name is read when not given.
    int SubclassChild(HWND hWnd, LPCTSTR lpszClassName = nullptr);
    void DetachChildren(HWND hDialog);
    // 1 when the window was one of this manager's.
    int ReleaseChild(HWND hWnd);

    // The control object the manager made for a window, or null.
    CWnd* ControlOf(HWND hWnd) const;
    size_t Count() const { return controls_.size(); }

private:
    std::unordered_map<HWND, std::unique_ptr<CWnd>> controls_;
};
