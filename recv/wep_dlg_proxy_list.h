#pragma once
// The list of proxy servers ("代理服务器"): each proxy is a section of "Communication.ini" holding
// one proxy record, and the default proxy, the one connections use, is a copy of one of them in the
// site record. Entries whose key begins "代理0" are fixed: they may become the default but are not
// modified or deleted here.
#include "common/config/site_record.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

class WEPDlgProxyList : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 11020,
        kProxyList = 11018,
        kAddButton = 1071,
        kModifyButton = 1074,
        kDeleteButton = 1002,
        kSetDefaultButton = 11043,
    };

    WEPDlgProxyList();

    BOOL OnInitDialog() override;

    int AddProxyRow(const ProxyRecord& record, const CString& strKey, int nIndex, BOOL bInsert);
    void SetDefaultProxy();
    void UpdateButtons();
    bool IsDefaultRow(int nRow) const;
    void OnAdd();
    void OnModify();
    void OnDelete();

    CListCtrl& ProxyList() { return m_list; }

protected:
    afx_msg void OnListDoubleClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnListChanged(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
    CImageList m_images;
};
