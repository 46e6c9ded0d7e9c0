#include "lmr/frame/update/update_program_thread.h"

IMPLEMENT_DYNCREATE(CUpdateProgramThread, CWinThread)

void StartUpdateProgramThread() {
    AfxBeginThread(RUNTIME_CLASS(CUpdateProgramThread), THREAD_PRIORITY_HIGHEST);
}
