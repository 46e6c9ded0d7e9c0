#pragma once
// A text on a chart at a bar time and price: its first anchor is the text's top-left corner and
// the box around it is measured from the text in its own font (or the chart font) each time it is
// drawn. Typing on the current text opens an edit box over it; what is typed comes back through
// CommitEdit. The text is drawn only into the view's buffered chart picture.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "platform/base/cstring.h"

#include <memory>

class CDrawLEdit;
class CFont;

class CDrawLText : public CDrawLine {
public:
    static constexpr int kToolId = 30148;
    static constexpr int kTextSize = 256;
    // Font style bit of a bold font, which also stands the text up one character a line.
    static constexpr int kUpright = 0x2;
    static constexpr const char* kPlaceholder = "请输入文本";

    CDrawLText(const RECT& rect, DrawLineHost* host);
    ~CDrawLText() override;

    void Serialize(CArchive& ar) override;
    // A copy takes the text and the font too (never the edit box).
    void CopyStateFrom(const CDrawLine& other) override;
    HCURSOR GetHandleCursor(int handle) override;
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawLine::OnKeyDown;
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    void DrawPlain(CDC* dc) override;
    // Copies a whole text block and remakes the own font.
    int SetText(const char* block) override;
    // The outline of the box.
    virtual void DrawBoxOutline(CDC* dc);

    // Opens the edit box for a typed key.
    void StartEdit(UINT key, CUOView* view);
    // Takes the edited text (nothing when it equals the stored one but for letter case).
    void CommitEdit(const char* edited);
    const char* GetText() const { return text; }
    CDrawLEdit* GetEditBox() const { return editBox; }

    int reserved = 0;

private:
    void MakeFont();
    CFont* ShownFont() const;
    // The widest line of the text and its height, and the count of lines, in the selected font.
    void MeasureLines(CDC* dc, SIZE* widest, int* lines) const;

    CDrawLEdit* editBox = nullptr;
    std::unique_ptr<CFont> font;
    char text[kTextSize] = {};
};

// Whether two GBK texts are equal when ASCII letters are taken without case.
bool EqualIgnoringAsciiCase(const char* a, const char* b);
