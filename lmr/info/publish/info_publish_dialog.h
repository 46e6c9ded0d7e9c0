#pragma once
// What the compose dialog ("资讯录入") and the maintenance dialog ("资讯维护") are both made of: a list of
// items and one of the shown item's attachments, the editor the item is read in with its tool bar,
// the notes, the name maps the server's lists fill, and the answers of the information channel, which
// reach either as "ZOV Comm Data" while it is a data window. Each dialog creates and registers its own
// window, since a base cannot create one whose set-up the derived class gives.
#include "lmr/info/editor/html_editor.h"
#include "lmr/info/editor/hyper_tool_bar.h"
#include "lmr/info/publish/info_attachment_downloads.h"
#include "lmr/info/publish/info_item_record.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "platform/controls/combo_box.h"
#include "platform/window/menu.h"

struct CommNotifyRecord;

class CInfoPublishDialog : public CZovBaseDialog {
public:
    static constexpr UINT kToolBarId = 0xE800;

    ~CInfoPublishDialog() override;

    // The window goes with its editor; another command makes a new dialog.
    void OnCancel() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT OnCommData(const CommNotifyRecord* record);
    virtual void OnListDataSelMsg(WPARAM code, LPARAM value) = 0;
    virtual void SortInfoIndexListData(int column, bool descending) = 0;
    // The requester id its requests carry.
    DWORD RequesterId() const;

    const CZiXunInfoIndexArray& Items() const { return m_items; }
    CZovListCtrlBase& ItemList() { return m_itemList; }
    CZovListCtrlBase& AttachmentList() { return m_attachmentList; }
    const InfoAttachmentArray& Attachments() const { return m_downloads.Attachments(); }
    CHtmlEditor* Editor() const { return m_editor; }

protected:
    static constexpr int kToolBarHeight = 28;

    using CZovBaseDialog::CZovBaseDialog;

    // Makes the tool bar and the editor in the placeholder's place and joins them; false, with the
    // dialog ended, when the editor could not be made.
    bool CreateEditorIn(CWnd* placeholder, DWORD toolBarStyle);
    // The tool bar along the dialog's left edge from `top`, as wide as its buttons, in the dialog's font.
    void PlaceToolBar(int top);
    // Shows or hides the tool bar; while it is hidden the editor takes its room.
    void ShowToolBar(bool show);
    // A click on one of the tool bar's buttons goes to the bar; false for any other command.
    bool RouteToolBarButton(UINT id);
    // A click on a column of the item list (columns of them): sorted by it, in the other order
    // than at its last click; descending at the first.
    void SortByColumnClick(int column, int columns);
    // A new last row of the item list: the title with the attachment mark, and the review state.
    int AddTitleRow(const InfoItemRecord& record);
    // Whether the item list can be asked for: a connection on the information channel and a category
    // list; otherwise the user is told, under the caption, which is missing.
    bool CanAskForItems(const char* caption);
    // Whether the shown item is still one of the listed nodes.
    bool IsItemListed() const;
    // The custom draw of the item list: each row in the colour of its node. False for another stage.
    bool PaintItemRow(LPARAM lParam, COLORREF (*colourOf)(const tagZiXunInfoIndexNode*), LRESULT* result);

    // The information channel's answers, by type.
    virtual void OnSubmitAnswer() = 0;
    virtual void OnTextReply(const BYTE* text, size_t length) = 0;
    virtual void OnIndexAnswer(const BYTE* data, size_t length) = 0;
    virtual void OnContentAnswer(const BYTE* data, size_t length) = 0;
    virtual void OnAttachmentAnswer(const BYTE* data, size_t length) = 0;

    NumberTextMap m_categories;
    NumberTextMap m_departments;
    StarTextMap m_stars;
    DWORD m_userNo = 0;
    LONG m_departmentNo = 0;
    DWORD m_rights = 0;
    CZiXunInfoIndexArray m_items;
    InfoAttachmentDownloads m_downloads;
    InfoNoteBlock m_authorNote;
    InfoNoteBlock m_reviewerNote;
    CZovListCtrlBase m_itemList;
    // The order of each column's next sort.
    bool m_sortDescending[6] = {};
    CZovListCtrlBase m_attachmentList;
    CComboBox m_categoryBox;
    CComboBox m_starBox;
    CComboBox m_roleBox;
    CComboBox m_departmentBox;
    CHyperToolBar m_toolBar;
    CMenu m_menuBar;
    // Where the editor stands below a shown tool bar.
    CRect m_editorRect;
    CHtmlEditor* m_editor = nullptr;
};
