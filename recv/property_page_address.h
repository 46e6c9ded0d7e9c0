#pragma once
// The page of the communication settings that lists one channel's server entries: the user picks
// the channel's default server, makes the channel the main login channel and, when editing is
// allowed, adds, modifies and deletes entries. Entries are written to "Communication.ini" at once;
// the default and the main-login bytes change the library's site record, which the sheet saves.
//
// A new user has no entry at all: an empty list always offers adding, whatever the editing switch.
#include "common/config/server_record.h"
#include "common/controls/zov_property_page.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

class CPropertyPageAddress : public CZovPropertyPage {
    DECLARE_DYNAMIC(CPropertyPageAddress)
public:
    enum : UINT {
        kQuoteTemplate = 11001,
        kMainLoginBox = 11013,
        kAutoSelectBox = 11012,
        kServerList = 11018,
        kSetDefaultButton = 11043,
        kAddButton = 1071,
        kModifyButton = 1074,
        kDeleteButton = 1002,
    };

    CPropertyPageAddress(UINT nTemplateId, int nOption);
    ~CPropertyPageAddress() override;

    BOOL OnInitDialog() override;

    int AddServerRow(const ServerRecord& entry, int nRow, BOOL bInsert);
    void SetDefaultRow();
    void UpdateButtons();
    void OnAdd();
    void OnModify();
    void OnDelete();

    int GetChannel() const { return m_nChannel; }
    bool IsEditing() const { return m_nEditing != 0; }
    CListCtrl& ServerList() { return m_list; }
    // The row carrying the default mark, or -1.
    int DefaultRow() const;

protected:
    afx_msg void OnSetDefault();
    afx_msg void OnMainLoginClicked();
    afx_msg void OnListDoubleClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnListChanged(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CString RowName(int nRow) const;
    bool ReadRowEntry(int nRow, ServerRecord& entry) const;
    void FillEntryFromDialog(ServerRecord& entry, const class CDlgAddHQServer& dlg) const;

    CListCtrl m_list;
    CImageList m_images;
    UINT m_nTemplateId;
    int m_nChannel;
    int m_nEditing = 0;
};
