#pragma once
// The feed list panel: the articles of a news feed for one instrument, one row each (title, time,
// author). Instrument changes wait 500 ms and item batches 200 ms, so fast changes make one request
// and one repaint; a double click opens the article in the feed detail window.
#include "lmr/info/news/flash/interface_msg_transmit.h"

#include "common/controls/list_ctrl_ex.h"
#include "common/controls/zov_base_dialog.h"
#include "common/stock/stock_user_info.h"

#include <map>
#include <mutex>

class CRSSDataBrowser : public CZovBaseDialog, public CInterFaceMsgTransmit {
public:
    static constexpr UINT kTemplateId = 10318;
    static constexpr UINT kListId = 10158;
    static constexpr UINT kStockDelay = 500;
    static constexpr UINT kItemDelay = 200;
    static constexpr UINT kRepaintDelay = 500;
    // Column 0 takes what the other two leave of the width.
    static constexpr int kFixedColumnsWidth = 320;

    // Makes the hidden panel window over the parent at once.
    explicit CRSSDataBrowser(CWnd* parent);
    ~CRSSDataBrowser() override;

    int SetStock(const StockUserInfo* stock) override;
    void SetRect(const RECT& rect) override;
    void SetItems(std::vector<CFeedItem*>* items) override;
    void ShowText(const CString& text) override;
    void RemoveRequest(NewsFetch* request) override;
    CWnd* GetPanelWindow() override { return this; }

    CListCtrlEx& GetList() { return m_list; }
    const StockUserInfo& GetStock() const { return m_stock; }
    int OpenRequestCount() const { return static_cast<int>(m_requests.size()); }
    LONG NextSerial() const { return m_serial; }

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR StockTimer() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR ItemTimer() const { return StockTimer() + 1; }
    UINT_PTR RepaintTimer() const { return StockTimer() + 2; }
    void RequestFeed();
    void ShowPendingItems();
    void AddRow(CFeedItem* item);
    void DeleteShownItems();

    CRect m_rect;
    std::vector<CFeedItem*> m_shown;
    std::vector<CFeedItem*> m_pending;
    std::map<NewsFetch*, NewsFetch*> m_requests;
    std::mutex m_lock;
    StockUserInfo m_stock{};
    LONG m_serial = 0;
    CListCtrlEx m_list;
};
