#pragma once
// "信息列表": the modal list of the information prompts kept for the quotes server, newest first. A
// double click opens the prompt's information column in the information-tree browser, or, for a
// prompt the account has no right to, offers the account's grade dialog instead.
#include "lmr/account/prompt_list_file.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "lmr/services/service_slot.h"

#include <memory>
#include <vector>

class CWepPrompList : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10293, kList = 10427 };
    static constexpr BYTE kListKind = 21;
    // "ZOV_GET_ZOVMAIN" offset and parameter that ask the page frame for the grade dialog.
    static constexpr UINT kGradeOffset = 108;
    static constexpr LPARAM kGradeParameter = 38;

    explicit CWepPrompList(CWnd* parent);
    ~CWepPrompList() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Lists the prompts of the file (none for an empty name).
    void FillList(const CString& strFile);
    // Opens the prompt of the list's selection mark.
    void OpenSelectedPrompt();

    CZovListCtrlBase& List() { return m_list; }

protected:
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpList();

    CZovListCtrlBase m_list;
    // The records the lines carry as item data.
    std::vector<std::unique_ptr<PromptRecord>> m_records;
};

// Shows the information column in the information-tree browser: the column name and the section of
// "InfoTree.ini" that now names it.
// The program installs it; without one a prompt that may be opened stays in the list.
inline ServiceSlot<void(const CString& column, const CString& section)> PromptColumnOpener{
    "PromptColumnOpener"};
// Names the prompt's column in section "_系统信息_" of "InfoTree.ini" and shows it through the
// installed opener; the prompt's item is the one the column's list selects when it fills. FALSE
// when the column name could not stand in that file or no opener is installed.
bool OpenPromptColumn(const PromptRecord& record);
