// Text through Cairo, FreeType and fontconfig. Latin faces draw ASCII with DejaVu and everything
// else with WenQuanYi Micro Hei; Chinese faces draw everything with WenQuanYi Micro Hei. Metrics are
// hinted to whole pixels so measured and drawn widths agree.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/base/gbk.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_recorder.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/text_api.h"

namespace platform {
namespace {

std::atomic<bool> antialiasing{true};

// The symbol face of stamps: its few symbols come from DejaVu, one byte each.
bool IsSymbolFace(const std::string& face) {
    return strcasecmp(face.c_str(), "Wingdings") == 0;
}

const char* LatinFamilyFor(const std::string& face) {
    if (IsSymbolFace(face))
        return "DejaVu Sans";
    static const char* const latin[] = {"Arial",          "Tahoma",        "Verdana", "MS Shell Dlg",
                                        "MS Shell Dlg 2", "MS Sans Serif", "System",  "Times New Roman"};
    if (strcasecmp(face.c_str(), "Courier New") == 0 || strcasecmp(face.c_str(), "Courier") == 0 ||
        strcasecmp(face.c_str(), "Fixedsys") == 0)
        return "DejaVu Sans Mono";
    for (const char* name : latin)
        if (strcasecmp(face.c_str(), name) == 0)
            return "DejaVu Sans";
    return nullptr; // Chinese faces, and anything unknown, draw with the Chinese face throughout
}

cairo_scaled_font_t* MakeScaled(const char* family, const LOGFONT& log, double size) {
    cairo_font_face_t* face = cairo_toy_font_face_create(
        family, log.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        log.lfWeight >= FW_SEMIBOLD ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t matrix, identity;
    cairo_matrix_init_scale(&matrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_MEDIUM);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &identity, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    return scaled;
}

// The same font with antialiasing on or off: a scaled font carries its own options, which win over
// the context's.
cairo_scaled_font_t* WithAntialias(cairo_scaled_font_t* font, bool on) {
    cairo_matrix_t matrix, ctm;
    cairo_scaled_font_get_font_matrix(font, &matrix);
    cairo_scaled_font_get_ctm(font, &ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    cairo_font_options_set_antialias(options, on ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_scaled_font_t* out =
        cairo_scaled_font_create(cairo_scaled_font_get_font_face(font), &matrix, &ctm, options);
    cairo_font_options_destroy(options);
    return out;
}

// The coverage of one glyph drawn with its pen at (0, 0): `alpha` holds width × height values, its
// first at (left, top) from the pen.
struct GlyphMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

// Draws the glyph once into an alpha image, as Cairo composites it onto any image (a glyph lands on
// whole pixels, so its coverage is the same wherever it is drawn), and keeps the part it inked.
GlyphMask RenderMask(cairo_scaled_font_t* font, unsigned long index) {
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &e);
    GlyphMask mask;
    for (int margin = 4;; margin *= 2) {
        const int left = static_cast<int>(std::floor(e.x_bearing)) - margin;
        const int top = static_cast<int>(std::floor(e.y_bearing)) - margin;
        const int width = static_cast<int>(std::ceil(e.x_bearing + e.width)) + margin - left;
        const int height = static_cast<int>(std::ceil(e.y_bearing + e.height)) + margin - top;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_scaled_font(cr, font);
        glyph.x = -left;
        glyph.y = -top;
        cairo_show_glyphs(cr, &glyph, 1);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (data[y * stride + 4 * x] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // Ink up to the image's edge may have been cut: draw it again with more room.
        const bool cut = x1 >= 0 && (x0 == 0 || y0 == 0 || x1 == width - 1 || y1 == height - 1);
        if (!cut || margin >= 256) {
            if (x1 >= 0) {
                mask.left = left + x0;
                mask.top = top + y0;
                mask.width = x1 - x0 + 1;
                mask.height = y1 - y0 + 1;
                mask.alpha.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
                for (int y = 0; y < mask.height; ++y)
                    for (int x = 0; x < mask.width; ++x)
                        mask.alpha[static_cast<size_t>(y * mask.width + x)] =
                            data[(y0 + y) * stride + 4 * (x0 + x)];
            }
            cairo_surface_destroy(surface);
            return mask;
        }
        cairo_surface_destroy(surface);
    }
}

// Two channels at once (bits 0-7 and 16-23) times a / 255, rounded, as the compositor reckons it.
inline uint32_t MultiplyPair(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 0x00800080u;
    t = (t + ((t >> 8) & 0x00FF00FFu)) >> 8;
    return t & 0x00FF00FFu;
}

// Two pairs of channels added, each held at 255.
inline uint32_t AddPairs(uint32_t x, uint32_t y) {
    const uint32_t t = x + y;
    return (t | (0x01000100u - ((t >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
}

// The opaque ink pixel over a pixel at coverage m, channel by channel (the fourth byte as well, the
// ink's being full), as the compositor lays an opaque colour through a glyph.
inline uint32_t InkOver(uint32_t ink, uint32_t dst, uint32_t m) {
    if (m == 0xFF)
        return ink;
    const uint32_t rest = 0xFF - m;
    const uint32_t redBlue =
        AddPairs(MultiplyPair(ink & 0x00FF00FFu, m), MultiplyPair(dst & 0x00FF00FFu, rest));
    const uint32_t alphaGreen =
        AddPairs(MultiplyPair((ink >> 8) & 0x00FF00FFu, m), MultiplyPair((dst >> 8) & 0x00FF00FFu, rest));
    return redBlue | alphaGreen << 8;
}

// Channels of 16 bits times a / 255, rounded as MultiplyPair rounds.
inline __m128i MultiplyWide(__m128i x, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// InkOver for four pixels side by side; the same sums, so the same pixels (at coverage 0 the
// pixel comes back as it was, at 255 as the ink).
inline void InkOverFour(uint32_t ink, uint32_t* pixels, const uint8_t* coverage) {
    uint32_t four;
    std::memcpy(&four, coverage, 4);
    if (four == 0)
        return;
    const __m128i zero = _mm_setzero_si128();
    __m128i m = _mm_cvtsi32_si128(static_cast<int>(four));
    m = _mm_unpacklo_epi8(m, m);
    m = _mm_unpacklo_epi16(m, m);
    const __m128i full = _mm_set1_epi16(0xFF);
    const __m128i mLow = _mm_unpacklo_epi8(m, zero), mHigh = _mm_unpackhi_epi8(m, zero);
    const __m128i inkWide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink)), zero);
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i low = _mm_adds_epu16(MultiplyWide(inkWide, mLow),
                                       MultiplyWide(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, mLow)));
    const __m128i high = _mm_adds_epu16(
        MultiplyWide(inkWide, mHigh), MultiplyWide(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, mHigh)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
}

} // namespace

// The faces and metrics of one LOGFONT, made once and kept.
class ResolvedFont {
public:
    explicit ResolvedFont(const LOGFONT& log) : log_(log), symbol_(IsSymbolFace(log.lfFaceName)) {
        // A negative height is the em size; a positive one is the cell height (ascent + descent).
        if (log.lfHeight <= 0) {
            Build(log.lfHeight < 0 ? -log.lfHeight : 12);
            return;
        }
        cairo_scaled_font_t* probe =
            MakeScaled(LatinFamilyFor(log.lfFaceName) ? LatinFamilyFor(log.lfFaceName) : kChinese, log, 100);
        cairo_font_extents_t e;
        cairo_scaled_font_extents(probe, &e);
        cairo_scaled_font_destroy(probe);
        double size = e.ascent + e.descent > 0 ? log.lfHeight * 100 / (e.ascent + e.descent) : log.lfHeight;
        Build(size);
        // Hinting rounds ascent and descent up; step down until the cell fits the height asked for.
        while (Height() > log.lfHeight && size > 1) {
            size -= 0.5;
            Release();
            Build(size);
        }
    }
    ~ResolvedFont() { Release(); }
    ResolvedFont(const ResolvedFont&) = delete;
    ResolvedFont& operator=(const ResolvedFont&) = delete;

    // The font that draws the GBK character at text[pos].
    cairo_scaled_font_t* FontFor(unsigned char lead) const { return lead < 0x80 || symbol_ ? latin_ : cjk_; }
    // Bytes of the character at text[pos]: one in the symbol face, else as GBK counts them.
    size_t CharLength(std::string_view text, size_t pos) const {
        return symbol_ ? 1 : GbkCharLength(text, pos);
    }
    // The character as UTF-8: the symbol face's tick (0xFC) and cross (0xFB) as the check and ballot
    // marks, its other bytes as they are; GBK otherwise.
    std::string Utf8(std::string_view character) const {
        if (!symbol_)
            return GbkToUtf8(character);
        const unsigned char c = static_cast<unsigned char>(character[0]);
        if (c == 0xFC)
            return "\xE2\x9C\x94"; // U+2714, as UTF-8 bytes whatever the literals' encoding
        if (c == 0xFB)
            return "\xE2\x9C\x98"; // U+2718
        return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
    }
    // One character as drawn: its UTF-8 text and its advance in whole pixels. Worked out once per
    // font and character: a paint measures and draws the same few characters over and over, and
    // each conversion and measurement costs more than the drawing itself.
    struct Glyph {
        std::string utf8;
        int advance = 0;
        // The glyph that draws the character when it is exactly one, else none.
        std::optional<unsigned long> index;
        // Its ink drawn at a whole pixel, without and with antialiasing, made on first use.
        mutable std::atomic<const GlyphMask*> masks[2] = {nullptr, nullptr};
    };
    const Glyph& GlyphOf(std::string_view character) const {
        const unsigned key = static_cast<unsigned>(character.size()) << 16 |
                             static_cast<unsigned char>(character[0]) << 8 |
                             (character.size() > 1 ? static_cast<unsigned char>(character[1]) : 0u);
        std::lock_guard lock(glyphMutex_);
        auto [found, added] = glyphs_.try_emplace(key);
        if (added) {
            Glyph& glyph = found->second;
            glyph.utf8 = Utf8(character);
            cairo_scaled_font_t* drawing = FontFor(static_cast<unsigned char>(character[0]));
            cairo_text_extents_t e;
            cairo_scaled_font_text_extents(drawing, glyph.utf8.c_str(), &e);
            glyph.advance = static_cast<int>(std::lround(e.x_advance));
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            if (cairo_scaled_font_text_to_glyphs(drawing, 0, 0, glyph.utf8.c_str(),
                                                 static_cast<int>(glyph.utf8.size()), &glyphs, &count,
                                                 nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                count == 1 && glyphs[0].x == 0 && glyphs[0].y == 0)
                glyph.index = glyphs[0].index;
            cairo_glyph_free(glyphs);
        }
        // Elements of the map keep their address when others are added.
        return found->second;
    }
    int Advance(std::string_view character) const { return GlyphOf(character).advance; }
    // The ink of a character (its lead byte and glyph) that is one glyph, drawn with its pen at
    // (0, 0); null otherwise.
    const GlyphMask* MaskOf(unsigned char lead, const Glyph& glyph, bool smooth) const {
        if (!glyph.index)
            return nullptr;
        std::atomic<const GlyphMask*>& slot = glyph.masks[smooth ? 1 : 0];
        if (const GlyphMask* known = slot.load(std::memory_order_acquire))
            return known;
        std::lock_guard lock(glyphMutex_);
        if (const GlyphMask* known = slot.load(std::memory_order_relaxed))
            return known;
        masks_.push_back(std::make_unique<GlyphMask>(RenderMask(Drawing(lead, smooth), *glyph.index)));
        slot.store(masks_.back().get(), std::memory_order_release);
        return masks_.back().get();
    }
    // The font that draws the character, with antialiasing on or off.
    cairo_scaled_font_t* Drawing(unsigned char lead, bool smooth) const {
        std::lock_guard lock(drawingMutex_);
        const bool latin = FontFor(lead) == latin_;
        cairo_scaled_font_t*& made = drawing_[latin ? 0 : 1][smooth ? 1 : 0];
        if (!made)
            made = WithAntialias(latin ? latin_ : cjk_, smooth);
        return made;
    }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return ascent_ + descent_; }
    int Em() const { return em_; }
    const LOGFONT& Log() const { return log_; }

private:
    static constexpr const char* kChinese = "WenQuanYi Micro Hei";

    void Build(double size) {
        const char* latinFamily = LatinFamilyFor(log_.lfFaceName);
        cjk_ = MakeScaled(kChinese, log_, size);
        latin_ = latinFamily ? MakeScaled(latinFamily, log_, size) : cairo_scaled_font_reference(cjk_);
        cairo_font_extents_t e;
        cairo_scaled_font_extents(latin_, &e);
        ascent_ = static_cast<int>(std::ceil(e.ascent));
        descent_ = static_cast<int>(std::ceil(e.descent));
        em_ = static_cast<int>(std::lround(size));
    }
    void Release() {
        cairo_scaled_font_destroy(latin_);
        cairo_scaled_font_destroy(cjk_);
        for (auto& pair : drawing_)
            for (cairo_scaled_font_t*& made : pair) {
                if (made)
                    cairo_scaled_font_destroy(made);
                made = nullptr;
            }
    }

    LOGFONT log_;
    bool symbol_;
    mutable std::mutex glyphMutex_;
    mutable std::unordered_map<unsigned, Glyph> glyphs_;
    mutable std::vector<std::unique_ptr<GlyphMask>> masks_;
    mutable std::mutex drawingMutex_;
    // [latin or Chinese][antialiased]
    mutable cairo_scaled_font_t* drawing_[2][2] = {};
    cairo_scaled_font_t* latin_ = nullptr;
    cairo_scaled_font_t* cjk_ = nullptr;
    int ascent_;
    int descent_;
    int em_;
};

namespace {

std::shared_ptr<ResolvedFont> Resolve(const LOGFONT& log) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<ResolvedFont>> cache;
    const std::string key(reinterpret_cast<const char*>(&log), sizeof(log));
    std::lock_guard lock(mutex);
    auto& slot = cache[key];
    if (!slot)
        slot = std::make_shared<ResolvedFont>(log);
    return slot;
}

std::string_view TextOf(LPCSTR text, int count) {
    if (!text)
        return {};
    return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
}

// Pixel advances of each character, the byte where each starts and its glyph.
struct Layout {
    std::vector<size_t> starts;
    std::vector<int> advances;
    std::vector<const ResolvedFont::Glyph*> glyphs;
    int width = 0;
};

// The text laid out in the calling thread's layout, whose room is kept from call to call.
const Layout& LayOut(const ResolvedFont& font, std::string_view text, const INT* dx) {
    thread_local Layout out;
    out.starts.clear();
    out.advances.clear();
    out.glyphs.clear();
    out.width = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = font.CharLength(text, i);
        const ResolvedFont::Glyph& glyph = font.GlyphOf(text.substr(i, n));
        int advance = glyph.advance;
        if (dx)
            advance = dx[i] + (n == 2 ? dx[i + 1] : 0);
        out.starts.push_back(i);
        out.advances.push_back(advance);
        out.glyphs.push_back(&glyph);
        out.width += advance;
        i += n;
    }
    return out;
}

// The width LayOut gives, without keeping the layout.
int WidthOf(const ResolvedFont& font, std::string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = font.CharLength(text, i);
        width += font.Advance(text.substr(i, n));
        i += n;
    }
    return width;
}

} // namespace

void SetTextAntialiasing(bool on) {
    antialiasing = on;
}

} // namespace platform

using namespace platform;

namespace {

// The resolved fonts are kept for the process's life, so the font object may keep a plain pointer.
const ResolvedFont* FontOf(const DeviceContext& d) {
    const FontObject& font = *d.state.font;
    const ResolvedFont* known = font.resolved.load(std::memory_order_acquire);
    if (known == nullptr) {
        known = Resolve(font.log).get();
        font.resolved.store(known, std::memory_order_release);
    }
    return known;
}

// A font's escapement: text runs at this angle (radians, counterclockwise) around its reference point.
double Escapement(const ResolvedFont& font) {
    return font.Log().lfEscapement * M_PI / 1800.0;
}

// A device point turned by `angle` counterclockwise around `pivot` (y grows downwards).
POINT Rotate(POINT p, POINT pivot, double angle) {
    const double dx = p.x - pivot.x, dy = p.y - pivot.y, c = std::cos(angle), s = std::sin(angle);
    return POINT{static_cast<LONG>(std::lround(pivot.x + dx * c + dy * s)),
                 static_cast<LONG>(std::lround(pivot.y - dx * s + dy * c))};
}

// The text's glyphs laid straight onto the image, each clipped to the rectangles (device pixels):
// text that runs level, which is nearly all of it, without a drawing context per call.
void CompositeGlyphs(BitmapObject& target, const ResolvedFont& font, std::string_view text,
                     const Layout& layout, POINT pen, const std::vector<RECT>& rects, uint32_t ink,
                     bool smooth) {
    const uint32_t opaqueInk = ink | 0xFF000000u;
    int x = pen.x;
    for (size_t i = 0; i < layout.starts.size(); ++i) {
        const GlyphMask* mask =
            font.MaskOf(static_cast<unsigned char>(text[layout.starts[i]]), *layout.glyphs[i], smooth);
        if (mask != nullptr && !mask->alpha.empty()) {
            const int left = x + mask->left, top = pen.y + mask->top;
            for (const RECT& r : rects) {
                const int x0 = std::max<int>(left, r.left), x1 = std::min<int>(left + mask->width, r.right);
                const int y0 = std::max<int>(top, r.top), y1 = std::min<int>(top + mask->height, r.bottom);
                if (x0 >= x1)
                    continue;
                for (int y = y0; y < y1; ++y) {
                    uint32_t* row = target.Row(y) + x0;
                    const uint8_t* coverage =
                        mask->alpha.data() + static_cast<size_t>((y - top) * mask->width + (x0 - left));
                    const int count = x1 - x0;
                    int px = 0;
                    for (; px + 4 <= count; px += 4)
                        InkOverFour(opaqueInk, row + px, coverage + px);
                    for (; px < count; ++px)
                        if (const uint32_t m = coverage[px])
                            row[px] = InkOver(opaqueInk, row[px], m);
                }
            }
        }
        x += layout.advances[i];
    }
}

// Where text may ink: the drawable area (and `clip`), as rectangles of the target image.
std::vector<RECT> GlyphClip(const DeviceContext& d, const RECT* clip) {
    std::vector<RECT> rects;
    RECT drawable{};
    if (d.DrawableRect(drawable)) {
        if (clip)
            IntersectRect(&drawable, &drawable, clip);
        if (!IsRectEmpty(&drawable))
            rects.push_back(drawable);
    } else {
        Region area = d.Drawable();
        if (clip)
            area = Region::Combine(area, Region(*clip), RGN_AND);
        rects = area.Rects();
    }
    const POINT o = d.Origin();
    for (RECT& r : rects)
        OffsetRect(&r, o.x, o.y);
    return rects;
}

// How the glyphs are put on one image: where, in which ink, how smooth, how thick a bar is.
struct GlyphInk {
    BitmapObject& target;
    const std::vector<RECT>& rects;
    uint32_t ink;
    bool smooth;
    int thickness;
};

// Underline and strike-out of a level line: bars filled straight into the image.
void FillTextBars(const GlyphInk& paint, const ResolvedFont& font, POINT pen, int width) {
    std::vector<RECT> bars;
    if (font.Log().lfUnderline) {
        const int top = pen.y + std::max(1, font.Descent() / 3);
        bars.push_back(RECT{pen.x, top, pen.x + width, top + paint.thickness});
    }
    if (font.Log().lfStrikeOut) {
        const int top = pen.y - font.Ascent() / 3;
        bars.push_back(RECT{pen.x, top, pen.x + width, top + paint.thickness});
    }
    for (const RECT& bar : bars)
        for (const RECT& r : paint.rects) {
            RECT part;
            if (IntersectRect(&part, &bar, &r))
                for (int y = part.top; y < part.bottom; ++y)
                    std::fill(paint.target.Row(y) + part.left, paint.target.Row(y) + part.right, paint.ink);
        }
}

// A turned line, or one with a character that is not one glyph, goes through Cairo's own text
// drawing, turned by `angle` around `pivot` (image pixels; the baseline is relative to it).
void DrawTurnedGlyphs(const GlyphInk& paint, const ResolvedFont& font, std::string_view text,
                      const Layout& layout, POINT baseline, POINT pivot, double angle) {
    const uint32_t ink = paint.ink;
    cairo_t* cr = cairo_create(paint.target.Surface());
    for (const RECT& r : paint.rects)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, ((ink >> 16) & 0xFF) / 255.0, ((ink >> 8) & 0xFF) / 255.0, (ink & 0xFF) / 255.0);
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, -angle);
    const int startX = baseline.x;
    int x = startX;
    const int y = baseline.y;
    for (size_t i = 0; i < layout.starts.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[layout.starts[i]]);
        const std::string& utf8 = layout.glyphs[i]->utf8;
        cairo_set_scaled_font(cr, font.Drawing(lead, paint.smooth));
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, utf8.c_str());
        x += layout.advances[i];
    }
    // Underline and strike-out as one-pixel-high bars per pixel of em.
    const int width = x - startX;
    if (font.Log().lfUnderline)
        cairo_rectangle(cr, startX, y + std::max(1, font.Descent() / 3), width, paint.thickness);
    if (font.Log().lfStrikeOut)
        cairo_rectangle(cr, startX, y - font.Ascent() / 3, width, paint.thickness);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// Draws the glyphs with the text colour, clipped to the drawable area (and `clip`, in device
