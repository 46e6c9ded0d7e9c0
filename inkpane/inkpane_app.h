#pragma once
// The application object of Inkpane: the single-instance rule, then the tool window as main window.
#include <memory>
#include <string>

#include "platform/window/win_app.h"

namespace inkpane {

class TToolForm;

class InkpaneApp : public CWinApp {
public:
    InkpaneApp();
    ~InkpaneApp() override;

    BOOL InitInstance() override;
    // The mouse wheel zooms the surface before the message goes on to its window.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The folder of the program file with a trailing backslash.
    const std::string& ExeDir() const { return exeDir_; }
    TToolForm* ToolForm() const { return toolForm_.get(); }

private:
    HANDLE einzelInstanz_ = nullptr; // held for the whole run of the application object
    std::string exeDir_;
    std::unique_ptr<TToolForm> toolForm_;
};

} // namespace inkpane
