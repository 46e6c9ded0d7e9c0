#pragma once
// The named window messages through which the windows of the terminal, the formula library and the
// communication library reach one another. Each accessor registers its name on first use and gives
// the number by reference, so a message map can hold it with ON_REGISTERED_MESSAGE; every module and
// process gets the same number for the same name.
#include "platform/base/win_types.h"

namespace messages {

// "ZOV Comm Data"
const UINT& CommDataMessage();
// "ZOV WEP HqjyData"
const UINT& HqjyDataMessage();
// "Kwemtor"
const UINT& KwemtorMessage();
// "ZOV Init Data"
const UINT& InitDataMessage();
// "ZOV REQUEST DATA"
const UINT& RequestDataMessage();
// "ZOV CONNNECT TCP"
const UINT& ConnectTcpMessage();
// "ZOV DISCONNNECT TCP"
const UINT& DisconnectTcpMessage();
// "Compile Data"
const UINT& CompileDataMessage();
// "Compile Update Data"
const UINT& CompileUpdateDataMessage();
// "Compile Drag Data"
const UINT& CompileDragDataMessage();
// "ZOV WINDOW DATA ROROVOZI"
const UINT& WindowDataRorovoziMessage();
// "ZOV_ALL_MSG_DATA"
const UINT& AllMsgDataMessage();
// "ZOV_GET_ZOVMAIN"
const UINT& GetMainWindowMessage();
// "ZOV_ZiXun_Data_Request"
const UINT& ZiXunDataRequestMessage();
// "ZOV_FIND_DATA_MSG"
const UINT& FindDataMessage();
// "ZOV NumEdit EditUpdate"
const UINT& NumEditUpdateMessage();
// "DOWNLOAD_UO_MESSAGE"
const UINT& DownloadUoMessage();
// "ZOV_DOWNLOADDATA_MSG"
const UINT& DownloadDataMessage();
// "ZOV_DOWNLOADDATA_Other_MSG"
const UINT& DownloadDataOtherMessage();
// "Inter_MSG_DownloadFile"
const UINT& DownloadFileMessage();
// "ZOV_PARENT_MSG"
const UINT& ParentMessage();
// "ZOV_OPEN_DETAIL_REPORT"
const UINT& OpenDetailReportMessage();
// "UO_MENU_SELECT_MSG"
const UINT& MenuSelectMessage();
// "ZOV_ALL_MENU_MSG"
const UINT& AllMenuMessage();
// "WM_USER+6"
const UINT& UserPlus6Message();
// "ravo_page_msg"
const UINT& RavoPageMessage();
// "DLL MSG NOTIFY"
const UINT& DllNotifyMessage();
// "BCGM_ONCHANGE_ACTIVE_TAB"
const UINT& ActiveTabChangedMessage();
// "BCGM_ONRBUP_ACTIVE_TAB"
const UINT& ActiveTabRightUpMessage();
// "BCGM_ON_HSCROLL"
const UINT& TabHorzScrollMessage();
// "ZOV_VERTSCROLL_LBUTTONUP"
const UINT& VertScrollButtonUpMessage();
// "ZOV_HORZSCROLL_LBUTTONUP"
const UINT& HorzScrollButtonUpMessage();
// "ZOV PRINT ONPRINT"
const UINT& PrintPageMessage();
// "Info Module Operate Message"
const UINT& InfoModuleOperateMessage();
// "HTML_MSG_CLICKURL"
const UINT& HtmlClickUrlMessage();
// "OnTitleChange"
const UINT& TitleChangeMessage();
// "Open DataTip"
const UINT& OpenDataTipMessage();
// "DataTip Explorer"
const UINT& DataTipExplorerMessage();
// "DataTip Pre"
const UINT& DataTipPreMessage();
// "DataTip Next"
const UINT& DataTipNextMessage();
// "DataTip Close"
const UINT& DataTipCloseMessage();
// "CUOStatusBarMsgWnd_Send_Parent"
const UINT& StatusBarSendParentMessage();
// "AllProgramShareMsg"
const UINT& AllProgramShareMessage();

} // namespace messages
