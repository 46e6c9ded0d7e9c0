#pragma once
// The horizontal rule's properties dialog: its length, colour, height and shading.
#include "common/controls/zov_base_dialog.h"

class CHyperHrProperties : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30870;
    enum : UINT { kShadingId = 1010, kWidthId = 1012, kSizeId = 1013, kColorId = 1014 };
    enum { kShaded, kNotShaded };

    explicit CHyperHrProperties(CWnd* owner);

    CString m_strWidth;
    CString m_strColor;
    CString m_strSize;
    int m_nShading = kShaded;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
