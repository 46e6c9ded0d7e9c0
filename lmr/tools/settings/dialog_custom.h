#pragma once
// "行情自定义": which market each of the title bar's market buttons shows, and which markets its
// "more" menu lists; both kept in "TopTitleButton.cfg" (sections "行情2" and "更多行情").
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_box.h"

#include <functional>
#include <vector>

class CDialogCustom : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10343;
    static constexpr int kFirstButton = 10070;
    static constexpr int kButtons = 5;
    static constexpr int kMoreList = 10158;
    static constexpr int kAddButton = 10009;
    static constexpr int kRemoveButton = 1218;
    static constexpr int kMostMoreLines = 24;

    // A market the user picked: its name (empty when none) and its market word.
    struct PickedMarket {
        CString name;
        int market = 0;
    };
    // The market picker; false when the user cancelled. The program's is the market family picker.
    using MarketPicker = std::function<bool(CWnd* parent, PickedMarket& picked)>;

    explicit CDialogCustom(CWnd* parent, MarketPicker picker);

    static CString ButtonFile();

    const std::vector<CString>& MoreLines() const { return m_moreLines; }
    const std::vector<CString>& ButtonLines() const { return m_buttonLines; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnButton(UINT id);
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    // The picked market, or false after telling the user why it cannot be taken.
    bool Pick(PickedMarket& picked);
    bool InButtons(const CString& name) const;
    void Refuse(LPCSTR text);
    void ShowCaption(size_t button, const CString& caption);

    CListBox m_moreList;
    std::vector<CString> m_moreLines;
    std::vector<CString> m_buttonLines;
    MarketPicker m_picker;
};
