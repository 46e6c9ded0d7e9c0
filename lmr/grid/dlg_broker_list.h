#pragma once
// "经纪信息": a Hong Kong broker's names and seats, and the instruments in whose buy and sell queues
// the chosen seat, or every seat of the broker, stands now. One instance in the process.
#include "common/config/hk_broker_table.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_view.h"

#include <vector>

struct CommNotifyRecord;

class CDlgBrokerList : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10162,
        kSeatEdit = 10036,
        kSeatList = 10317,
        kChineseName = 10318,
        kEnglishName = 10319,
        kBuyList = 10158,
        kSellLabel = 10186,
        kSellList = 16134,
        kQueryButton = 10070,
    };
    // The request channel of broker queues and the send flags.
    static constexpr int kRequestChannel = 5;
    static constexpr DWORD kRequestFlags = 2;

    explicit CDlgBrokerList(CWnd* parent);

    // The one instance, or null while none is open.
    static CDlgBrokerList* Instance();

    // The queue answers reach the dialog among the windows that hear every notification, from
    // its start until it goes.
    BOOL OnInitDialog() override;
    void OnDestroy();
    // Shows the broker of the seat and asks for its queues; 0 (with the message box when asked) for
    // a seat the broker table does not know.
    int ShowSeat(LPCSTR seat, BOOL showMessage);
    // The seat typed into the edit box (Enter or the hidden default button).
    void OnQuery();
    void OnSeatSelChange();
    LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    void OnOK() override { OnQuery(); }

    bool AllSeats() const { return m_allSeats; }

private:
    // Names and seats of the current broker; the queue lists emptied.
    void ShowBroker();
    bool TakeBroker(LPCSTR key, BOOL showMessage);
    void SendQueueRequest();
    void FillQueueLists();
    void ClearQueueLists();

    char m_seat[4] = {};
    BYTE m_serial = 0;
    bool m_allSeats = false;
    const UOHKBroker* m_broker = nullptr;
    std::vector<BYTE> m_answer;
    CListBox m_seatList;
    CListCtrl m_buyList;
    CListCtrl m_sellList;

    DECLARE_MESSAGE_MAP()
};

// What the page frame does with a seat from the broker panel: the one dialog made when there is
// none, the seat shown and the dialog centred and shown; -1 (nothing shown) for an unknown seat.
int OpenBrokerSeatDialog(CWnd* parent, LPCSTR seat);
