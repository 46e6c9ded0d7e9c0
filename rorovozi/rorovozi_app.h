#pragma once
// The application object: checks that the skin's pictures are there, then runs the trading window
// modally; the program ends with it.
#include "platform/window/win_app.h"

class CRorovoziApp : public CWinApp {
public:
    CRorovoziApp();
    ~CRorovoziApp() override;
    BOOL InitInstance() override;
};
