#pragma once
// A page of system parameters, "基本参数设置" (template 294) or "高级参数设置" (10102). Every system
// parameter is a value option of the settings object shown by the control whose id it carries, so a
// page edits exactly the parameters its template has controls for. Values go from the controls to
// the options, and into "BasicParamSet.cfg", only on OK, and only from a page whose window exists.
#include "common/controls/uo_property_page_base.h"
#include "platform/base/cstring.h"

struct ZovSettingProperty;

class CSysParamSetting : public CUOPropertyPageBase {
public:
    // The command the colour page sends after it put the defaults back into the options.
    static constexpr UINT kReloadCommand = 1221;
    static constexpr UINT kAutoStartBox = 26223;
    // The application's thread message that switches the automatic start.
    static constexpr UINT kAutoStartMessage = 3025;

    explicit CSysParamSetting(CWnd* parent);
    CSysParamSetting(UINT templateId, CWnd* parent);

    // The option whose control gets the focus when the page has filled its controls.
    void SetFocusEntry(ZovSettingProperty* entry) { m_focusEntry = entry; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Fills the controls from the options (also after the colour page restored the defaults).
    void LoadParamControls();

    // The value of the leading digits ("121abc" is 121, "abc" and "-5" are 0), kept within int.
    static int LeadingNumber(const CString& text);
    // The stored form of a 多分钟线5分钟数 value: a multiple of five stays, any other count of
    // minutes becomes its number of five-minute bars.
    static CString FiveMinuteCount(const CString& text);

protected:
    afx_msg void OnAutoStartClicked();
    afx_msg void OnReload();
    afx_msg void OnLayoutChanged() {}
    DECLARE_MESSAGE_MAP()

private:
    void ValidateParamEdits();
    CString ReadControl(int controlId) const;
    void FillLists();

    ZovSettingProperty* m_focusEntry = nullptr;
};

// The parameter page on template 294 by itself, modal, with the option's control focused; non-zero
// when the user confirmed it.
int EditSystemParameter(CWnd* owner, ZovSettingProperty* entry);
