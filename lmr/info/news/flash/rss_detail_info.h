#pragma once
// The detail window of an RSS feed item ("资讯内容浏览器"): the item's fields filled into the
// installation's template "RSSItemData\ReadTitle.txt", written as "RSSItemData\Disp.htm" and shown in
// an embedded browser. One window serves every item; closing it only hides it. Feed texts are
// outside input: the fields are escaped, the description keeps only plain markup (no scripts, styles,
// frames, event attributes or addresses other than web ones) and the link only a web address.
#include "common/controls/zov_base_dialog.h"

class CHtmlView;

// One item of an RSS feed, as the feed list hands it over.
struct CFeedItem {
    CString title;
    CString link;
    CString pubDate;
    CString author;
    CString category;
    CString description;
};

// "Tue, 10 Jun 2003 04:00:00 GMT" and "... -0800" become "10 JUN 2003 04:00:00".
CString NormalizeRssDate(const CString& date);
// The description's HTML with only the allowed elements and attributes left.
CString CleanFeedHtml(const CString& html);

class CRSSDetailInfo : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30894;
    static constexpr UINT kViewId = 102;

    CRSSDetailInfo(CWnd* parent, CRSSDetailInfo** ownerSlot);

    void ShowItem(const CFeedItem* item);
    CHtmlView* HtmlView() const { return m_view; }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CString BuildItemHtml(const CFeedItem& item);

    CHtmlView* m_view = nullptr;
    CRSSDetailInfo** m_ownerSlot;
};

// Shows the item in the one detail window, making it on first use.
CRSSDetailInfo* OpenRssItemDetail(const CFeedItem& item);
