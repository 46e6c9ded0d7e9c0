#pragma once
// The title strip a page carries along its top or bottom edge (the page's extra bar). The strip
// itself lives in a folder above the pages: the program installs the factory that makes it, and the
// page, which owns it, meets it through this interface.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <vector>

class CWnd;
struct CodeInfo;

class PageTitleBar {
public:
    // The strip's window; the page deletes it with its other windows.
    virtual CWnd* GetBarWindow() = 0;
    // The text of a field of the strip's template (nothing for a field the template lacks).
    virtual void SetItemText(UINT id, const CString& text) = 0;
    // The strip's title line; with a known instrument's code it names the instrument.
    virtual void SetTitle(const CString& text, const CodeInfo* code) = 0;
    // The tool-bar template of the page now shown under the strip (GetTemplateKind), -1 for none.
    virtual void SetPageCommand(int /*templateKind*/) {}
    // Shows exactly the listed buttons of the strip's template, the others hidden.
    virtual void ShowButtons(const std::vector<UINT>& /*ids*/) {}

protected:
    ~PageTitleBar() = default;
};

// Makes a page's strip from a dialog template as a child of the page; null when none can be made.
inline ServiceSlot<PageTitleBar*(CWnd* page, UINT templateId, WORD style)> PageTitleBarFactory{
    "PageTitleBarFactory"};
