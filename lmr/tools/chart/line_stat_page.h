#pragma once
// The property page "直线状态" of the straight lines: up to twelve level values, each switched on
// by its box. The sheet keeps the positive values, in order.
#include "common/controls/zov_property_page.h"

class CLineStatPage : public CZovPropertyPage {
public:
    static constexpr UINT kTemplateId = 205;
    static constexpr int kLevels = 12;
    // Level n (from 0) has the box kFirstBox + n and the edit kFirstEdit + n.
    static constexpr UINT kFirstBox = 1125;
    static constexpr UINT kFirstEdit = 1140;

    CLineStatPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    double values[kLevels] = {};

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnBox(UINT id);

    DECLARE_MESSAGE_MAP()
};
