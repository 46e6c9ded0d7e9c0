#include "tools/tour/tour_labels.h"

#include "platform/window/paint_api.h"

namespace {

// Text columns this close together are one label; a group narrower than this is a mark, not text.
constexpr int kLabelGap = 6;
constexpr int kNarrowestLabel = 3;
// The rows at the strip's edges carry its frame, not its text.
constexpr int kEdgeRows = 3;

bool ColumnHoldsText(HWND strip, int x, int height) {
    const COLORREF ground = platform::WindowPixel(strip, {x, kEdgeRows - 1});
    for (int y = kEdgeRows; y < height - kEdgeRows; ++y)
        if (platform::WindowPixel(strip, {x, y}) != ground)
            return true;
    return false;
}

} // namespace

std::vector<POINT> LabelCentres(HWND strip) {
    RECT client{};
    GetClientRect(strip, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    std::vector<POINT> centres;
    int first = -1;
    int last = -1;
    auto close = [&] {
        if (first >= 0 && last - first + 1 >= kNarrowestLabel)
            centres.push_back({(first + last) / 2, height / 2});
        first = -1;
    };
    for (int x = 0; x < width; ++x) {
        if (!ColumnHoldsText(strip, x, height))
            continue;
        if (first >= 0 && x - last > kLabelGap)
            close();
        if (first < 0)
            first = x;
        last = x;
    }
    close();
    return centres;
}
