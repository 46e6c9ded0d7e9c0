#pragma once
// The class library's HTML editing view: a web view whose document is edited through the editing
// engine (platform/window/html_edit_engine.h). The engine's events arrive as the view's virtual
// handlers: the user-interface update the browser asks for when the selection or a command state
// changes, a paste through the browser's own command, and the page losing the keyboard focus.
#include "platform/base/hresult.h"
#include "platform/window/html_edit_engine.h"
#include "platform/window/html_view.h"

#include <memory>

class CHtmlEditView : public CHtmlView, public platform::HtmlEditEvents {
    DECLARE_DYNCREATE(CHtmlEditView)
public:
    CHtmlEditView();
    ~CHtmlEditView() override;

    // Null before the view's window exists, and where the display brings no engine.
    platform::HtmlEditEngine* GetEditEngine() const { return m_engine.get(); }

    virtual HRESULT OnUpdateUI();
    virtual void OnEditorPaste();
    virtual void OnEditorKillFocus();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnEditUpdateUI() override { OnUpdateUI(); }
    void OnEditPaste() override { OnEditorPaste(); }
    void OnEditFocusLost() override { OnEditorKillFocus(); }

    std::unique_ptr<platform::HtmlEditEngine> m_engine;
};
