#pragma once
// The real-time commentary window: the one small pop-up of the process in the lower right corner of
// the screen that lists the pushed commentary items of the kinds the user keeps on. The band above
// the list drags the window and holds its view, settings and close zones. An excerpt opens its full
// item from the kind's favourites file in the information tree page.
#include "lmr/info/pages/commentary_packet.h"
#include "lmr/info/pages/realtime_info_list_box.h"

#include "common/config/info_favourites.h"
#include "common/controls/zov_base_dialog.h"
#include "lmr/services/service_slot.h"

#include <memory>
#include <vector>

class CUOFloatWnd : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 465;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 220;
    static constexpr int kRightOffset = 200;
    static constexpr int kBottomOffset = 250;
    static constexpr int kListLeft = 6;
    static constexpr int kListTop = 20;
    static constexpr int kDragBand = 22;
    static constexpr const char* kDefaultTitle = "实时解盘";
    enum Zone { kNoZone = -1, kViewZone = 0, kSettingsZone = 1, kCloseZone = 2 };

    explicit CUOFloatWnd(CWnd* parent);
    ~CUOFloatWnd() override;

    // 0 refused (no packet, no items, a kind turned off), 1 taken; a packet of another type is taken
    // and ignored.
    int AddCommentary(const BYTE* packet, size_t length);
    // Whether the profile lets the kind show; force ignores the switch that turns all off.
    static bool IsKindEnabled(WORD kind, bool force);
    void OpenCommentaryItem(const CommentaryEntry& entry);
    // The zone of a screen point in the band over the list.
    int HitTestCaptionZone(CPoint screen);

    const CString& GetTitle() const { return m_title; }
    CRealTimeInfoListBox* GetList() const { return m_list.get(); }

    BOOL OnInitDialog() override;
    LRESULT OnNcHitTest(CPoint point) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintBand(CDC* dc);
    void PressZone(int zone);
    void AddItem(const CommentaryPacketItem& item);

    CString m_title = kDefaultTitle;
    std::unique_ptr<CRealTimeInfoListBox> m_list;
};

// Where an excerpt's full item opens: the information tree page with the list's name, every record
// of the favourites file and the selected one (-1 for none); a test may stand in for the page.
inline ServiceSlot<void(const CString& name, const std::vector<InfoFavouriteRecord>& records, int selected)>
    InfoTreePageOpener{"InfoTreePageOpener", SlotUse::TestSeam};
// Where the band's settings zone goes: the system settings sheet on a page, over the parent. The
// sheet lives above the commentary, and the program fills the slot; without it the zone opens
// nothing.
inline ServiceSlot<void(CWnd* parent, int page)> CommentarySettingsOpener{"CommentarySettingsOpener"};

// The page frame's handling of a commentary packet: the process's one window takes it, made first
// when there is none; a new window that refuses the packet closes again. The window, or null.
CUOFloatWnd* ShowCommentary(CWnd* frame, const BYTE* packet, size_t length);
CUOFloatWnd* GetCommentaryWindow();
