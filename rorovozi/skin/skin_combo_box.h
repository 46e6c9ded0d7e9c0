#pragma once
// The skin library's combo box: frame and arrow pictures, and a displayed text that may differ from
// the selected entry (a drop list shows the text written into it until the selection changes).
#include <string>

#include "platform/controls/combo_box.h"
#include "rorovozi/skin/skin_control.h"

class CSkinComboBox : public CComboBox, public ISkinControl {
public:
    void SetBgNormalPic(const std::string& path, const RECT* margins = nullptr);
    void SetBgHotPic(const std::string& path, const RECT* margins = nullptr);
    void SetArrowNormalPic(const std::string& path) { m_arrow[0] = path; }
    void SetArrowHotPic(const std::string& path) { m_arrow[1] = path; }
    void SetArrowPushedPic(const std::string& path) { m_arrow[2] = path; }
    void SetArrowWidth(int width) { m_arrowWidth = width; }
    void SetDropList() { m_dropList = true; }
    bool IsDropList() const { return m_dropList; }

    // Writes text into the list's text part, leaving the selection as it is.
    void SetDisplayText(const CString& text);
    // The text shown: the written text, else the selected entry's, else the edit part's.
    CString DisplayText() const;
    int SelectEntry(int index);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    std::string m_frame[2];
    std::string m_arrow[3];
    int m_arrowWidth = 0;
    bool m_dropList = false;
    bool m_hasDisplayText = false;
    CString m_displayText;
};
