/*
 * Each request looks its style up in a map and creates the object only when the style is new. The
 * maps own the objects and callers get plain pointers.
 */
#include "lmr/settings/drawing_objects.h"

#include <algorithm>
#include <cstring>

DrawingObjects& DrawingObjects::OfThisThread() {
    thread_local DrawingObjects objects;
    return objects;
}

CPen* DrawingObjects::Pen(int style, int width, COLORREF colour) {
    // operator[] adds an empty slot for a new style, and the reference lets the new pen go
    // straight into it.
    std::unique_ptr<CPen>& pen = m_pens[{style, width, colour}];
    if (!pen)
        pen = std::make_unique<CPen>(style, width, colour);
    return pen.get();
}

CBrush* DrawingObjects::SolidBrush(COLORREF colour) {
    std::unique_ptr<CBrush>& brush = m_brushes[colour];
    if (!brush)
        brush = std::make_unique<CBrush>(colour);
    return brush.get();
}

CFont* DrawingObjects::Font(const LOGFONT& log) {
    // What follows the face name's end says nothing of the font.
    LOGFONT key = log;
    const size_t face = strnlen(key.lfFaceName, LF_FACESIZE);
    std::fill(key.lfFaceName + face, key.lfFaceName + LF_FACESIZE, '\0');
    // The raw bytes are the key, so leftovers behind the face name would make equal fonts look
    // different.
    std::unique_ptr<CFont>& font = m_fonts[std::string(reinterpret_cast<const char*>(&key), sizeof key)];
    if (!font) {
        font = std::make_unique<CFont>();
        font->CreateFontIndirect(&key);
    }
    return font.get();
}

void DrawingObjects::Trim() {
    if (m_pens.size() + m_brushes.size() + m_fonts.size() <= kKeptStyles)
        return;
    m_pens.clear();
    m_brushes.clear();
    m_fonts.clear();
}
