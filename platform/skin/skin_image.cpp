/*
 * Turns a picture attribute into an ImageSpec, loads a picture file and draws one frame into a
 * control. Drawing cuts out the source part, applies mask and fade to that copy and then stretches
 * it, so corner widths are measured on the cut part and the caller's frame stays unchanged.
 * Parsing and loading answer false on failure, while drawing silently does nothing.
 */
#include "platform/skin/skin_image.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/skin/skin_files.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

// Picture files above this size are not read at all.
constexpr size_t kMaxPictureBytes = 32u << 20;

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// Makes the mask colour transparent and applies the fade.
void applyMaskAndFade(platform::ArgbImage& image, const ImageSpec& spec) {
    for (uint32_t& p : image.pixels) {
        // The mask compares the colour bytes only, whatever the pixel's alpha. Fade scales the
        // existing alpha: alpha 200 with fade 128 gives 200 * 128 / 255 = 100.
        if (spec.hasMask && (p & 0xFFFFFFu) == (spec.mask & 0xFFFFFFu))
            p = 0;
        else if (spec.fade != 255)
            p = (p & 0xFFFFFFu) | ((platform::Alpha(p) * spec.fade / 255) << 24);
    }
}

// Nine parts: the corners at their size, the edges stretched along, the middle both ways.
void drawNineParts(platform::DeviceContext& dc, const platform::ArgbImage& picture, const RECT& corner,
                   const RECT& to) {
    // Cut lines in the picture and in the target. A picture 20 wide with left 4 and right 6 is cut
    // at 0, 4, 14, 20; drawn into 100 to 200, the cuts fall at 100, 104, 194, 200.
    const int sx[4] = {0, corner.left, picture.width - corner.right, picture.width};
    const int sy[4] = {0, corner.top, picture.height - corner.bottom, picture.height};
    const int dx[4] = {to.left, to.left + corner.left, to.right - corner.right, to.right};
    const int dy[4] = {to.top, to.top + corner.top, to.bottom - corner.bottom, to.bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int w = sx[col + 1] - sx[col], h = sy[row + 1] - sy[row];
            // A zero corner leaves an empty row or column, and a target no wider than both corners
            // has no middle one.
            if (w <= 0 || h <= 0 || dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row])
                continue;
            platform::DrawImage(dc, picture.Crop(sx[col], sy[row], w, h),
                                RECT{dx[col], dy[row], dx[col + 1], dy[row + 1]});
        }
}

} // namespace

bool ParseImageSpec(LPCSTR text, ImageSpec& out) {
    ImageSpec spec;
    const CString whole(text ? text : "");
    // Text without '=' is a file name as it stands, even an empty one, so a name holding '=' needs
    // the list form.
    if (whole.Find('=') < 0) {
        spec.file = whole;
        out = spec;
        return true;
    }
    std::vector<AttributePair> pairs;
    if (!SplitAttributeList(whole, pairs))
        return false;
    for (const AttributePair& a : pairs) {
        int fade = 0;
        bool ok = true;
        if (a.name == "file")
            spec.file = a.value;
        else if (a.name == "source")
            ok = spec.hasSource = ParseRect(a.value, spec.source);
        else if (a.name == "dest")
            ok = spec.hasDest = ParseRect(a.value, spec.dest);
        else if (a.name == "corner")
            ok = ParseRect(a.value, spec.corner) && spec.corner.left >= 0 && spec.corner.top >= 0 &&
                 spec.corner.right >= 0 && spec.corner.bottom >= 0;
        else if (a.name == "mask")
            ok = spec.hasMask = ParseColor(a.value, spec.mask);
        else if (a.name == "fade") {
            ok = ParseInt(a.value, 0, 255, fade);
            spec.fade = static_cast<BYTE>(fade);
        } else
            ok = false;
        // out is still untouched here, so a bad value leaves the caller's previous spec whole.
        if (!ok)
            return false;
    }
    out = spec;
    return true;
}

bool LoadSkinPicture(LPCSTR name, SkinPicture& out) {
    std::string data;
    if (!ReadSkinFile(name, kMaxPictureBytes, data))
        return false;
    // The format comes from the bytes, not the extension; success guarantees at least one frame.
    return platform::Decode(platform::SniffImageFormat(data), data, out) && !out.frames.empty();
}

void DrawSkinPicture(HDC dc, const platform::ArgbImage& frame, const ImageSpec& spec, const RECT& control) {
    auto device = platform::FindDC(dc);
    if (!device || frame.Empty())
        return;
    RECT source{0, 0, frame.width, frame.height};
    if (spec.hasSource) {
        source.left = std::clamp<LONG>(spec.source.left, 0, frame.width);
        source.top = std::clamp<LONG>(spec.source.top, 0, frame.height);
        // Clamping right from source.left keeps the part from turning inside out: 60 to 80 on a
        // frame 50 wide becomes 50 to 50, and nothing is drawn.
        source.right = std::clamp<LONG>(spec.source.right, source.left, frame.width);
        source.bottom = std::clamp<LONG>(spec.source.bottom, source.top, frame.height);
    }
    if (width(source) <= 0 || height(source) <= 0)
        return;
    RECT to = control;
    if (spec.hasDest)
        to = RECT{control.left + spec.dest.left, control.top + spec.dest.top, control.left + spec.dest.right,
                  control.top + spec.dest.bottom};
    if (width(to) <= 0 || height(to) <= 0)
        return;
    // Most pictures are drawn whole and as they are, without a copy.
    platform::ArgbImage adjusted;
    const platform::ArgbImage* part = &frame;
    if (spec.hasSource || spec.hasMask || spec.fade != 255) {
        adjusted = frame.Crop(source.left, source.top, width(source), height(source));
        applyMaskAndFade(adjusted, spec);
        part = &adjusted;
    }
    const RECT& c = spec.corner;
    if (c.left + c.right > 0 || c.top + c.bottom > 0) {
        // Corners that together exceed the part, such as 5 and 5 on a width of 8, draw nothing
        // rather than fall back to a plain stretch.
        if (c.left + c.right <= part->width && c.top + c.bottom <= part->height)
            drawNineParts(*device, *part, c, to);
        return;
    }
    platform::DrawImage(*device, *part, to);
}

} // namespace DuiLib
