#pragma once
// "资讯录入": the modeless dialog in which an author writes an article in the editor, gives it a
// title, a category and a star level, attaches files and a note for the reviewer and submits it for
// review. Its upper half lists the author's own items, refreshed every 30 seconds: selecting one
// loads its content, notes and attachments from the server; an item can be voided and the returned
// ones are counted. Server answers reach it as "ZOV Comm Data" while it is a data window.
#include "lmr/info/editor/html_editor.h"
#include "lmr/info/editor/hyper_tool_bar.h"
#include "lmr/info/publish/info_attachment_downloads.h"
#include "lmr/info/publish/info_item_record.h"

#include "common/controls/label.h"
#include "common/controls/text.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "platform/base/coll_types.h"
#include "platform/controls/combo_box.h"
#include "platform/window/menu.h"

#include <optional>

struct CommNotifyRecord;

class CInfoSend : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10196,
        kItemList = 10395,
        kRefresh = 10396,
        kVoid = 10398,
        kAllCategories = 10417,
        kAutoRefresh = 10418,
        kUnreviewedOnly = 10419,
        kAutoLoad = 10420,
        kTitleBox = 10405,
        kCategoryBox = 10042,
        kStarLabel = 10410,
        kStarBox = 10045,
        kPlaceholder = 10415,
        kClearContent = 4,
        kAddAttachment = 10392,
        kDeleteAttachments = 10391,
        kClearAttachments = 10394,
        kAttachmentList = 10389,
        kReturnedLabel = 10399,
        kRoleBox = 10044,
        kNoteEdit = 10040,
        kReturnText = 10037,
        kSpareText = 10038,
        kSubmit = 1,
        kMaintenance = 5,
        kClose = 2,
        kPublisherEdit = 10039,
        kDepartmentBox = 10043,
        kSizesLabel = 10393,
        kImportFile = 7,
        kExportFile = 8,
        kToolBarId = 0xE800,
    };
    // The menu bar's commands.
    enum : UINT {
        kImportCommand = 33305,
        kExportCommand = 33306,
        kClearCommand = 33307,
        kSubmitCommand = 33308,
        kMaintenanceCommand = 33312,
        kDeleteCommand = 33314,
        kDeleteAllCommand = 33315,
        kToggleToolBarCommand = 33318,
        kCloseCommand = 33364,
        // The menu bar's own items: adding, saving and exiting as the buttons of those captions do,
        // the review item as the maintenance button.
        kAddCommand = 33313,
        kSaveAsCommand = 33316,
        kExitCommand = 33319,
        kReviewCommand = 33404,
    };
    static constexpr UINT kMenuId = 31913;
    static constexpr int kMaxAttachmentsAdded = 4;
    static constexpr DWORD kAttachmentSpace = 0x400000;
    static constexpr UINT kRefreshMillis = 30000;
    static constexpr int kMaxSavedTitles = 20;
    static constexpr char kCaption[] = "资讯录入";

    // The window exists only for a user with a publishing right.
    explicit CInfoSend(CWnd* parent);
    ~CInfoSend() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT OnCommData(const CommNotifyRecord* record);
    void SubmitInfo();
    // Adds the file as "添加附件" does once the user picked it.
    void AddAttachmentFile(const CString& path);
    void DeleteSelectedAttachments();
    void ClearAttachments();
    void SaveTitleHistory();
    void RefreshItemList();
    void SortInfoIndexListData(int column, bool descending);
    void OnColumnClick(int column);
    void OnListDataSelMsg(WPARAM code, LPARAM value);
    int RequestAttach(int row);
    void StartAttachmentDownload();
    void VoidSelectedItem();
    void ToggleEditorToolbar();
    // The requester id its requests carry.
    DWORD RequesterId() const;
    // The text colour of a row by its node's status word.
    static COLORREF RowTextColour(const tagZiXunInfoIndexNode* node);

    const CStringArray& SavedTitles() const { return m_savedTitles; }
    const InfoAttachmentArray& Attachments() const { return m_downloads.Attachments(); }
    DWORD UsedAttachmentBytes() const { return m_usedBytes; }
    const CZiXunInfoIndexArray& Items() const { return m_items; }
    CZovListCtrlBase& ItemList() { return m_itemList; }
    CZovListCtrlBase& AttachmentList() { return m_attachmentList; }
    CHtmlEditor* Editor() const { return m_editor; }
    CHyperToolBar& ToolBar() { return m_toolBar; }
    bool IsDownloading() const { return m_downloads.IsRunning(); }
    // How many times the compose dialogs' tool bar was toggled.
    static int ToolBarToggleCount();

private:
    void LoadSavedTitles();
    void FillTitleBox(const CString& current);
    void OnTextReply(const BYTE* text, size_t length);
    void OnIndexAnswer(const BYTE* data, size_t length);
    void OnContentAnswer(const BYTE* data, size_t length);
    void OnAttachmentAnswer(const BYTE* data, size_t length);
    void UpdateReturnedLabel();
    void AddAttachmentRow();
    void SetAttachmentRowText(int row);
    void ShowReturnText(const InfoAttachment& attachment);
    void AddItemRow(tagZiXunInfoIndexNode* node);
    void ClearEditor();
    CString EditorHtml() const;
    bool HasConnection() const;
    CString TrimmedItemText(UINT id) const;
    // Whether the shown item is still one of the listed nodes.
    bool IsItemListed() const;

    CStringArray m_savedTitles;
    NumberTextMap m_categories;
    NumberTextMap m_departments;
    StarTextMap m_stars;
    CZiXunInfoIndexArray m_items;
    InfoAttachmentDownloads m_downloads;
    InfoAttachmentArray& m_attachments = m_downloads.Attachments();
    DWORD m_usedBytes = 0;
    bool m_sortDescending[5] = {};
    InfoNoteBlock m_authorNote;
    InfoNoteBlock m_reviewerNote;
    UINT_PTR m_refreshTimer = 0;
    DWORD m_userNo = 0;
    LONG m_departmentNo = 0;
    DWORD m_rights = 0;
    CZovListCtrlBase m_itemList;
    CZovListCtrlBase m_attachmentList;
    CLabel m_returnedLabel;
    CText m_returnText;
    CText m_spareText;
    CComboBox m_titleBox;
    CComboBox m_categoryBox;
    CComboBox m_starBox;
    CComboBox m_roleBox;
    CComboBox m_departmentBox;
    CHyperToolBar m_toolBar;
    CMenu m_menuBar;
    CHtmlEditor* m_editor = nullptr;
    CRect m_editorRect;
    CRect m_toolBarRect;
};
