// The configured entries of the information menus as the page frame carries them out.
#include "lmr/frame/info_menu_commands.h"

#include "lmr/frame/address_secrets.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/views/external_order_menu.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/fake_comm_library.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_test_util.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(FillUrlTemplateTest, UserPasswordAndCodeGoInOnceEachAndThePasswordOnlyIntoHttps) {
    const struct {
        const char* address;
        const char* code;
        const char* filled;
    } cases[] = {
        {"https://127.0.0.1/a?u=%%USER&p=%%PASSWORD&c=%s", "600000",
         "https://127.0.0.1/a?u=张三&p=pw&c=600000"},
        {"HTTPS://127.0.0.1/a?u=%%user&p=%%Password", "", "HTTPS://127.0.0.1/a?u=张三&p=pw"},
        {"http://127.0.0.1/a?u=%%USER&p=%%PASSWORD", "", "http://127.0.0.1/a?u=张三&p="},
        {"https://127.0.0.1/a?c=%s&d=%s", "600000", "https://127.0.0.1/a?c=600000&d=%s"},
        {"https://127.0.0.1/a?c=%s", "", "https://127.0.0.1/a?c=%s"},
        {"https://127.0.0.1/%%USER%%USER", "", "https://127.0.0.1/张三%%USER"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FillUrlTemplate(c.address, "张三", "pw", c.code), c.filled) << c.address;
}

// A page frame that notes the pages it is asked to open and the requests it sends.
class OpeningFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            const auto* record = reinterpret_cast<const PageOpenParam*>(lParam);
            opened.push_back(std::to_string(wParam) + " " + std::to_string(record->pageId) + " " +
                             record->name);
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    void SendRequest(const BYTE* request, int length, DWORD, int) override {
        WORD type = 0;
        if (length >= 2)
            std::memcpy(&type, request, sizeof type);
        opened.push_back("request " + std::to_string(type));
    }
    std::vector<std::string> opened;
};

// A page that shows no instrument.
class NoInstrumentPage : public CViewCutPage {
public:
    StockUserInfo* GetCurrentStock(int) override { return nullptr; }
};

