#pragma once
// The information index page of the information frame ("资讯索引"): the information mines of the
// frame's instrument, asked of the information server and listed by day, newest first, under a
// caption line. Selected items go to the favourites of the tree pages.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/info_index.h"
#include "common/config/info_index_records.h"
#include "common/stock/stock_user_info.h"

#include <memory>
#include <vector>

class CZovListCtrlBase;

class CViewInfoIndex : public CViewCutPage {
    DECLARE_DYNCREATE(CViewInfoIndex)
public:
    static constexpr UINT kListId = 30776;
    // The list's own context menu, which the view carries out itself.
    static constexpr UINT kAddToFavouritesCommand = 30796;
    static constexpr UINT kDeleteRowsCommand = 30797;
    static constexpr UINT kSelectAllCommand = 30798;
    static constexpr WORD kMinesRequest = 1282;
    static constexpr const char* kKeyFormat = "%s盘后资讯路径";
    static constexpr const char* kPathFile = "infopath.ini";

    CViewInfoIndex();
    ~CViewInfoIndex() override;

    // The list of the days, newest first, the item to select chosen when it is among them; an empty
    // caption becomes "<name>-信息地雷" once there are days.
    void FillList(InfoIndexSubArray* days, const InfoIndex* selected, const CString& caption);
    // The line above the list: the caption and the instrument's name in brackets.
    CString GetCaptionLine() const;
    CZovListCtrlBase* GetList() const { return m_pList.get(); }
    // The rows' items in row order.
    const std::vector<InfoIndex>& GetRows() const { return m_rows; }

    void OnInitialUpdate() override;
    // The caption, the data kind and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;
    // After a settings change: the list's colours and fonts again.
    void RedrawAll(UINT kind, void* extra) override;
    void OnDraw(CDC* dc) override;
    void SetPageRect(RECT rect, int flag) override;
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendRequests() override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnAddToFavourites();
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateAddToFavourites(CCmdUI* ui);
    afx_msg void OnUpdateDeleteRows(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void FreeDays();
    void ApplyListLook();

    // The after-hours information kind of the information paths, kept with the page.
    LONG m_dataKind = kInfoPageAfterClose;

    std::unique_ptr<CZovListCtrlBase> m_pList;
    std::vector<InfoIndex> m_rows;
    InfoIndexSubArray* m_pDays = nullptr;
    std::unique_ptr<StockUserInfo> m_pInstrument;
    CString m_caption = "历史信息地雷";
};
