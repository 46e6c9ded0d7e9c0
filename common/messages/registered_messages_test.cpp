#include "common/messages/registered_messages.h"

#include <dlfcn.h>

#include <algorithm>

#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

namespace {

struct CatalogueRow {
    const char* name;
    const UINT& (*number)();
};

const CatalogueRow kCatalogueRows[] = {
    {"ZOV Comm Data", &messages::CommDataMessage},
    {"ZOV WEP HqjyData", &messages::HqjyDataMessage},
    {"Kwemtor", &messages::KwemtorMessage},
    {"ZOV Init Data", &messages::InitDataMessage},
    {"ZOV REQUEST DATA", &messages::RequestDataMessage},
    {"ZOV CONNNECT TCP", &messages::ConnectTcpMessage},
    {"ZOV DISCONNNECT TCP", &messages::DisconnectTcpMessage},
    {"Compile Data", &messages::CompileDataMessage},
    {"Compile Update Data", &messages::CompileUpdateDataMessage},
    {"Compile Drag Data", &messages::CompileDragDataMessage},
    {"ZOV WINDOW DATA ROROVOZI", &messages::WindowDataRorovoziMessage},
    {"ZOV_ALL_MSG_DATA", &messages::AllMsgDataMessage},
    {"ZOV_GET_ZOVMAIN", &messages::GetMainWindowMessage},
    {"ZOV_ZiXun_Data_Request", &messages::ZiXunDataRequestMessage},
    {"ZOV_FIND_DATA_MSG", &messages::FindDataMessage},
    {"ZOV NumEdit EditUpdate", &messages::NumEditUpdateMessage},
    {"DOWNLOAD_UO_MESSAGE", &messages::DownloadUoMessage},
    {"ZOV_DOWNLOADDATA_MSG", &messages::DownloadDataMessage},
    {"ZOV_DOWNLOADDATA_Other_MSG", &messages::DownloadDataOtherMessage},
    {"Inter_MSG_DownloadFile", &messages::DownloadFileMessage},
    {"ZOV_PARENT_MSG", &messages::ParentMessage},
    {"ZOV_OPEN_DETAIL_REPORT", &messages::OpenDetailReportMessage},
    {"UO_MENU_SELECT_MSG", &messages::MenuSelectMessage},
    {"ZOV_ALL_MENU_MSG", &messages::AllMenuMessage},
    {"WM_USER+6", &messages::UserPlus6Message},
    {"ravo_page_msg", &messages::RavoPageMessage},
    {"DLL MSG NOTIFY", &messages::DllNotifyMessage},
    {"BCGM_ONCHANGE_ACTIVE_TAB", &messages::ActiveTabChangedMessage},
    {"BCGM_ONRBUP_ACTIVE_TAB", &messages::ActiveTabRightUpMessage},
    {"BCGM_ON_HSCROLL", &messages::TabHorzScrollMessage},
    {"ZOV_VERTSCROLL_LBUTTONUP", &messages::VertScrollButtonUpMessage},
    {"ZOV_HORZSCROLL_LBUTTONUP", &messages::HorzScrollButtonUpMessage},
    {"ZOV PRINT ONPRINT", &messages::PrintPageMessage},
    {"Info Module Operate Message", &messages::InfoModuleOperateMessage},
    {"HTML_MSG_CLICKURL", &messages::HtmlClickUrlMessage},
    {"OnTitleChange", &messages::TitleChangeMessage},
    {"Open DataTip", &messages::OpenDataTipMessage},
    {"DataTip Explorer", &messages::DataTipExplorerMessage},
    {"DataTip Pre", &messages::DataTipPreMessage},
    {"DataTip Next", &messages::DataTipNextMessage},
    {"DataTip Close", &messages::DataTipCloseMessage},
    {"CUOStatusBarMsgWnd_Send_Parent", &messages::StatusBarSendParentMessage},
    {"AllProgramShareMsg", &messages::AllProgramShareMessage},
};

class RegisteredMessagesTest : public platform::testing::WindowTest {};

TEST_F(RegisteredMessagesTest, EveryNameGivesTheNumberItsSpellingRegisters) {
    std::vector<UINT> seen;
    for (const CatalogueRow& row : kCatalogueRows) {
        SCOPED_TRACE(row.name);
        const UINT& number = row.number();
        EXPECT_GE(number, 0xC000u);
        EXPECT_EQ(number, RegisterWindowMessage(row.name));
        EXPECT_EQ(&row.number(), &number); // one variable, read by the message maps
        seen.push_back(number);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

class CompileDataHost : public CWnd {
public:
    WPARAM lastWParam = 0;
    LPARAM lastLParam = 0;

    LRESULT OnCompileData(WPARAM wParam, LPARAM lParam) {
        lastWParam = wParam;
        lastLParam = lParam;
        return 41;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CompileDataHost, CWnd)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CompileDataHost::OnCompileData)
END_MESSAGE_MAP()

TEST_F(RegisteredMessagesTest, ALoadedLibrarySendsToAWindowMappedThroughTheCatalogue) {
    CompileDataHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    void* module = dlopen(MESSAGES_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto send = reinterpret_cast<LRESULT (*)(HWND, WPARAM, LPARAM)>(dlsym(module, "ProbeSendCompileData"));
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send(host.m_hWnd, 7, 9), 41);
    EXPECT_EQ(host.lastWParam, 7u);
    EXPECT_EQ(host.lastLParam, 9);
    dlclose(module);
    host.DestroyWindow();
}

} // namespace
