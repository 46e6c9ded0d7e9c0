#pragma once
// A parent window for control tests: it records the notifications, owner-draw records and scroll
// messages its children send, in order, and answers the ones a test wants answered.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace platform::testing {

struct ParentLog {
    struct Command {
        int id;
        int code;
        HWND from;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> commands;
    std::vector<NMUPDOWN> deltas;
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DELETEITEMSTRUCT> deletes;
    std::vector<COMPAREITEMSTRUCT> compares;
    std::vector<MSG> scrolls; // WM_HSCROLL / WM_VSCROLL as received
    std::vector<UINT> colorMessages;
    // Every record in arrival order, e.g. "measure 3", "draw 0", "delete 1", "command 5".
    std::vector<std::string> sequence;

    HBRUSH colorBrush = nullptr; // answered to WM_CTLCOLOR* when set
    COLORREF colorText = 0;
    LRESULT deltaAnswer = 0; // the answer to UDN_DELTAPOS
    UINT measuredHeight = 0; // set into WM_MEASUREITEM records when nonzero
    std::function<int(const COMPAREITEMSTRUCT&)> compare;

    std::vector<int> Codes(int id) const {
        std::vector<int> out;
        for (const auto& c : commands)
            if (c.id == id)
                out.push_back(c.code);
        return out;
    }
    // Forgets what arrived; the answers stay.
    void Clear() {
        commands.clear();
        deltas.clear();
        draws.clear();
        measures.clear();
        deletes.clear();
        compares.clear();
        scrolls.clear();
        colorMessages.clear();
        sequence.clear();
    }
};

inline ParentLog& Log() {
    static ParentLog log;
    return log;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ParentLog& log = Log();
    switch (message) {
    case WM_COMMAND:
        log.commands.push_back(
            {LOWORD(wParam), static_cast<short>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam)});
        log.sequence.push_back("command " + std::to_string(static_cast<short>(HIWORD(wParam))));
        return 0;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == UDN_DELTAPOS) {
            log.deltas.push_back(*reinterpret_cast<NMUPDOWN*>(lParam));
            log.sequence.push_back("deltapos");
            return log.deltaAnswer;
        }
        return 0;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        log.draws.push_back(*dis);
        log.sequence.push_back("draw " + std::to_string(static_cast<int>(dis->itemID)));
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (log.measuredHeight)
            mis->itemHeight = log.measuredHeight + (mis->itemID == static_cast<UINT>(-1) ? 0 : mis->itemID);
        log.measures.push_back(*mis);
        log.sequence.push_back("measure " + std::to_string(static_cast<int>(mis->itemID)));
        return TRUE;
    }
    case WM_DELETEITEM:
        log.deletes.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        log.sequence.push_back("delete " + std::to_string(log.deletes.back().itemID));
        return TRUE;
    case WM_COMPAREITEM: {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        log.compares.push_back(*cis);
        return log.compare ? log.compare(*cis) : 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        log.scrolls.push_back({hwnd, message, wParam, lParam, 0, {}});
        log.sequence.push_back(std::string(message == WM_HSCROLL ? "hscroll " : "vscroll ") +
                               std::to_string(LOWORD(wParam)));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        log.colorMessages.push_back(message);
        if (log.colorBrush) {
            SetTextColor(reinterpret_cast<HDC>(wParam), log.colorText);
            return reinterpret_cast<LRESULT>(log.colorBrush);
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A shown top-level parent at (100, 100) with the recording procedure.
class ControlParentTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Log() = ParentLog{};
        RegisterLoggingClass("ControlTestParent", CS_DBLCLKS, ParentProc);
        parent = CreateTestWindow("ControlTestParent", WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
        RunUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(parent);
        RunUntilIdle();
    }
    HWND Make(LPCSTR cls, LPCSTR text, DWORD style, RECT r, int id, DWORD exStyle = 0) {
        HWND h = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        RunUntilIdle();
        return h;
    }
    // A list of strings made as Make makes a control, then filled by sending `add` (LB_ADDSTRING,
    // CB_ADDSTRING) with each item in turn.
    HWND MakeWithItems(LPCSTR cls, DWORD style, RECT r, int id, UINT add,
                       std::initializer_list<const char*> items) {
        HWND h = Make(cls, "", style, r, id);
        for (const char* item : items)
            SendMessage(h, add, 0, reinterpret_cast<LPARAM>(item));
        return h;
    }
    // Sends a message and returns the result as an int.
    static int Send(HWND h, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return static_cast<int>(SendMessage(h, message, wParam, lParam));
    }
    // The middle of item i of a list box (a combo box's list too), in its client coordinates.
    static POINT ItemPoint(HWND list, int i) {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Paint(HWND h) {
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
    }
    HWND parent = nullptr;
};

} // namespace platform::testing
