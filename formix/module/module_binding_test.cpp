// The main program's side: the built module loaded from the program folder by its Windows name, its
// exports bound by name, started, closed and unloaded.
#include "formix/library/formix_host_test_support.h"

#include "platform/base/modules.h"
#include "platform/testing/shared_object_symbols.h"
#include "platform/window/win_app.h"

namespace {

using formix_testing::FormulaHost;

// The cast takes the caller's word for the signature, and a name the module does not export comes
// back as null, so the tests assert the bound pointers before calling through them.
template <typename Proc> Proc Bind(HMODULE module, const char* name) {
    return reinterpret_cast<Proc>(GetProcAddress(module, name));
}

TEST(FormixModuleTest, ModuleShowsExactlyItsSevenExports) {
    // The whole list is compared in order, so an added export fails the test just as a missing or
    // renamed one does.
    EXPECT_EQ(
        platform::testing::DefinedDynamicNames(FORMIX_MODULE_PATH),
        (std::vector<std::string>{"SetControlColor", "UOFindExpression", "UOShowExpression",
                                  "ZovCloseCompile", "ZovOnMessage", "ZovOpenCompile", "ZovOpenExpress"}));
}

TEST(FormixModuleTest, HostStartsClosesAndUnloadsTheModule) {
    UseTestProgramFolder();
    CWinApp hostApp("host");
    // The copy has to be in place before the load: the module lies in the program folder as
    // Formix.so but is asked for below as Formix.dll, so the load also exercises the translation
    // of the Windows name.
    std::filesystem::copy_file(FORMIX_MODULE_PATH, platform::testing::InProgramFolder("Formix.so"));
    FormulaHost host;
    host.AddFormula("MA", 1);
    HMODULE module = LoadLibrary("Formix.dll");
    ASSERT_NE(module, nullptr);
    // Loading the module must leave the host's application object as the current one; the same is
    // checked again after unloading.
    EXPECT_EQ(AfxGetApp(), &hostApp);
    auto open = Bind<ZovOpenCompileProc>(module, "ZovOpenCompile");
    auto close = Bind<ZovCloseCompileProc>(module, "ZovCloseCompile");
    auto find = Bind<UOFindExpressionProc>(module, "UOFindExpression");
    ASSERT_TRUE(open && close && find);
    const INT_PTR manager = open(host.window, nullptr, 2);
    ASSERT_NE(manager, 0);
    EXPECT_TRUE(::IsWindow(reinterpret_cast<HWND>(manager)));
    // Opening creates the manager's window without showing it.
    EXPECT_FALSE(::IsWindowVisible(reinterpret_cast<HWND>(manager)));
    EXPECT_EQ(host.Asked(0), 1);
    // The lookup ignores case, and comparing pointers shows that the module hands back the host's
    // own expression, not a copy of it.
    EXPECT_EQ(find("ma"), host.Mapped("MA", 1)->GetExpression());
    EXPECT_EQ(close(0), 0);
    // Messages still waiting are served first, so the window is looked at only once closing has
    // run its course.
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(::IsWindow(reinterpret_cast<HWND>(manager)));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(AfxGetApp(), &hostApp);
}

// The module's request table opens the tools: the alarm manager appears, and goes before the module.
TEST(FormixModuleTest, TheModuleOpensItsToolsAndEndsThemWhenUnloaded) {
    UseTestProgramFolder();
    std::filesystem::copy_file(FORMIX_MODULE_PATH, platform::testing::InProgramFolder("Formix.so"));
    FormulaHost host;
    HMODULE module = LoadLibrary("Formix.dll");
    ASSERT_NE(module, nullptr);
    auto open = Bind<ZovOpenCompileProc>(module, "ZovOpenCompile");
    auto request = Bind<ZovOpenExpressProc>(module, "ZovOpenExpress");
    ASSERT_TRUE(open && request);
    open(host.window, nullptr, 2);
    ExpressRequest alarms;
    alarms.Init(0xE00);
    ExpressCall call{0, &alarms};
    EXPECT_NE(request(SW_SHOW, &call), 0);
    const HWND manager = ::FindWindow(nullptr, "预警");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(::IsWindowVisible(manager));
    // ZovCloseCompile is not called in this test, so unloading alone has to end the tool's window.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(::IsWindow(manager));
}

// Unloading with the manager still there ends it before the module's code goes.
TEST(FormixModuleTest, UnloadingWithTheManagerOpenEndsIt) {
    UseTestProgramFolder();
    std::filesystem::copy_file(FORMIX_MODULE_PATH, platform::testing::InProgramFolder("Formix.so"));
    FormulaHost host;
    host.AddFormula("MA", 1);
    HMODULE module = LoadLibrary("Formix.dll");
    ASSERT_NE(module, nullptr);
    auto open = Bind<ZovOpenCompileProc>(module, "ZovOpenCompile");
    const HWND manager = reinterpret_cast<HWND>(open(host.window, nullptr, 2));
    ASSERT_TRUE(::IsWindow(manager));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(::IsWindow(manager));
    // The formula added above has left the host's map too, so unloading clears the shared table as
    // well as the window.
    EXPECT_EQ(host.maps[0]->GetCount(), 0);
}

} // namespace
