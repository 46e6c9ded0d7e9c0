#pragma once
// The property page "参数" of the price-alert line: the alert price, typed or spun. The line keeps
// the price scaled by a power of ten; the page shows it divided back with the figure's decimals.
#include "common/controls/num_spin_ctrl.h"
#include "common/controls/zov_property_page.h"

class CSetLWarning : public CZovPropertyPage {
public:
    enum : UINT { kTemplateId = 10361, kPriceEdit = 10523, kPriceSpin = 10524 };

    CSetLWarning();

    BOOL OnInitDialog() override;
    // An empty or non-numeric price keeps the price the line had: a line armed at 0 would alarm at
    // once.
    BOOL OnApply() override;

    double price = 0;
    unsigned int scale = 0;
    short decimals = 0;

    CNumSpinCtrl& Spin() { return m_spin; }

protected:
    double Factor() const;

    CNumSpinCtrl m_spin;
};
