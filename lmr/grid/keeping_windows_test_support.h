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

// Keeps the commands it is sent, whole, and then handles them as any window does.
class CommandKeepingWindow : public CWnd {
public:
    std::vector<WPARAM> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
