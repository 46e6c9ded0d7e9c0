#pragma once
// "备忘录浏览器": dated text notes per instrument. The list holds the instrument's memos; selecting
// one shows its title and text, which are saved when another memo is chosen, the instrument changes
// or the window closes. One notebook window exists at a time; it deletes itself when it closes.
#include "lmr/info/web/rich_edit_view_ext.h"
#include "lmr/tools/settings/memo_store.h"

#include "common/controls/zov_base_dialog.h"
#include "common/stock/code_info.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"
#include "platform/controls/list_view.h"

#include <vector>

class CMemoInfoDataBrowseDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10093;
    static constexpr int kTitleBox = 2001;
    static constexpr int kContentArea = 10260;
    static constexpr int kDatePicker = 10259;
    static constexpr int kMoreButton = 10261;
    static constexpr int kNewButton = 10191;
    static constexpr int kSaveButton = 10241;
    static constexpr int kDeleteButton = 10190;
    static constexpr int kPreviousButton = 10193;
    static constexpr int kNextButton = 10194;
    static constexpr int kMemoList = 10158;
    static constexpr int kFinder = 10264;
    static constexpr int kContentEditor = 256;
    static constexpr int kTitleEditor = 512;
    static constexpr const char* kEmptyContent = "请输入";

    // Creates the window over the parent; the holder is cleared when the window goes.
    CMemoInfoDataBrowseDlg(CWnd* parent, CMemoInfoDataBrowseDlg** holder, const CodeInfo* code);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { CloseNotebook(); }
    BOOL PreTranslateMessage(MSG* msg) override;

    // A null code keeps the current instrument.
    void SwitchInstrument(const CodeInfo* code);
    // A new memo holding the text, not written until it is saved.
    void AddMemoWithText(const CString& title, const CString& text);
    void CloseNotebook();

    const CodeInfo& CurrentCode() const { return m_code; }

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMore();
    afx_msg void OnNew();
    afx_msg void OnSave() { SaveMemo(false); }
    afx_msg void OnDelete();
    afx_msg void OnClose() { CloseNotebook(); }
    afx_msg void OnPrevious() { Step(-1); }
    afx_msg void OnNext() { Step(1); }
    afx_msg void OnMemoEdited();
    afx_msg void OnDateChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnFinderChosen();
    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    ZovInfoIndex* SelectedRecord() const;
    int SelectedItem() const;
    void SelectItem(int item);
    void OnMemoSelected(ZovInfoIndex* record);
    void UpdateButtons(const ZovInfoIndex* record);
    void ReloadList();
    void LoadIndex();
    void SaveMemo(bool keepDate);
    void SaveIndex();
    void SavePending();
    int UpdateListItem(ZovInfoIndex* record, int item);
    ZovInfoIndex* AddNewRecord(std::time_t now, int date);
    void FillFinder();
    int AddCodeToFinder(const CString& code);
    void ApplyLayout();
    void Step(int direction);
    void ChangeInstrument(const CodeInfo& code);
    bool HasEditorText() const;
    int PickerDate() const;
    void ShowDate(int date);
    std::vector<ZovInfoIndex*> ListedRecords() const;
    MemoBook Book() const { return MemoBook(CodeInfoToText(&m_code)); }
    void NoteNewFolder(bool created);
    CRichEditViewExt* MakeEditor(DWORD style, UINT id);

    CListCtrl m_list;
    CDateTimeCtrl m_picker;
    CodeInfo m_code{};
    MemoRecords m_records;
    WORD m_compact = 0;
    // Set while the layout resizes the window, whose own size message must not lay it out again.
    bool m_layingOut = false;
    CString m_content;
    // Child views of the window, which delete themselves when it goes.
    CRichEditViewExt* m_contentEditor = nullptr;
    CRichEditViewExt* m_titleEditor = nullptr;
    CComboBox m_finder;
    CMemoInfoDataBrowseDlg** m_holder;
};

// The process's one notebook, made on first use, switched to the instrument (null keeps the
// current one) and shown (hidden when asked).
CMemoInfoDataBrowseDlg* OpenMemoNotebook(CWnd* parent, const CodeInfo* code, bool hide);
// The open notebook, or null.
CMemoInfoDataBrowseDlg* GetMemoNotebook();
