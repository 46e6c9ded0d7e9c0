#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"

namespace messages {

// Function-local statics: registered when first asked for, once, however many threads ask.
const UINT& CommDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV Comm Data");
    return number;
}
const UINT& HqjyDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV WEP HqjyData");
    return number;
}
const UINT& KwemtorMessage() {
    static const UINT number = RegisterWindowMessage("Kwemtor");
    return number;
}
const UINT& InitDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV Init Data");
    return number;
}
const UINT& RequestDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV REQUEST DATA");
    return number;
}
const UINT& ConnectTcpMessage() {
    static const UINT number = RegisterWindowMessage("ZOV CONNNECT TCP");
    return number;
}
const UINT& DisconnectTcpMessage() {
    static const UINT number = RegisterWindowMessage("ZOV DISCONNNECT TCP");
    return number;
}
const UINT& CompileDataMessage() {
    static const UINT number = RegisterWindowMessage("Compile Data");
    return number;
}
const UINT& CompileUpdateDataMessage() {
    static const UINT number = RegisterWindowMessage("Compile Update Data");
    return number;
}
const UINT& CompileDragDataMessage() {
    static const UINT number = RegisterWindowMessage("Compile Drag Data");
    return number;
}
const UINT& WindowDataRorovoziMessage() {
    static const UINT number = RegisterWindowMessage("ZOV WINDOW DATA ROROVOZI");
    return number;
}
const UINT& AllMsgDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_ALL_MSG_DATA");
    return number;
}
const UINT& GetMainWindowMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_GET_ZOVMAIN");
    return number;
}
const UINT& ZiXunDataRequestMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_ZiXun_Data_Request");
    return number;
}
const UINT& FindDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_FIND_DATA_MSG");
    return number;
}
const UINT& NumEditUpdateMessage() {
    static const UINT number = RegisterWindowMessage("ZOV NumEdit EditUpdate");
    return number;
}
const UINT& DownloadUoMessage() {
    static const UINT number = RegisterWindowMessage("DOWNLOAD_UO_MESSAGE");
    return number;
}
const UINT& DownloadDataMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_DOWNLOADDATA_MSG");
    return number;
}
const UINT& DownloadDataOtherMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_DOWNLOADDATA_Other_MSG");
    return number;
}
const UINT& DownloadFileMessage() {
    static const UINT number = RegisterWindowMessage("Inter_MSG_DownloadFile");
    return number;
}
const UINT& ParentMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_PARENT_MSG");
    return number;
}
const UINT& OpenDetailReportMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_OPEN_DETAIL_REPORT");
    return number;
}
const UINT& MenuSelectMessage() {
    static const UINT number = RegisterWindowMessage("UO_MENU_SELECT_MSG");
    return number;
}
const UINT& AllMenuMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_ALL_MENU_MSG");
    return number;
}
const UINT& UserPlus6Message() {
    static const UINT number = RegisterWindowMessage("WM_USER+6");
    return number;
}
const UINT& RavoPageMessage() {
    static const UINT number = RegisterWindowMessage("ravo_page_msg");
    return number;
}
const UINT& DllNotifyMessage() {
    static const UINT number = RegisterWindowMessage("DLL MSG NOTIFY");
    return number;
}
const UINT& ActiveTabChangedMessage() {
    static const UINT number = RegisterWindowMessage("BCGM_ONCHANGE_ACTIVE_TAB");
    return number;
}
const UINT& ActiveTabRightUpMessage() {
    static const UINT number = RegisterWindowMessage("BCGM_ONRBUP_ACTIVE_TAB");
    return number;
}
const UINT& TabHorzScrollMessage() {
    static const UINT number = RegisterWindowMessage("BCGM_ON_HSCROLL");
    return number;
}
const UINT& VertScrollButtonUpMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_VERTSCROLL_LBUTTONUP");
    return number;
}
const UINT& HorzScrollButtonUpMessage() {
    static const UINT number = RegisterWindowMessage("ZOV_HORZSCROLL_LBUTTONUP");
    return number;
}
const UINT& PrintPageMessage() {
    static const UINT number = RegisterWindowMessage("ZOV PRINT ONPRINT");
    return number;
}
const UINT& InfoModuleOperateMessage() {
    static const UINT number = RegisterWindowMessage("Info Module Operate Message");
    return number;
}
const UINT& HtmlClickUrlMessage() {
    static const UINT number = RegisterWindowMessage("HTML_MSG_CLICKURL");
    return number;
}
const UINT& TitleChangeMessage() {
    static const UINT number = RegisterWindowMessage("OnTitleChange");
    return number;
}
const UINT& OpenDataTipMessage() {
    static const UINT number = RegisterWindowMessage("Open DataTip");
    return number;
}
const UINT& DataTipExplorerMessage() {
    static const UINT number = RegisterWindowMessage("DataTip Explorer");
    return number;
}
const UINT& DataTipPreMessage() {
    static const UINT number = RegisterWindowMessage("DataTip Pre");
    return number;
}
const UINT& DataTipNextMessage() {
    static const UINT number = RegisterWindowMessage("DataTip Next");
    return number;
}
const UINT& DataTipCloseMessage() {
    static const UINT number = RegisterWindowMessage("DataTip Close");
    return number;
}
const UINT& StatusBarSendParentMessage() {
    static const UINT number = RegisterWindowMessage("CUOStatusBarMsgWnd_Send_Parent");
    return number;
}
const UINT& AllProgramShareMessage() {
    static const UINT number = RegisterWindowMessage("AllProgramShareMsg");
    return number;
}

} // namespace messages
