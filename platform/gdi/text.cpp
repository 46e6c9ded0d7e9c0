// Text through Cairo, FreeType and fontconfig. Latin faces draw ASCII with DejaVu and everything
// else with WenQuanYi Micro Hei; Chinese faces draw everything with WenQuanYi Micro Hei. Metrics are
// hinted to whole pixels so measured and drawn widths agree.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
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
        int advance;
    };
    const Glyph& GlyphOf(std::string_view character) const {
        const unsigned key = static_cast<unsigned>(character.size()) << 16 |
                             static_cast<unsigned char>(character[0]) << 8 |
                             (character.size() > 1 ? static_cast<unsigned char>(character[1]) : 0u);
        std::lock_guard lock(glyphMutex_);
        auto found = glyphs_.find(key);
        if (found == glyphs_.end()) {
            std::string utf8 = Utf8(character);
            cairo_text_extents_t e;
            cairo_scaled_font_text_extents(FontFor(static_cast<unsigned char>(character[0])), utf8.c_str(),
                                           &e);
            found = glyphs_.emplace(key, Glyph{std::move(utf8), static_cast<int>(std::lround(e.x_advance))})
                        .first;
        }
        // Elements of the map keep their address when others are added.
        return found->second;
    }
    int Advance(std::string_view character) const { return GlyphOf(character).advance; }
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
    }

    LOGFONT log_;
    bool symbol_;
    mutable std::mutex glyphMutex_;
    mutable std::unordered_map<unsigned, Glyph> glyphs_;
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

// Pixel advances of each character, and the byte where each starts.
struct Layout {
    std::vector<size_t> starts;
    std::vector<int> advances;
    int width = 0;
};

Layout LayOut(const ResolvedFont& font, std::string_view text, const INT* dx) {
    Layout out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = font.CharLength(text, i);
        int advance = font.Advance(text.substr(i, n));
        if (dx)
            advance = dx[i] + (n == 2 ? dx[i + 1] : 0);
        out.starts.push_back(i);
        out.advances.push_back(advance);
        out.width += advance;
        i += n;
    }
    return out;
}

} // namespace

void SetTextAntialiasing(bool on) {
    antialiasing = on;
}

} // namespace platform

using namespace platform;

namespace {

std::shared_ptr<ResolvedFont> FontOf(const DeviceContext& d) {
    return Resolve(d.state.font->log);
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

// Draws the glyphs with the text colour, clipped to the drawable area (and `clip`, in device
// pixels); the line is laid out unrotated and turned by the font's escapement around `pivot`.
void DrawGlyphs(DeviceContext& d, const ResolvedFont& font, std::string_view text, const Layout& layout,
                POINT baseline, const RECT* clip, POINT pivot) {
    BitmapObject* target = d.Target();
    if (!target)
        return;
    Region area = d.Drawable();
    if (clip)
        area = Region::Combine(area, Region(*clip), RGN_AND);
    target->BeginAccess();
    cairo_t* cr = cairo_create(target->Surface());
    const POINT o = d.Origin();
    for (const RECT& r : area.Rects())
        cairo_rectangle(cr, r.left + o.x, r.top + o.y, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    uint32_t ink = ColorToPixel(d.state.textColor);
    if (target->Mono())
        ink = MonoPixel(ink);
    cairo_set_source_rgb(cr, ((ink >> 16) & 0xFF) / 255.0, ((ink >> 8) & 0xFF) / 255.0, (ink & 0xFF) / 255.0);
    const bool smooth = antialiasing && !target->Mono();
    cairo_scaled_font_t* latin = WithAntialias(font.FontFor('a'), smooth);
    cairo_scaled_font_t* cjk = WithAntialias(font.FontFor(0x80), smooth);
    cairo_translate(cr, pivot.x + o.x, pivot.y + o.y);
    cairo_rotate(cr, -Escapement(font));
    const int startX = baseline.x - pivot.x;
    int x = startX;
    const int y = baseline.y - pivot.y;
    for (size_t i = 0; i < layout.starts.size(); ++i) {
        const size_t n = font.CharLength(text, layout.starts[i]);
        const std::string& utf8 = font.GlyphOf(text.substr(layout.starts[i], n)).utf8;
        cairo_set_scaled_font(
            cr, font.FontFor(static_cast<unsigned char>(text[layout.starts[i]])) == font.FontFor('a') ? latin
                                                                                                      : cjk);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, utf8.c_str());
        x += layout.advances[i];
    }
    // Underline and strike-out as one-pixel-high bars per pixel of em.
    const int thickness = std::max(1, font.Em() / 14);
    const int width = x - startX;
    if (font.Log().lfUnderline)
        cairo_rectangle(cr, startX, y + std::max(1, font.Descent() / 3), width, thickness);
    if (font.Log().lfStrikeOut)
        cairo_rectangle(cr, startX, y - font.Ascent() / 3, width, thickness);
    cairo_fill(cr);
    cairo_scaled_font_destroy(latin);
    cairo_scaled_font_destroy(cjk);
    cairo_destroy(cr);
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
    const Layout layout = LayOut(*font, s, dx);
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
    const Layout layout = LayOut(*font, TextOf(text, count), nullptr);
    *out = SIZE{layout.width, font->Height()};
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