class InfoMenuCommandTest : public frame_testing::PageFrameTest<CMDIFrameWnd, OpeningFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        AddPage<NoInstrumentPage>();
        main->MDIActivate(frame);
    }
    // A file of the program folder that the shell can open.
    static std::string PutProgramFile(const std::string& relative) {
        const std::string path = platform::testing::InProgramFolder(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        platform::testing::WriteTestFile(relative, "x");
        return std::filesystem::canonical(path).string();
    }
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(InfoMenuCommandTest, EachKindOfEntryOpensItsPageOrAsksForItsList) {
    platform::testing::WriteTestFile("Setting/InfoTree.ini", "[资讯]\r\n条目=abc\r\n");
    const struct {
        const char* command;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://127.0.0.1/a?c=%s;url", {"4107 1 https://127.0.0.1/a?c=%s"}},
        {"https://127.0.0.1/b;urlnotBar", {"4117 5 https://127.0.0.1/b"}},
        {"https://127.0.0.1/c;URLIE", {"4107 2 https://127.0.0.1/c"}},
        {"今日提示;txt", {"4107 3 今日提示", "request 1282"}},
        {"abc", {"request 1282"}},
        {"abc;其他", {"request 1282"}},
        {"file:///etc/passwd;url", {}},
        {"/bin/sh;url", {}},
    };
    for (const auto& c : cases) {
        frame->opened.clear();
        ExpandUrlTemplate(frame, c.command, "资讯", "条目");
        EXPECT_EQ(frame->opened, c.opened) << c.command;
    }
    EXPECT_TRUE(shell.Opened().empty());
}

// An address filled with the quote password takes it to the page that opens it; the pages visited
// are recorded without it.
TEST_F(InfoMenuCommandTest, AnAddressFilledWithTheQuotePasswordLeavesNoPasswordInTheVisitedPages) {
    FakeCommLibrary comm;
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(frame->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    CCommConnection* quotes = manager.GetConnection(1);
    ASSERT_NE(quotes, nullptr);
    std::strcpy(quotes->Record().szUser, "bob");
    std::strcpy(quotes->Record().szPassword, "pw9");
    ExpandUrlTemplate(frame, "https://127.0.0.1/a?u=%%USER&p=%%PASSWORD;url", "资讯", "条目");
    EXPECT_EQ(frame->opened, (std::vector<std::string>{"4107 1 https://127.0.0.1/a?u=bob&p=pw9"}));
    EXPECT_STREQ(AddressWithoutSecrets("https://127.0.0.1/a?u=bob&p=pw9"), "https://127.0.0.1/a?u=bob&p=");
    manager.RemoveAllChannels();
}

// The items of the information and custom menus run the entry each was made from, custom sections
// standing between them or not.
TEST_F(InfoMenuCommandTest, AnInformationMenuItemRunsTheEntryItWasMadeFrom) {
    platform::testing::WriteTestFile("Setting/InfoTree.ini",
                                     "[添加主菜单]\r\n日历=https://127.0.0.1/cal;url\r\n"
                                     "[资讯]\r\n网页=https://127.0.0.1/a?c=%s;url\r\n菜单分割条=\r\n"
                                     "提示=今日提示;txt\r\n早报=早报\r\n空=\r\n");
    const struct {
        UINT id;
        std::vector<std::string> opened;
    } cases[] = {
        {28514, {"4107 1 https://127.0.0.1/a?c=%s"}},
        {28515, {"4107 3 今日提示", "request 1282"}},
        {28516, {"request 1282"}},
        {28517, {}},
        {28518, {}},
        {28574, {"4107 1 https://127.0.0.1/cal"}},
        {28575, {}},
    };
    for (const auto& c : cases) {
        frame->opened.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(frame->opened, c.opened) << c.id;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id : {28514u, 28517u, 28518u, 28574u})
        menu.AppendMenu(MF_STRING, id, "x");
    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
    std::vector<UINT> grayed;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED)
            grayed.push_back(menu.GetMenuItemID(static_cast<int>(i)));
    EXPECT_EQ(grayed, (std::vector<UINT>{28517, 28518})) << "an empty entry and no entry have nothing to run";
    menu.DestroyMenu();
    EXPECT_TRUE(shell.Opened().empty());
}

TEST_F(InfoMenuCommandTest, AServiceItemRunsItsEntryAndTheMenuShowsOnlyTheLoginHint) {
    platform::testing::WriteTestFile("Setting/ServiceTree.ini",
                                     "[Title]\r\n名称=服务\r\n[网页]\r\n客服=https://127.0.0.1/s;url\r\n"
                                     "[文本]\r\n说明=今日;txt\r\n[资讯]\r\n早报=早报\r\n[空]\r\n空=\r\n"
                                     "[公式]\r\n均线=MA;express;Tech\r\n");
    CMenu bar;
    bar.CreateMenu();
    CMenu service;
    service.CreatePopupMenu();
    for (UINT id = 41123; id <= 41127; ++id)
        service.AppendMenu(MF_STRING | MF_GRAYED, id, "x");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(service.m_hMenu), "服务");
    const struct {
        UINT id;
        std::vector<std::string> opened;
    } cases[] = {
        {41122, {}},
        {41123, {"4107 1 https://127.0.0.1/s"}},
        {41124, {"4107 3 今日"}},
        {41125, {"request 1282"}},
        {41126, {}},
        {41127, {}},
        {41128, {}},
    };
    frame->SendMessage(WM_COMMAND, 41123, 0);
    EXPECT_TRUE(frame->opened.empty()) << "no menu bar, no service menu";
    main->SetMenu(&bar);
    platform::testing::ModalAnswers answers;
    for (const auto& c : cases) {
        frame->opened.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(frame->opened, c.opened) << c.id;
    }
    std::vector<std::string> boxes;
    for (const auto& request : answers.Requests())
        boxes.push_back(request.text);
    EXPECT_EQ(boxes, (std::vector<std::string>{"无此信息!", "无此信息!"})) << "the empty entry and no entry";

    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(service.m_hMenu), 0);
    ASSERT_EQ(service.GetMenuItemCount(), 1u);
    EXPECT_EQ(service.GetMenuItemID(0), 41122u);
    char caption[64] = "";
    service.GetMenuString(0, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "请登陆!用户功能限制");
    main->SetMenu(nullptr);
    bar.DestroyMenu();
}

