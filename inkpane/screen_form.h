#pragma once
// The drawing surface: a window over the whole screen showing the frozen screenshot and what is
// drawn on it. Closing it in any other way than by "Fertig" ends the program.
#include "platform/window/wnd.h"

namespace inkpane {

class TScreenForm : public CWnd {
public:
    ~TScreenForm() override;

    // Shows `picture` (taken over) over the screen rectangle; `owner` is the tool window, kept above.
    BOOL Zeigen(HBITMAP picture, const RECT& bounds, CWnd* owner);
    // Closes the surface without ending the program.
    void Schliessen();
    HBITMAP Zeichnung() const { return drawing_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Malen();

    HBITMAP drawing_ = nullptr;
    CWnd* owner_ = nullptr;
    bool closing_ = false;
};

} // namespace inkpane
