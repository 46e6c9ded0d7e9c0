#pragma once
// The property page "文字" of a text line: its text shown in its font, the font and colour chosen
// with the font dialog, and whether the text runs vertically. Apply gives the line its text and
// font at once and keeps them for the next text line.
#include "common/controls/zov_property_page.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_defs.h"

#include <memory>

class CDrawLine;

class CDlgSetLFont : public CZovPropertyPage {
public:
    enum : UINT { kTemplateId = 10358, kTextEdit = 10514, kFontButton = 10515, kVerticalBox = 10131 };
    // The style bits of the font record.
    static constexpr int kBold = 2;
    static constexpr int kVertical = 2;
    static constexpr int kItalic = 4;
    static constexpr int kUnderline = 8;
    static constexpr int kStrikeOut = 1;
    // Texts keep at most this many bytes.
    static constexpr int kTextBytes = 255;

    CDlgSetLFont();
    ~CDlgSetLFont() override;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    CString text;
    bool hasFont = false;
    CString fontName;
    int fontSize = 0;
    int fontStyle = 0;
    // Its colour is the text's.
    LOGPEN pen{PS_SOLID, {1, 0}, RGB(255, 0, 0)};
    CDrawLine* line = nullptr;
    int vertical = 0;

protected:
    void OnFontButton();
    void OnVertical();
    void OnTextFocus() { SetModified(); }
    void ShowInFont();

    std::unique_ptr<CFont> m_font;

    DECLARE_MESSAGE_MAP()
};
