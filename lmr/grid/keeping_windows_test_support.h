#pragma once
// Windows that stand as a grid's owner, partner or frame in a test and keep what the grid sends them.
#include "platform/window/wnd.h"

#include <vector>

// Keeps a copy of the record each `kept` message points at and then handles the message as any window
// does.
template <class Record> class RecordKeepingWindow : public CWnd {
public:
    explicit RecordKeepingWindow(UINT kept) : m_kept(kept) {}
    std::vector<Record> records;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == m_kept)
            records.push_back(*reinterpret_cast<const Record*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    UINT m_kept;
};

// Keeps the wParam of each Kept message that reaches it, and then handles the message as its base does:
// the commands a frame is sent, the double clicks that reach a table.
template <class Base, UINT Kept> class WParamKeepingWindow : public Base {
public:
    std::vector<WPARAM> kept;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == Kept)
            kept.push_back(wParam);
        return Base::WindowProc(message, wParam, lParam);
    }
};

using CommandKeepingWindow = WParamKeepingWindow<CWnd, WM_COMMAND>;
