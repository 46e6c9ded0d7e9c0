#include "rorovozi/download_messages.h"

#include "platform/window/message_api.h"

UINT ProxyValidateMessage() {
    return RegisterWindowMessage("VORANT_WM_DOWNFILE_PROXYVALIDATE");
}
UINT CheckTimeMessage() {
    return RegisterWindowMessage("VORANT_WM_DOWNFILE_CHECKTIME");
}
UINT StartDownloadMessage() {
    return RegisterWindowMessage("VORANT_WM_DOWNFILE_STARTDOWNLOAD");
}
UINT ProgressMessage() {
    return RegisterWindowMessage("VORANT_WM_DOWNFILE_PROGRESS");
}
UINT DownFinishedMessage() {
    return RegisterWindowMessage("VORANT_WM_DOWNFILE_DOWNFINISHED");
}
UINT DownloadErrorMessage() {
    return RegisterWindowMessage("VORANT_WM_DOWNFILE_ERROR");
}
