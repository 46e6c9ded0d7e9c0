#pragma once
// "资讯录入": the modeless dialog in which an author writes an article in the editor, gives it a
// title, a category and a star level, attaches files and a note for the reviewer and submits it for
// review. Its upper half lists the author's own items, refreshed every 30 seconds: selecting one
// loads its content, notes and attachments from the server; an item can be voided and the returned
// ones are counted. Server answers reach it as "ZOV Comm Data" while it is a data window.
#include "lmr/info/publish/info_publish_dialog.h"

#include "common/controls/label.h"
#include "common/controls/text.h"
#include "platform/base/coll_types.h"

class CInfoSend : public CInfoPublishDialog {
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

    BOOL OnInitDialog() override;
    void OnOK() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SubmitInfo();
    // Adds the file as "添加附件" does once the user picked it.
    void AddAttachmentFile(const CString& path);
    void DeleteSelectedAttachments();
    void ClearAttachments();
    void SaveTitleHistory();
    void RefreshItemList();
    void SortInfoIndexListData(int column, bool descending) override;
    void OnColumnClick(int column);
    void OnListDataSelMsg(WPARAM code, LPARAM value) override;
    int RequestAttach(int row);
    void StartAttachmentDownload();
    void VoidSelectedItem();
    void ToggleEditorToolbar();
    // The text colour of a row by its node's status word.
    static COLORREF RowTextColour(const tagZiXunInfoIndexNode* node);

    const CStringArray& SavedTitles() const { return m_savedTitles; }
    DWORD UsedAttachmentBytes() const { return m_usedBytes; }
    CHyperToolBar& ToolBar() { return m_toolBar; }
    bool IsDownloading() const { return m_downloads.IsRunning(); }
    // How many times the compose dialogs' tool bar was toggled.
    static int ToolBarToggleCount();

private:
    void LoadSavedTitles();
    void FillTitleBox(const CString& current);
    void OnSubmitAnswer() override;
    void OnTextReply(const BYTE* text, size_t length) override;
    void OnIndexAnswer(const BYTE* data, size_t length) override;
    void OnContentAnswer(const BYTE* data, size_t length) override;
    void OnAttachmentAnswer(const BYTE* data, size_t length) override;
    void UpdateReturnedLabel();
    void AddAttachmentRow();
    void SetAttachmentRowText(int row);
    void ShowReturnText(const InfoAttachment& attachment);
    void AddItemRow(tagZiXunInfoIndexNode* node);
    void ClearEditor();
    CString EditorHtml() const;
    bool HasConnection() const;
    CString TrimmedItemText(UINT id) const;

    CStringArray m_savedTitles;
    InfoAttachmentArray& m_attachments = m_downloads.Attachments();
    DWORD m_usedBytes = 0;
    UINT_PTR m_refreshTimer = 0;
    CLabel m_returnedLabel;
    CText m_returnText;
    CText m_spareText;
    CComboBox m_titleBox;
};
