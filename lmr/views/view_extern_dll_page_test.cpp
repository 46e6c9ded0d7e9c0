// The plug-in page with the demo plug-in in its plug-in folder: the plug-in's window covers the
// page, hears every code change and goes once when the page closes; without a plug-in the page shows
// its red hint and a click lets the user choose a library of that folder.
#include "lmr/views/view_extern_dll_page.h"

#include "lmr/views/views_test_support.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"

#include <filesystem>

using namespace views_testing;
using platform::testing::Click;
using platform::testing::RunUntilIdle;

namespace {

using TakePluginCalls = int (*)(char* out, int size);

class ViewExternDllPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        const CString folder = CViewExternDllPage::PluginFolder();
        installed = platform::NativePath(static_cast<LPCSTR>(folder)) + "demo_plugin.so";
        std::filesystem::copy_file(DEMO_PLUGIN_PATH, installed,
                                   std::filesystem::copy_options::overwrite_existing);
        // Kept loaded by the test, so that the plug-in's notes outlive the page's own binding.
        plugin = LoadLibrary(folder + "demo_plugin.dll");
        ASSERT_NE(nullptr, plugin);
        take = reinterpret_cast<TakePluginCalls>(GetProcAddress(plugin, "DemoPlugin_TakeCalls"));
        ASSERT_NE(nullptr, take);
        std::strcpy(stock.code.code, "600000");
        stock.code.market = 0x1101;
        std::strcpy(stock.name, "浦发银行");
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeLibrary(plugin);
    }
    std::string Calls() {
        char calls[512];
        take(calls, sizeof calls);
        return calls;
    }
    CViewExternDllPage* PageNaming(const char* name) {
        auto* page = MakeView<CViewExternDllPage>();
        std::strcpy(page->GetPluginPageInfo().pluginName, name);
        page->GotoStock(page->GetPageRecord(), 1, 1, nullptr, 0);
        return page;
    }
    // The plug-in's window lies exactly on the page's draw rectangle.
    static void ExpectPluginCoversDrawRect(CViewExternDllPage* page) {
        CRect drawn;
        page->GetDrawRect(&drawn);
        CRect placed;
        page->GetPluginView()->GetWindowRect(&placed);
        page->ScreenToClient(&placed);
        EXPECT_EQ(drawn, placed);
    }
    static int RedPixels(HWND hwnd, const CRect& band) {
        int red = 0;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                red += platform::WindowPixel(hwnd, {x, y}) == RGB(255, 0, 0) ? 1 : 0;
        return red;
    }

    std::string installed;
    HMODULE plugin = nullptr;
    TakePluginCalls take = nullptr;
    StockUserInfo stock;
};

TEST_F(ViewExternDllPageTest, ThePluginsWindowCoversThePageAndFollowsItsCode) {
    CViewExternDllPage* page = PageNaming("demo_plugin.dll");
    ASSERT_NE(nullptr, page->GetPluginView());
    EXPECT_EQ("create", Calls());
    page->SetWindowPos(nullptr, 0, 0, 360, 240, SWP_NOZORDER);
    ExpectPluginCoversDrawRect(page);

    EXPECT_EQ(1, page->SetCode(&stock, 1, nullptr, nullptr));
    EXPECT_EQ("stock 600000 1 0", Calls());
    CString shown;
    page->GetPluginView()->GetWindowText(shown);
    EXPECT_EQ("演示插件：600000 浦发银行", shown);
    EXPECT_EQ(0, page->SetCode(nullptr, 1, nullptr, nullptr));

    page->GetParent()->DestroyWindow();
    EXPECT_EQ("delete", Calls()) << "closing releases the plug-in's window once";
}

TEST_F(ViewExternDllPageTest, TheReleaseMessageDeletesThePluginsWindowOnlyOnce) {
    CViewExternDllPage* page = PageNaming("demo_plugin.dll");
    Calls();
    EXPECT_EQ(0, page->SendMessage(CViewExternDllPage::kReleasePluginMessage, 0, 0));
    EXPECT_EQ("delete", Calls());
    EXPECT_EQ(nullptr, page->GetPluginView());
    EXPECT_EQ(0, page->SendMessage(messages::DllNotifyMessage(), CViewExternDllPage::kSyncSplitBarNotice, 0));
    page->DestroyWindow();
    EXPECT_EQ("", Calls());
}

TEST_F(ViewExternDllPageTest, AMissingLibraryShowsTheRedHintAndAClickChoosesOne) {
    CViewExternDllPage* page = PageNaming("missing.dll");
    EXPECT_EQ(nullptr, page->GetPluginView());
    page->Invalidate();
    RunUntilIdle();
    EXPECT_GT(RedPixels(page->m_hWnd, CRect(0, 20, 400, 60)), 20)
        << "the hint is drawn in red below 20 pixels";
    EXPECT_EQ(0, RedPixels(page->m_hWnd, CRect(0, 0, 400, 18)));
    RunUntilIdle();
    EXPECT_EQ("", Calls());

    platform::testing::ModalAnswers answers;
    answers.Choose(platform::ModalKind::OpenFile,
                   {static_cast<const char*>(CViewExternDllPage::PluginFolder() + "demo_plugin.dll")});
    Click(page->m_hWnd, {200, 150});
    RunUntilIdle();
    ASSERT_EQ(1u, answers.Requests().size());
    ASSERT_NE(nullptr, page->GetPluginView()) << "the chosen library's window replaces the hint";
    EXPECT_EQ("create", Calls());
    PluginPageInfo info;
    page->StorePageInfo(&info, FALSE);
    EXPECT_STREQ("demo_plugin.dll", info.pluginName);
}

