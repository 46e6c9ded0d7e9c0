#pragma once
// "资讯维护": the modeless dialog in which an editor lists the published items of one category or of
// all, filters them, reads one in the editor with its attachments, and reviews, returns, revokes,
// deletes, restores or re-rates the selected ones, each as far as the user's rights allow.
#include "lmr/info/publish/info_publish_dialog.h"

class CInfoModify : public CInfoPublishDialog {
public:
    enum : UINT {
        kTemplateId = 10267,
        kMenuId = 31914,
        kItemList = 10381,
        kAttachmentList = 10391,
        kCategoryBox = 10393,
        kRefresh = 17,
        kReturn = 10399,
        kReview = 10386,
        kRevoke = 10390,
        kChangeStar = 10398,
        kStarBox = 10397,
        kRoleBox = 10401,
        kNoteEdit = 10402,
        kPlaceholder = 10416,
        kClose = 2,
        kUnreviewedOnly = 10410,
        kShowVoided = 10412,
        kTimeSpan = 10133,
        kFromDate = 10408,
        kToDate = 10409,
        kByAuthor = 10134,
        kAuthorBox = 10388,
        kByReviewer = 10137,
        kReviewerBox = 10394,
        kByDepartment = 10136,
        kDepartmentBox = 10396,
        kByKeyword = 10138,
        kKeywordEdit = 10405,
        kUploadList = 18,
        kByRank = 10135,
        kRankBox = 10392,
        kDelete = 10384,
        kDeleteAll = 10389,
        kRestore = 10395,
        kUploadContent = 19,
        kSaveContent = 20,
        kSaveAttachments = 21,
        kDownloadAttachments = 22,
        kContentEdit = 10387,
        kShowDeleted = 10411,
        // The menu bar's item of its own; its other items are the buttons of the same captions.
        kToggleToolBarCommand = 33340,
        // The attachment buttons that only the menu bar names, all disabled there.
        kDeleteAttachment = 23,
        kAddAttachment = 24,
        kClearAttachments = 25,
        kUploadAttachment = 26,
    };
    static constexpr char kCaption[] = "资讯维护";
    static constexpr DWORD kFullRight = 0x10000000;
    static constexpr DWORD kReviewRight = 0x20000000;
    static constexpr DWORD kDeleteRight = 0x80000000;

    explicit CInfoModify(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    bool PassesListFilter(const InfoItemRecord& entry) const;
    void SortInfoIndexListData(int column, bool descending) override;
    void RefreshItemList(int categoryIndex);
    void OnListDataSelMsg(WPARAM code, LPARAM value) override;
    void DoListCommand(UINT command);
    void EnableControls();
    void ToggleEditorToolbar();
    // The content of the first selected item into a text file the user names.
    void SaveContent();
    bool CanReview(const InfoItemRecord& record);
    bool CanRevoke(const InfoItemRecord& record);
    bool CanDelete(const InfoItemRecord& record);
    bool CanRestore(const InfoItemRecord& record);
    static COLORREF RowTextColour(const tagZiXunInfoIndexNode* node);

private:
    void Refresh();
    void OnSubmitAnswer() override;
    void OnTextReply(const BYTE* text, size_t length) override;
    void OnIndexAnswer(const BYTE* data, size_t length) override;
    void OnContentAnswer(const BYTE* data, size_t length) override;
    void OnAttachmentAnswer(const BYTE* data, size_t length) override;
    void AddItemRow(tagZiXunInfoIndexNode* node);
    void SetAttachmentRow(int row, int image);
    void ClearAttachments();
    void SetEditorHtml(const CString& text);
    // Whether the user holds one of the wanted rights; the user is told when not.
    bool Permits(DWORD wanted);
    // The right to delete and an item not voided; the user is told what is missing.
    bool MayDeleteOrRestore(const InfoItemRecord& record);
    bool Refuse(const InfoItemRecord& record, bool checkReturned);
    int Ask(LPCSTR text, LPCSTR caption, UINT icon);
    // The selected rows' nodes, first to last.
    std::vector<std::pair<int, tagZiXunInfoIndexNode*>> SelectedRows() const;
    void Review(int row, tagZiXunInfoIndexNode* node);
    void ReturnMarkedItem();
    void SubmitCopy(const InfoItemRecord& record, DWORD status);
    void SetStatusColumn(int row, int column, const CString& text);
    // Each selected item the check allows: status bits set and cleared, the change sent, the text shown
    // in the column.
    void ChangeSelectedStatus(bool (CInfoModify::*allowed)(const InfoItemRecord&), DWORD set, DWORD clear,
                              int column, const char* text);
    int StarColumn() const { return m_starLevels ? 4 : -1; }
    int UserColumn() const { return m_starLevels ? 5 : 4; }
    int ColumnCount() const { return m_starLevels ? 6 : 5; }
    DWORD FilterNumber(UINT check, CComboBox& box, bool* active) const;

    NumberTextMap m_users;
    BOOL m_starLevels = FALSE;
    LONG m_referenceDepartment = 0;
    CComboBox m_authorBox;
    CComboBox m_reviewerBox;
    CComboBox m_rankBox;
};
