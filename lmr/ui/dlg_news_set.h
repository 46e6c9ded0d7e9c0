#pragma once
// "设置" of the news flashes: which news pops up (all, the important ones, none), how long a news
// pop-up stays (for good, or a number of seconds), whether the floating watch windows pop up by
// themselves and whether one close hides them all. The news settings live in the program folder's
// "Setting\Quillmere.ini" [快讯设置], the two floating-window options in the application profile.
#include "common/controls/zov_base_dialog.h"
#include "lmr/info/news/flash/news_flash_type.h"

class CDlgNewsSet : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10345,
        kAllNews = 10307,
        kImportantNews = 10324,
        kNoNews = 10308,
        kForever = 10529,
        kManualTime = 10530,
        kSecondsEdit = 10528,
        kFloatingPopUp = 10131,
        kCloseAllFloating = 10177,
    };
    // A stay time of 0 or less counts as this many milliseconds.
    static constexpr int kDefaultStayMs = 8000;

    explicit CDlgNewsSet(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // 1 while the stay time is typed in, 0 for "永久".
    int manualTime = 0;
};