TEST_F(ViewExternDllPageTest, OnlyPlainNamesAndLibrariesOfThePluginFolderAreBound) {
    for (const char* name :
         {"../demo_plugin.dll", "..\\ExternDll\\demo_plugin.dll", "a/demo_plugin.dll", ""}) {
        SCOPED_TRACE(name);
        CViewExternDllPage* page = PageNaming(name);
        EXPECT_EQ(nullptr, page->GetPluginView());
        EXPECT_EQ("", page->GetPluginPath());
        page->DestroyWindow();
    }
    auto* page = MakeView<CViewExternDllPage>();
    const std::string outside = platform::NativePath(static_cast<LPCSTR>(GetAppPath())) + "demo_plugin.so";
    std::filesystem::copy_file(DEMO_PLUGIN_PATH, outside);
    EXPECT_FALSE(page->ChoosePlugin(GetAppPath() + "demo_plugin.dll"));
    EXPECT_FALSE(page->ChoosePlugin(CViewExternDllPage::PluginFolder() + "..\\demo_plugin.dll"));
    EXPECT_EQ("", page->GetPluginPath()) << "a refused choice keeps the hint";
    EXPECT_TRUE(page->ChoosePlugin(CViewExternDllPage::PluginFolder() + "demo_plugin.dll"));
    EXPECT_EQ("", Calls());
}

TEST_F(ViewExternDllPageTest, ThePageRecordTakesTheLibrarysNameCutToItsField) {
    auto* page = MakeView<CViewExternDllPage>();
    const CString longName = CString('x', 300) + ".dll";
    ASSERT_TRUE(page->ChoosePlugin(CViewExternDllPage::PluginFolder() + longName));
    PluginPageInfo info;
    std::memset(info.pluginName, 'q', sizeof info.pluginName);
    page->StorePageInfo(&info, TRUE);
    EXPECT_EQ('q', info.pluginName[0]) << "told not to store, the record stays";
    page->StorePageInfo(&info, FALSE);
    EXPECT_EQ(255u, std::strlen(info.pluginName));
    EXPECT_EQ(std::string(255, 'x'), info.pluginName);
}

TEST_F(ViewExternDllPageTest, ASavedPageBindsItsLibraryAgainFromThePluginFolder) {
    auto* saved = MakeView<CViewExternDllPage>();
    ASSERT_TRUE(saved->ChoosePlugin(CViewExternDllPage::PluginFolder() + "demo_plugin.dll"));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        saved->SerializeViewExtra(ar);
    }
    file.SeekToBegin();
    auto* loaded = MakeView<CViewExternDllPage>();
    {
        CArchive ar(&file, CArchive::load);
        loaded->SerializeViewExtra(ar);
    }
    EXPECT_STREQ("demo_plugin.dll", loaded->GetPluginPageInfo().pluginName);
    // Only the page on top is painted.
    saved->DestroyWindow();
    loaded->Invalidate();
    RunUntilIdle();
    ASSERT_NE(nullptr, loaded->GetPluginView()) << "the first painting opens the page for its record";
    EXPECT_EQ(CViewExternDllPage::PluginFolder() + "demo_plugin.dll", loaded->GetPluginPath());
    EXPECT_EQ("create", Calls());
}

} // namespace

namespace {

// A plug-in that exports nothing but "Ravo_CreateView": the page still hosts its window and calls
// none of the functions the library lacks.
TEST_F(ViewExternDllPageTest, APluginThatOnlyCreatesItsWindowIsHostedAndNeverCalledForMore) {
    const CString folder = CViewExternDllPage::PluginFolder();
    std::filesystem::copy_file(CREATE_ONLY_PLUGIN_PATH,
                               platform::NativePath(static_cast<LPCSTR>(folder)) + "create_only_plugin.so",
                               std::filesystem::copy_options::overwrite_existing);
    HMODULE createOnly = LoadLibrary(folder + "create_only_plugin.dll");
    ASSERT_NE(nullptr, createOnly);
    auto takeOwn = reinterpret_cast<TakePluginCalls>(GetProcAddress(createOnly, "DemoPlugin_TakeCalls"));
    ASSERT_NE(nullptr, takeOwn);
    const auto calls = [&] {
        char text[512];
        takeOwn(text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(nullptr, GetProcAddress(createOnly, "Ravo_SetStockInfo"));

    CViewExternDllPage* page = PageNaming("create_only_plugin.dll");
    ASSERT_NE(nullptr, page->GetPluginView());
    EXPECT_EQ("create", calls());
    ExpectPluginCoversDrawRect(page);

    EXPECT_EQ(1, page->SetCode(&stock, 1, nullptr, nullptr)) << "the page takes the code itself";
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "600000");
    CString shown;
    page->GetPluginView()->GetWindowText(shown);
    EXPECT_EQ("演示插件", shown);
    EXPECT_EQ(0, page->SendMessage(CViewExternDllPage::kReleasePluginMessage, 0, 0));
    EXPECT_EQ("", calls()) << "nothing to release the window with";

    page->DestroyWindow();
    EXPECT_EQ("gone", calls()) << "the window goes with the page";
    EXPECT_EQ("", Calls()) << "the demo plug-in heard nothing";
    FreeLibrary(createOnly);
}

} // namespace