// A page that shows an instrument outside a chart and notes the commands it gets.
class InstrumentPage : public CViewCutPage {
public:
    StockUserInfo* GetCurrentStock(int) override { return &stock; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CViewCutPage::OnCommand(wParam, lParam);
    }
    StockUserInfo stock = MakeStock(0x1101, "600000", "浦发银行");
    std::vector<UINT> commands;
};

TEST_F(InfoMenuCommandTest, AFormulaEntryOfTheServiceMenuShowsThePagesChartFirst) {
    auto* page = AddPage<InstrumentPage>();
    OpenServiceCommand(frame, "MA;express;其他", "公式", "均线");
    EXPECT_EQ(page->commands, std::vector<UINT>{30012});
    EXPECT_TRUE(frame->opened.empty()) << "no formula tool of that word";
}

// The keyboard codes 71 to 76 open their information category, wherever "InfoTree.ini" keeps it.
TEST_F(InfoMenuCommandTest, ACategoryCodeOpensItsEntryOrTellsTheUserThereIsNone) {
    platform::testing::WriteTestFile("Setting/InfoTree.ini",
                                     "[资讯-公告]\r\n上证信息=上证公告\r\n空=\r\n"
                                     "[资讯-快讯]\r\n紧急公告=https://127.0.0.1/u;url\r\n");
    const struct {
        const char* code;
        std::vector<std::string> opened;
        std::vector<std::string> boxes;
    } cases[] = {
        {"71", {"4107 1 https://127.0.0.1/u"}, {}},
        {"76", {"request 1282"}, {}},
        {"72", {}, {"无此信息!"}},
    };
    for (const auto& c : cases) {
        frame->opened.clear();
        platform::testing::ModalAnswers answers;
        PageOpenParam typed;
        typed.Reset();
        typed.SetName(c.code);
        EXPECT_EQ(frame->ApplyDragItem(CUOChildFrame::kDragInstrument, reinterpret_cast<LPARAM>(&typed)), 1);
        EXPECT_EQ(frame->opened, c.opened) << c.code;
        std::vector<std::string> boxes;
        for (const auto& request : answers.Requests())
            boxes.push_back(request.text);
        EXPECT_EQ(boxes, c.boxes) << c.code;
    }
}

TEST_F(InfoMenuCommandTest, OnlyFilesBelowTheProgramFolderAreStarted) {
    const std::string guide = PutProgramFile("Help/guide.txt");
    const struct {
        const char* file;
        bool started;
    } cases[] = {
        {"Help\\guide.txt", true},
        {"C:\\Help\\guide.txt", true},
        {"\\Help\\guide.txt", true},
        {"..\\guide.txt", false},
        {"Help\\..\\..\\x.txt", false},
        {"Help/guide.txt", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases) {
        shell.Clear();
        OpenUrlCommand(c.file, "", "");
        EXPECT_EQ(shell.Opened(), c.started ? std::vector<std::string>{guide} : std::vector<std::string>{})
            << c.file;
    }
}

TEST_F(InfoMenuCommandTest, AProgramThatRunsAlreadyIsNotStartedAgain) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    for (char& c : self)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        std::string file;
        int result;
    } cases[] = {
        {"Tools\\" + self + ".EXE", 33},
        {"Tools\\X" + self + ".EXE", 2},
    };
    for (const auto& c : cases) {
        shell.Clear();
        EXPECT_EQ(OpenUrlCommand(c.file.c_str(), "", ""), c.result) << c.file;
        EXPECT_TRUE(shell.Opened().empty()) << c.file;
    }
}

