#pragma once
// What the grid tables' targets set up once for their whole run: a program folder of their own, the
// demo markets and the column dictionary the tables read, and a shown top-level window the tables
// are made in.
#include "fuzz_program_folder.h"
#include "fuzz_run_state.h"
#include "platform/window/wnd.h"

// The run's set-up under /tmp/<prefix>_XXXXXX, and the tables' window of that caption and size.
inline CWnd& UseGridTableRun(const char* prefix, const char* caption, int width, int height) {
    UseFuzzProgramFolder(prefix);
    UseDemoMarketsForTheRun();
    UseColumnDictionaryForTheRun();
    static CWnd top;
    top.CreateEx(0, nullptr, caption, WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
    return top;
}
