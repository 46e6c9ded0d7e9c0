#pragma once
// The process-wide references that tie the video windows together. The live large window is made
// once and only hidden on close; the recorded one (recordings and courses) lives from its opening to
// its closing. All of them are used on the user-interface thread only.
#include <memory>

class CVideoPlayBigDlg;
class ClientHandler;

// Null until the first live broadcast opens in a large window.
CVideoPlayBigDlg*& LiveVideoWindow();
// Null until a recording or a course opens; null again once that window is closed.
CVideoPlayBigDlg*& RecordedVideoWindow();
// 1 when the live window was opened last, 0 when the recorded one was.
int& LastVideoWindowKind();
// Shows the large window in use again (the live one when it was opened last, else the recorded
// one) when it is shown.
void ReshowOpenVideoWindow();
// The browser client of the live window; null until the live room's page first shows.
std::unique_ptr<ClientHandler>& LiveWindowBrowser();