// A data provider is a library of the program's "ExternDll" folder, asked with the request text and
// the number the entry gives; the stand-in answers the number for "查询".
TEST_F(InfoMenuCommandTest, ADataProviderIsAskedOnlyFromTheProgramsLibraryFolder) {
    for (const char* folder : {"ExternDll", "Tools"}) {
        const std::string path = platform::testing::InProgramFolder(std::string(folder) + "/provider.so");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(OUT_DATA_PROVIDER_PATH, path,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const struct {
        const char* file;
        const char* parameters;
        const char* data;
        int result;
    } cases[] = {
        {"ExternDll\\provider.dll", "查询", "42", 42}, {"D:\\ExternDll\\PROVIDER.DLL", "查询", "7", 7},
        {"ExternDll\\provider.dll", "别的", "42", -1}, {"ExternDll\\provider.dll", "", "42", 0},
        {"ExternDll\\provider.dll", "查询", "", 0},    {"Tools\\provider.dll", "查询", "42", 0},
        {"ExternDll\\absent.dll", "查询", "42", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenUrlCommand(c.file, c.parameters, "", c.data), c.result)
            << c.file << " " << c.parameters;
    EXPECT_TRUE(shell.Opened().empty()) << "a library is never handed to the shell";
    ReleaseDataProviders();
}

TEST_F(InfoMenuCommandTest, ProgramEntriesStartTheirFileAndOrderEntriesTheirProgram) {
    const std::string guide = PutProgramFile("Help/guide.txt");
    const struct {
        const char* command;
        bool started;
    } cases[] = {
        {"Help\\guide.txt;EXE", true},
        {"D:\\Help\\guide.txt;Extern", true},
        {"券商;xiadan;Help\\guide.txt;无;无;无;0", true},
        {"无;xiadan;Help\\guide.txt", false},
        {"券商;xiadan;无", false},
    };
    for (const auto& c : cases) {
        shell.Clear();
        ExpandUrlTemplate(frame, c.command, "资讯", "条目");
        EXPECT_EQ(shell.Opened(), c.started ? std::vector<std::string>{guide} : std::vector<std::string>{})
            << c.command;
    }
}

// "交易" runs the one order program of the application profile at once, as the program installs it.
TEST_F(InfoMenuCommandTest, TheTradeCommandRunsTheOnlyOrderProgram) {
    const std::string guide = PutProgramFile("Trade/trade.txt");
    platform::testing::WriteTestFile("Setting/Quillmere.ini",
                                     "[外部委托设置]\r\n券商=券商;xiadan;Trade\\trade.txt;无;无;无\r\n");
    const ServiceHandle externalOrderOpener =
        ExternalOrderOpener.Fill([](CPageFrameBase* opener, LPCSTR command, LPCSTR section, LPCSTR name) {
            ExpandUrlTemplate(dynamic_cast<CUOChildFrame*>(opener), command, section, name);
        });
    frame->SendMessage(WM_COMMAND, 28912, 0);
    EXPECT_EQ(shell.Opened(), std::vector<std::string>{guide});
}

std::vector<std::string>& InfoPageOpens() {
    static std::vector<std::string> opens;
    return opens;
}

// The information page of the company data, noting the addresses it is given.
class CompanyDataPage : public CViewCutPage {
    DECLARE_DYNCREATE(CompanyDataPage)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            const auto* record = reinterpret_cast<const PageOpenParam*>(lParam);
            InfoPageOpens().push_back(std::to_string(wParam) + " " + std::to_string(record->pageId) + " " +
                                      record->name);
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CompanyDataPage, CViewCutPage)

TEST_F(InfoMenuCommandTest, OnlineCompanyDataPopsEveryEntryAndOpensTheChosenOneInTheInformationPage) {
    CUOControlApp app;
    app.m_pMainWnd = main;
    frame_testing::AddPageTemplate(app, 28491, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(CompanyDataPage));
    InfoPageOpens().clear();
    platform::testing::WriteTestFile("Setting/InfoTree.ini",
                                     "[资讯-网页]\r\n个股新闻=https://127.0.0.1/news;url\r\n菜单分割条=-\r\n"
                                     "空的=\r\n[资讯-F10]\r\n公司概况=https://127.0.0.1/f10?c=%s;url\r\n");
    // The second entry, past the separator, is chosen.
    platform::testing::TapKey(VK_DOWN);
    platform::testing::TapKey(VK_DOWN);
    platform::testing::TapKey(VK_RETURN);
    frame->SendMessage(WM_COMMAND, 28696, 0);
    EXPECT_EQ(InfoPageOpens(), std::vector<std::string>{"4107 1 https://127.0.0.1/f10?c=%s"});
    EXPECT_TRUE(frame->opened.empty()) << "the calling frame opens nothing itself";
    app.m_pMainWnd = nullptr;
}

TEST_F(InfoMenuCommandTest, CompanyDataOpensOnTheCallingPagesInstrument) {
    CUOControlApp app;
    app.m_pMainWnd = main;
    frame_testing::AddPageTemplate(app, 28491, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(CompanyDataPage));
    InfoPageOpens().clear();
    AddPage<InstrumentPage>();
    ExpandUrlTemplate(frame, "https://127.0.0.1/f10?c=%s;url", "网上个股资料", "公司概况");
    EXPECT_EQ(InfoPageOpens(), std::vector<std::string>{"4107 1 https://127.0.0.1/f10?c=600000"});
    CUOChildFrame* info = ::OpenPageFrame(28491, 0);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetCurrentPage(), nullptr);
    const StockLinkParam* record = info->GetCurrentPage()->GetPageRecord();
    EXPECT_EQ(CodeInfoToText(&record->code), "600000");
    app.m_pMainWnd = nullptr;
}

} // namespace

#include "lmr/chart/tables/info_mine_list.h"

#include "common/config/info_favourites.h"
#include "common/store/commentary_files.h"

namespace {

// What the information browser was handed.
struct ShownCommentary {
    std::vector<std::string> titles;
    std::string caption;
    int shown = 0;
};
ShownCommentary& Shown() {
    static ShownCommentary shown;
    return shown;
}
int RecordPopup(const InfoPopupRequest& request) {
    ++Shown().shown;
    Shown().caption = request.caption;
    Shown().titles.clear();
    for (int i = 0; i < request.recordCount; ++i)
        Shown().titles.emplace_back(request.records[i].info.szTitle);
    return 1;
}

// A commentary item as the information server sends it: day, second, title, kind, text.
std::string CommentaryItem(LONG second, const std::string& title) {
    const LONG day = 20240105;
    const WORD kind = 1;
    const std::string text = "ref";
    std::string item(reinterpret_cast<const char*>(&day), 4);
    item.append(reinterpret_cast<const char*>(&second), 4);
    item += title;
    item.resize(72, '\0');
    const WORD length = static_cast<WORD>(text.size());
    item.append(reinterpret_cast<const char*>(&kind), 2);
    item.append(reinterpret_cast<const char*>(&length), 2);
    return item + text;
}

class StoredCommentaryTest : public InfoMenuCommandTest {
protected:
    void SetUp() override {
        InfoMenuCommandTest::SetUp();
        services.Fill(InfoPopupOpener, &RecordPopup);
        Shown() = {};
    }
    void Store(const char* category, LONG second, const std::string& title) {
        const std::string item = CommentaryItem(second, title);
        StoreCommentaryItem(reinterpret_cast<const BYTE*>(item.data()), static_cast<int>(item.size()),
                            category, 258);
    }
    std::vector<std::string> Boxes(const platform::testing::ModalAnswers& answers) {
        std::vector<std::string> boxes;
        for (const auto& request : answers.Requests())
            boxes.push_back(request.text);
        return boxes;
    }
    ServiceSet services;
};

// The commentary the store kept for each category of the server settings shows together in the
// information browser, from the service menu's "info" entry and from "实时解盘"; a category name
// that is a path is not followed.
TEST_F(StoredCommentaryTest, TheKeptCommentaryOfEveryCategoryShowsTogether) {
    platform::testing::WriteTestFile("Setting\\serversetting.ini",
                                     "[实时解盘-258]\r\n5=行情解盘;x\r\n7=收评;y\r\n"
                                     "[实时解盘-263]\r\n9=..\\\\外面\r\n");
    Store("行情解盘", 1, "早盘综述");
    Store("行情解盘", 2, "午间点评");
    Store("收评", 3, "收盘点评");
    // A list beside the folder, which the path-like category would name.
    const CString favourites = GetFavoritesPath("实时解盘");
    std::filesystem::copy_file(platform::NativePath(static_cast<LPCSTR>(favourites + "收评.fav")),
                               platform::NativePath(static_cast<LPCSTR>(favourites + "..\\外面.fav")));

    platform::testing::ModalAnswers answers;
    OpenServiceCommand(frame, "实时解盘;info", "资讯", "解盘");
    EXPECT_EQ(Shown().shown, 1);
    EXPECT_EQ(Shown().caption, "实时解盘");
    EXPECT_EQ(Shown().titles, (std::vector<std::string>{"早盘综述", "午间点评", "收盘点评"}));

    frame->SendMessage(WM_COMMAND, 28512, 0);
    EXPECT_EQ(Shown().shown, 2);
    EXPECT_EQ(Shown().titles.size(), 3u);
    EXPECT_TRUE(Boxes(answers).empty());
}

// Commentary of a kind the server settings do not name is kept under no category; "实时解盘"
// lists it once, also when the settings name that category themselves.
TEST_F(StoredCommentaryTest, CommentaryOfAKindTheSettingsDoNotNameIsListedToo) {
    Store("", 1, "盘中快评");
    platform::testing::ModalAnswers answers;
    frame->SendMessage(WM_COMMAND, 28512, 0);
    EXPECT_EQ(Shown().titles, std::vector<std::string>{"盘中快评"});
    platform::testing::WriteTestFile("Setting\\serversetting.ini", "[实时解盘-258]\r\n5=none\r\n");
    frame->SendMessage(WM_COMMAND, 28512, 0);
    EXPECT_EQ(Shown().titles, std::vector<std::string>{"盘中快评"});
    EXPECT_TRUE(Boxes(answers).empty());
}

TEST_F(StoredCommentaryTest, WithoutKeptCommentaryTheUserIsToldThereIsNone) {
    platform::testing::ModalAnswers answers;
    frame->SendMessage(WM_COMMAND, 28512, 0);
    platform::testing::WriteTestFile("Setting\\serversetting.ini", "[实时解盘-258]\r\n5=行情解盘;x\r\n");
    Store("行情解盘", 1, "早盘综述");
    OpenServiceCommand(frame, "别处;info", "资讯", "解盘");
    OpenServiceCommand(frame, "..\\实时解盘;info", "资讯", "解盘");
    EXPECT_EQ(Shown().shown, 0);
    EXPECT_EQ(Boxes(answers), (std::vector<std::string>{"没有发现任何实时解盘数据!", "没有发现任何解盘数据!",
                                                        "没有发现任何解盘数据!"}));
    for (const auto& request : answers.Requests())
        EXPECT_EQ(request.caption, "提示");
}

} // namespace

namespace {

// "资讯收藏夹" opens the user's recent favourites in the information browser, or says there are none.
TEST_F(StoredCommentaryTest, TheRecentFavouritesOpenInTheBrowserOrTheUserIsToldThereAreNone) {
    platform::testing::ModalAnswers answers;
    frame->SendMessage(WM_COMMAND, 28510, 0);
    EXPECT_EQ(Boxes(answers), std::vector<std::string>{"资讯收藏夹是空的,不能打开。"});
    Store("收评", 1, "收盘点评");
    Store("收评", 2, "晚间点评");
    const CString favourites = GetFavoritesPath(nullptr);
    std::filesystem::copy_file(
        platform::NativePath(static_cast<LPCSTR>(GetFavoritesPath("实时解盘") + "收评.fav")),
        platform::NativePath(static_cast<LPCSTR>(favourites + "最近收藏.fav")));
    frame->SendMessage(WM_COMMAND, 28510, 0);
    EXPECT_EQ(Shown().shown, 1);
    EXPECT_EQ(Shown().caption, "最近收藏");
    EXPECT_EQ(Shown().titles, (std::vector<std::string>{"收盘点评", "晚间点评"}));
    EXPECT_EQ(answers.Requests().size(), 1u);
}

} // namespace
