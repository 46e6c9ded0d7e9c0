#pragma once
// The launcher of the data download template dialogs: it makes them through the factory the program
// registers, runs them modally, keeps every one in a registry by its key, shows them all again on
// demand, and starts download workers. A dialog stays alive as long as the registry or a caller holds
// it.
#include <functional>
#include <map>
#include <memory>

#include "platform/base/threads.h"
#include "platform/base/win_types.h"
#include "platform/window/win_thread.h"

class CObject;
class CZovBaseDialog;

// Makes the dialog for a kind, the first argument and the caller's data. The program makes its
// template dialogs itself and installs none: nothing it sends opens a dialog through the launcher.
using DownloadTemplDialogFactory =
    std::function<std::shared_ptr<CZovBaseDialog>(int kind, int first, void* data)>;
void SetDownloadTemplDialogFactory(DownloadTemplDialogFactory factory);

// The dialogs by key: the kind in the high 16 bits, the first argument's low 16 bits below.
const std::map<DWORD, std::shared_ptr<CZovBaseDialog>>& GetDownloadTemplDialogs();
void ClearDownloadTemplDialogs();

// Runs a new dialog modally, then registers it under its key (replacing an earlier one) and hands it
// back; null without a factory or when it makes none.
std::shared_ptr<CZovBaseDialog> OpenDownloadTemplDialog(int first, int kind, void* data);
// 1: shows every registered dialog; -1: opens a new one (first argument 1, kind 1) and returns the
// result of its run; anything else: 0.
INT_PTR ShowDownloadTemplDialogs(int argument);

// A worker thread running the job: made suspended with the stack size, given the priority, and started
// unless the flags ask for CREATE_SUSPENDED. Null when the thread cannot be made.
CWinThread* StartDownloadWorker(int priority, UINT stackSize, DWORD flags, AFX_THREADPROC job,
                                LPVOID jobParam);
// The same at the highest priority with the default stack.
CWinThread* StartDownloadJob(AFX_THREADPROC job, LPVOID jobParam);

// The page frame calls this before it handles one of its objects; nothing needs preparing, so it
// leaves the object as it is.
void PrepareFrameObject(CObject* object);
