#pragma once
// The property page "字体" of a line that carries a label: the label shown, read only, in the line's
// font, and another font chosen with the font dialog. The font goes straight into the line's font
// record; the text is only shown.
#include "common/controls/zov_property_page.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>

class CDrawLine;

class CTextAndFont : public CZovPropertyPage {
public:
    enum : UINT { kTemplateId = 30921, kTextBox = 10346, kFontButton = 10070 };
    // The style bits of the font record.
    static constexpr int kBold = 2;
    static constexpr int kItalic = 4;
    static constexpr int kUnderline = 8;

    // The line's font record, not owned.
    struct FontRecord {
        CString* face = nullptr;
        int* size = nullptr;
        int* style = nullptr;
    };

    CTextAndFont();
    ~CTextAndFont() override;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    FontRecord font;
    CString text;
    // The line whose figure is stored again after an applied change; may be null.
    CDrawLine* line = nullptr;

protected:
    void OnFontButton();
    void ShowInFont();

    std::unique_ptr<CFont> m_font;

    DECLARE_MESSAGE_MAP()
};