// pixels); the line is laid out unrotated and turned by the font's escapement around `pivot`.
void DrawGlyphs(DeviceContext& d, const ResolvedFont& font, std::string_view text, const Layout& layout,
                POINT baseline, const RECT* clip, POINT pivot) {
    BitmapObject* target = d.Target();
    if (!target)
        return;
    const POINT o = d.Origin();
    const std::vector<RECT> rects = GlyphClip(d, clip);
    uint32_t ink = ColorToPixel(d.state.textColor);
    if (target->Mono())
        ink = MonoPixel(ink);
    const GlyphInk paint{*target, rects, ink, antialiasing && !target->Mono(), std::max(1, font.Em() / 14)};
    const double angle = Escapement(font);
    // A character that is not one glyph is left to Cairo's own text drawing.
    const bool level =
        angle == 0 && std::all_of(layout.glyphs.begin(), layout.glyphs.end(),
                                  [](const ResolvedFont::Glyph* glyph) { return glyph->index.has_value(); });
    target->BeginAccess();
    if (level) {
        const POINT pen{baseline.x + o.x, baseline.y + o.y};
        CompositeGlyphs(*target, font, text, layout, pen, rects, ink, paint.smooth);
        FillTextBars(paint, font, pen, layout.width);
    } else {
        DrawTurnedGlyphs(paint, font, text, layout, POINT{baseline.x - pivot.x, baseline.y - pivot.y},
                         POINT{pivot.x + o.x, pivot.y + o.y}, angle);
    }
    target->EndAccess();
}

} // namespace

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx) {
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    const std::string_view s = TextOf(text, static_cast<int>(count));
    RecordDrawCall(dc, "TextOut", {POINT{x, y}}, s);
    std::optional<RECT> deviceRect;
    if (rect) {
        RECT r = d->ToDevice(*rect);
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        deviceRect = r;
    }
    if ((options & ETO_OPAQUE) && deviceRect)
        d->PaintSolid(Region(*deviceRect), d->state.bkColor, R2_COPYPEN);
    if (s.empty())
        return TRUE;
    const auto font = FontOf(*d);
    const Layout& layout = LayOut(*font, s, dx);
    const UINT align = d->state.textAlign;
    POINT at = (align & TA_UPDATECP) ? d->ToDevice(d->state.position) : d->ToDevice(POINT{x, y});
    int left = at.x;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= layout.width / 2;
    else if (align & TA_RIGHT)
        left -= layout.width;
    int top = at.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= font->Ascent();
    else if (align & TA_BOTTOM)
        top -= font->Height();
    const double angle = Escapement(*font);
    if (d->state.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
        Region cell(RECT{left, top, left + layout.width, top + font->Height()});
        if (angle != 0)
            cell = PolygonRegion({Rotate(POINT{left, top}, at, angle),
                                  Rotate(POINT{left + layout.width, top}, at, angle),
                                  Rotate(POINT{left + layout.width, top + font->Height()}, at, angle),
                                  Rotate(POINT{left, top + font->Height()}, at, angle)},
                                 ALTERNATE);
        if ((options & ETO_CLIPPED) && deviceRect)
            cell = Region::Combine(cell, Region(*deviceRect), RGN_AND);
        d->PaintSolid(cell, d->state.bkColor, R2_COPYPEN);
    }
    DrawGlyphs(*d, *font, s, layout, POINT{left, top + font->Ascent()},
               (options & ETO_CLIPPED) && deviceRect ? &*deviceRect : nullptr, at);
    if (align & TA_UPDATECP) {
        // The current position moves along the text, as the alignment says.
        const int advance =
            (align & TA_CENTER) == TA_CENTER ? 0 : ((align & TA_RIGHT) ? -layout.width : layout.width);
        d->state.position = d->ToLogical(Rotate(POINT{at.x + advance, at.y}, at, angle));
    }
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(count, 0)), nullptr);
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE out) {
    auto d = FindDC(dc);
    if (!d || !out || count < 0)
        return FALSE;
    const auto font = FontOf(*d);
    *out = SIZE{WidthOf(*font, TextOf(text, count)), font->Height()};
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC out) {
    auto d = FindDC(dc);
    if (!d || !out)
        return FALSE;
    const auto font = FontOf(*d);
    *out = TEXTMETRIC{};
    out->tmHeight = font->Height();
    out->tmAscent = font->Ascent();
    out->tmDescent = font->Descent();
    out->tmInternalLeading = std::max(0, font->Height() - font->Em());
    out->tmAveCharWidth = font->Advance("x");
    out->tmMaxCharWidth = std::max(font->Advance("W"), font->Advance("国"));
    out->tmWeight = font->Log().lfWeight ? font->Log().lfWeight : FW_NORMAL;
    out->tmDigitizedAspectX = out->tmDigitizedAspectY = 96;
    out->tmFirstChar = 0x20;
    out->tmLastChar = 0xFF;
    out->tmDefaultChar = '?';
    out->tmBreakChar = ' ';
    out->tmItalic = font->Log().lfItalic;
    out->tmUnderlined = font->Log().lfUnderline;
    out->tmStruckOut = font->Log().lfStrikeOut;
    out->tmCharSet = font->Log().lfCharSet;
    return TRUE;
}

BOOL GetCharWidth(HDC dc, UINT first, UINT last, LPINT out) {
    auto d = FindDC(dc);
    if (!d || !out || last < first)
        return FALSE;
    const auto font = FontOf(*d);
    for (UINT c = first; c <= last; ++c) {
        // Single-byte codes only; a lead byte alone has no glyph and counts as the default character.
        const char ch = static_cast<char>(c);
        out[c - first] = font->Advance(
            IsGbkLeadByte(static_cast<unsigned char>(ch)) ? std::string_view("?") : std::string_view(&ch, 1));
    }
    return TRUE;
}
