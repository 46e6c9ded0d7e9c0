#pragma once
// Test support for code that asks the program's window of the "Compile Data" message: a hidden
// window that hands every request of that message to a host object of the test, for the life of the
// window object.
#include "common/messages/registered_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace formula_testing {

// Host answers each request through `LRESULT Answer(code, argument)`. One window of a host type
// lives at a time: the window procedure reaches its host through a single slot.
template <class Host> class CompileDataHostWindow {
public:
    explicit CompileDataHostWindow(const char* className) {
        m_window = platform::testing::CreateHiddenLoggingWindow(className, &Proc);
        EXPECT_NE(m_window, nullptr);
        current() = &host;
    }
    ~CompileDataHostWindow() {
        current() = nullptr;
        DestroyWindow(m_window);
    }
    CompileDataHostWindow(const CompileDataHostWindow&) = delete;
    CompileDataHostWindow& operator=(const CompileDataHostWindow&) = delete;

    HWND Handle() const { return m_window; }

    Host host;

private:
    static Host*& current() {
        static Host* live = nullptr;
        return live;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != messages::CompileDataMessage() || current() == nullptr)
            return DefWindowProc(hwnd, message, wParam, lParam);
        return current()->Answer(wParam, lParam);
    }

    HWND m_window = nullptr;
};

} // namespace formula_testing
