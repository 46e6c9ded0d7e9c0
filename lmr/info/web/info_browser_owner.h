#pragma once
// The display that embeds an information browser as its child. The browser tells it of the user's
// presses inside it, which never reach the display's own window, and asks it to close the browser
// when the user cancels.
class InfoBrowserOwner {
public:
    virtual ~InfoBrowserOwner() = default;
    // The mouse went down in the browser: on its own area or on its title list.
    virtual void OnBrowserPressed() = 0;
    // The user cancelled the browser (Esc): the display closes it.
    virtual void CloseBrowser() = 0;
};
