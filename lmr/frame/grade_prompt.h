#pragma once
// The information service's grade wizard. At start it comes unless the user asked it not to come by
// itself ("Quillmere.ini" [GradeAutoUpdatePrompt] AutoUpdatePrompt non-zero); the menu command
// "连接到资讯..." shows it always. The wizard lives above the page frames: it is the runner that the
// program registers for that command, and without one nothing is shown.
#include "platform/base/win_types.h"

class CUOChildFrame;

// Runs the wizard for the frame (its current page goes with it), asking the stored choice first
// when checkSetting is set.
void ShowGradePrompt(CUOChildFrame* frame, BOOL checkSetting);
