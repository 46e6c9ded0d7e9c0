#pragma once
// The dialogs of the pages the user saved under names of their own: "调入其它页面" picks one to open,
// "页面另存为" asks the name and comment to save under. Both list the saved pages, and Delete on the
// list removes the selected one from the disk after asking.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "platform/controls/list_view.h"

class CDlgSavedPageList : public CZovBaseDialog {
public:
    enum : UINT { kList = 10644 };

    CDlgSavedPageList(UINT templateId, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CListCtrl& List() { return m_list; }

protected:
    void OnListKeyDown(NMHDR* header, LRESULT* result);
    // The column-0 text of the first selected row; empty without one.
    CString SelectedName() const;
    DECLARE_MESSAGE_MAP()

protected:
    CListCtrl m_list;
};

class CDlgOpenMulti : public CDlgSavedPageList {
public:
    enum : UINT { kTemplateId = 10402 };

    explicit CDlgOpenMulti(CWnd* parent = nullptr);
    void OnOK() override;
    // The saved page picked at OK.
    const CString& ChosenName() const { return m_chosenName; }

protected:
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CString m_chosenName;
};

class CDlgSaveMulti : public CDlgSavedPageList {
public:
    enum : UINT { kTemplateId = 10403, kNameEdit = 10036, kCommentEdit = 10645 };

    explicit CDlgSaveMulti(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // What was typed, as read at OK.
    const CString& PageName() const { return m_name; }
    const CString& Comment() const { return m_comment; }

protected:
    void OnListSelectionChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CZovEdit m_nameEdit;
    CZovEdit m_commentEdit;
    CString m_name;
    CString m_comment;
};
