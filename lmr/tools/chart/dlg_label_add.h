#pragma once
// "添加...": one chart label (a picture button on a chart that runs a program function, with its
// tooltip), or in its short form one function tab of the right-hand tab bar. The caller owns the
// record and keeps it when the dialog ends with IDOK.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/controls/combo_box.h"

#include <vector>

class CListCtrl;

struct LabelObject {
    // 0 or 512, with the function's id.
    int kind = 0;
    int id = 0;
    // A ".bmp" file of the object-button folder, without the folder.
    CString picture;
    CString param1;
    CString param2;
    CString tip;
    CString functionName;
};

struct FunNameAndID {
    int kind = 0;
    int id = 0;
    CString name;
};

class CDlgLabelAdd : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10315,
        kPicture = 10037,
        kPictureLabel = 1002,
        kBrowse = 3,
        kFunction = 10043,
        kTip = 10038,
        kTipLabel = 10186,
        kParam1 = 10039,
        kParam2 = 10040,
    };
    // 0 a new label, 1 an existing label, 2 a new right-hand tab.
    enum Mode : int { kNewLabel = 0, kEditLabel = 1, kNewTab = 2 };

    CDlgLabelAdd(CWnd* parent, LabelObject* record, int mode);

    // Functions whose id leads a first-column text of the list are not offered.
    void SetExcludedList(CListCtrl* list) { m_excluded = list; }
    // Whether a chosen path names a file directly inside the folder, once both are resolved: "..",
    // links and look-alike folder names do not pass.
    static bool IsInFolder(const CString& path, const CString& folder);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnBrowse();
    bool IsExcluded(int id) const;

    LabelObject* m_record;
    int m_mode;
    CListCtrl* m_excluded = nullptr;
    std::vector<FunNameAndID> m_functions;
    CComboBox m_functionList;

    DECLARE_MESSAGE_MAP()
};
