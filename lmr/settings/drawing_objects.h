#pragma once
// Pens, brushes and fonts made once per style and kept, so that a paint selects the same objects
// cell after cell instead of making and deleting them each time. The objects belong to the painting
// thread; a pointer handed out stays valid until that thread's next Trim.
#include "platform/gdi/gdi_classes.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

class DrawingObjects {
public:
    // The calling thread's objects.
    static DrawingObjects& OfThisThread();

    CPen* Pen(int style, int width, COLORREF colour);
    CBrush* SolidBrush(COLORREF colour);
    CFont* Font(const LOGFONT& log);
    // Lets go of everything once more styles were asked for than a paint uses, so that a stream of
    // passing colours cannot pile up objects; called where no pointer handed out is in use.
    void Trim();

private:
    static constexpr size_t kKeptStyles = 256;
    std::map<std::tuple<int, int, COLORREF>, std::unique_ptr<CPen>> m_pens;
    std::map<COLORREF, std::unique_ptr<CBrush>> m_brushes;
    std::map<std::string, std::unique_ptr<CFont>> m_fonts;
};
