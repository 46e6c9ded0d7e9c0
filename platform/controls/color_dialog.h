/*
 * Declares the colour request structure, its flags and the dialog class that carries one such
 * structure from construction through DoModal to GetColor.
 */
#pragma once
// The colour chooser as our own dialog.
#include "platform/controls/file_dialog.h"

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR* LPCHOOSECOLOR;

BOOL ChooseColor(LPCHOOSECOLOR cc);

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    // Still the initial colour after a cancel, as only an accepted choice overwrites it.
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

    CHOOSECOLOR m_cc{};

private:
    // m_cc.lpCustColors points here, so the array has to live as long as m_cc.
    COLORREF m_custom[16]{};
};
