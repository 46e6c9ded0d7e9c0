#pragma once
// "安装数据": the user picks a data format and a source file (this system's format) or folder (the
// other vendor's); the page hands the installation job to the active page frame.
#include "common/controls/zov_property_page.h"

class CDataSetupData : public CZovPropertyPage {
public:
    enum : UINT {
        kTemplateId = 108,
        kFormat = 1005,
        kPath = 1006,
        kBrowse = 1010,
        kInstall = 1007,
        kNote = 10114,
    };
    enum : int { kOwnFormat = 0, kOtherFormat = 1 };

    CDataSetupData();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnFormatChange();
    afx_msg void OnBrowse();
    afx_msg void OnInstall();
    DECLARE_MESSAGE_MAP()

private:
    int SelectedFormat() const;
};
