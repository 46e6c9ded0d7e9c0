#pragma once
// "每日提示", the tip of the day. Each line of "tips.txt" in the settings folder is one tip; a line
// may carry a header and a footer of its own after tabs ("tip<TAB>header<TAB>footer"). The
// application profile's section "Tip" keeps whether the dialog comes up at start-up ("StartUp": 0
// or missing, it does) and the file position after the tip read last ("FilePos"). Each opening
// starts from the top of the file and skips a random number of tips, so the user meets different
// ones.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/stdio_file.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>

class CZovDayTip : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 113,
        kStartUpBox = 2001,
        kMoreButton = 1266,
        kNextButton = 2002,
        kTipPanel = 2004,
        kTipText = 1003,
        kFooterText = 1264,
        kHeaderText = 1267,
        // The place of the bulb, and the bulb's bitmap resource.
        kBulbPlace = 112,
        kBulbBitmap = 112,
    };

    explicit CZovDayTip(CWnd* parent = nullptr);
    ~CZovDayTip() override;

    BOOL OnInitDialog() override;
    // Both store the start-up choice before closing.
    void OnOK() override;
    void OnCancel() override;

    // "程序启动时显示".
    int m_bStartup = 1;
    CString m_strHeader;
    CString m_strTip;
    CString m_strFooter;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnNextTip();
    afx_msg void OnPaint();
    afx_msg LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void readNextTip();
    void storeStartUpChoice();
    void prepareBulb();
    CRect itemRect(UINT id) const;

    CStdioFile m_tips;
    bool m_tipsOpen = false;
    std::unique_ptr<CFont> m_headerFont;
    CBitmap m_bulb;
};

// Runs the dialog modally, without a parent: at start-up only while the user leaves "程序启动时显示"
// ticked, on demand always.
void RunDayTip(bool atStartUp);
