#pragma once
// A parent window for the common-control tests: it records every WM_NOTIFY it receives (the code,
// the sender and a copy of the record as it arrived) and answers through a per-test function.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

namespace platform::testing {

struct Notification {
    UINT code;
    UINT_PTR idFrom;
    HWND hwndFrom;
    WPARAM wParam;
    std::vector<char> record;
    template <typename T> T As() const {
        T value{};
        std::memcpy(&value, record.data(), std::min(sizeof value, record.size()));
        return value;
    }
};

class NotifyParent {
public:
    // record size per code, so the copy reads no further than the sender's record.
    std::function<size_t(UINT code)> recordSize = [](UINT) { return sizeof(NMHDR); };
    std::function<LRESULT(NMHDR*)> answer;
    std::function<void(UINT message, WPARAM, LPARAM)> other;
    std::vector<Notification> log;

    HWND Create(RECT rect = {0, 0, 400, 300}) {
        hwnd = CreateOwnedTestWindow(this, "LmrNotifyParent", &NotifyParent::Proc, WS_POPUP | WS_VISIBLE,
                                     rect, CS_DBLCLKS);
        return hwnd;
    }
    ~NotifyParent() {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    std::vector<UINT> Codes(std::initializer_list<UINT> only = {}) const {
        std::vector<UINT> out;
        for (auto& n : log)
            if (only.size() == 0 || std::find(only.begin(), only.end(), n.code) != only.end())
                out.push_back(n.code);
        return out;
    }
    const Notification* Last(UINT code) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

    HWND hwnd = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = TestWindowOwner<NotifyParent>(hwnd, "LmrNotifyParent");
        if (self && message == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            Notification n{hdr->code, hdr->idFrom, hdr->hwndFrom, wParam, {}};
            size_t size = self->recordSize(hdr->code);
            n.record.assign(reinterpret_cast<char*>(hdr), reinterpret_cast<char*>(hdr) + size);
            self->log.push_back(n);
            return self->answer ? self->answer(hdr) : 0;
        }
        if (self && self->other)
            self->other(message, wParam, lParam);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

// A test of one of the common controls. Pixel comparisons need text drawn without antialiasing.
class CommonControlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::SetTextAntialiasing(false);
    }
    void TearDown() override {
        platform::SetTextAntialiasing(true);
        WindowTest::TearDown();
    }
};

// An image list of square images, each filled with one of the colours.
inline HIMAGELIST SolidImages(int size, std::initializer_list<COLORREF> colours) {
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32, static_cast<int>(colours.size()), 1);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    for (COLORREF colour : colours) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, size, size};
        FillRect(dc, &all, brush);
        SelectObject(dc, old);
        ImageList_Add(images, bitmap, nullptr);
        DeleteObject(brush);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return images;
}

} // namespace platform::testing
