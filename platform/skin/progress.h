#pragma once
// A progress bar: the part of its range that is done, drawn in the fore picture or colour over the
// control's own background, across or up.
#include "platform/skin/label.h"

namespace DuiLib {

class CProgressUI : public CLabelUI {
public:
    CProgressUI();
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    int GetMinValue() const { return m_min; }
    void SetMinValue(int value);
    int GetMaxValue() const { return m_max; }
    void SetMaxValue(int value);
    int GetValue() const { return m_value; }
    void SetValue(int value);
    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool on);
    void SetForeImage(LPCSTR image);
    void SetForeColor(DWORD argb);

    bool SetAttribute(LPCSTR name, LPCSTR value) override;

protected:
    void PaintStatusImage(HDC dc) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_horizontal = true;
    CString m_foreImage;
    DWORD m_foreColor = 0xFF3C8CDC;
};

} // namespace DuiLib
