#pragma once
// Builds controls from a layout file (UTF-8 XML in the resource folder) or from layout text.
//
//   <Window size="400,300" caption="0,0,0,30" sizebox="4,4,4,4" mininfo="200,100">
//     <Font id="0" name="微软雅黑" size="12" bold="true" default="true"/>
//     <Default name="Button" value="textcolor=&quot;#FF202020&quot;"/>
//     <VerticalLayout bkcolor="#FFFFFFFF">
//       <Include source="toolbar.xml"/>
//       <Button name="ok" text="确定" normalimage="ok.png"/>
//     </VerticalLayout>
//   </Window>
//
// The root is a Window (its attributes and fonts go to the paint manager, its first control is the
// root of the tree) or a control itself, as item templates are. Element names are the control
// classes of control_factory.h (or whatever the callback makes); attributes are the controls' own.
// Texts are GBK once read. Caption is left, top, right margin and bottom edge of the band that
// drags the window; sizebox the widths of the borders that size it.
//
// What a layout gets wrong is skipped with one log line each (unknown element or attribute, bad
// value, include that loops or nests too deep, elements nested too deep); a file that is missing,
// refused, too large or not well-formed XML (or carries a DTD) builds nothing and says why.
#include <memory>
#include <string_view>

#include "platform/base/cstring.h"
#include "platform/skin/control.h"

namespace DuiLib {

class CPaintManagerUI;

class IDialogBuilderCallback {
public:
    // A control of a class the kit does not know, or null.
    virtual CControlUI* CreateControl(LPCSTR className) = 0;

protected:
    ~IDialogBuilderCallback() = default;
};

class CDialogBuilder {
public:
    CDialogBuilder();
    ~CDialogBuilder();
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // The controls of a layout file, added to `parent` when one is given; null on failure. The
    // builder keeps the parsed file, so an item template built again and again is read once.
    CControlUI* Create(LPCSTR xmlFile, IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);
    // The same from layout text.
    CControlUI* CreateFromMarkup(std::string_view utf8, IDialogBuilderCallback* callback = nullptr,
                                 CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);
    // Why the last build gave nothing (GBK); empty after a success.
    const CString& GetLastErrorMessage() const { return m_error; }

private:
    struct Document;

    CControlUI* Build(IDialogBuilderCallback* callback, CPaintManagerUI* manager, CControlUI* parent);
    CControlUI* Fail(const CString& why);

    std::unique_ptr<Document> m_document;
    CString m_file;
    CString m_error;
};

} // namespace DuiLib
