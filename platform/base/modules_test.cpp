/*
 * Exercises the module functions with a small test library, from LoadLibrary through
 * GetProcAddress to FreeLibrary, and with the built-in system modules. Tests that need the library
 * in the program folder copy it there first and then ask for it by its Windows name. Error codes
 * are read directly after the call that failed, before another call can replace them.
 */
#include "platform/base/modules.h"

#include "platform/base/last_error.h"
#include "platform/base/processes.h"
#include "platform/base/program_folder.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using AnswerFunction = int (*)(int);

// Puts the test library into the program folder under the given file name.
void installModule(const std::string& fileName) {
    // copy_file without options throws when the target exists, so the program folder must not hold
    // this name yet.
    std::filesystem::copy_file(LMR_TEST_MODULE_PATH, platform::testing::InProgramFolder(fileName));
}

TEST(ModuleTest, DllNameLoadsTheSharedLibraryFromTheProgramFolder) {
    installModule("TestModule.so");
    HMODULE module = LoadLibrary("TestModule.dll");
    ASSERT_NE(module, nullptr);
    auto answer = reinterpret_cast<AnswerFunction>(GetProcAddress(module, "TestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(21), 42);
    // Cleared first, so the code checked below can only come from the failed lookup.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // An ordinal travels as the pointer value itself, here 1, and must be refused without being
    // read as text.
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(1)), nullptr);
    EXPECT_EQ(platform::ModulePath(module), platform::testing::InProgramFolder("TestModule.so"));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(ModuleTest, OtherSpellingsReachTheSameModuleAndCountReferences) {
    installModule("TestModule.so");
    HMODULE first = LoadLibrary("TestModule.dll");
    ASSERT_NE(first, nullptr);
    // Each successful load adds a reference, also under another spelling: one load above and three
    // here make four.
    const char* spellings[] = {"testmodule.DLL", "TestModule", "TESTMODULE.dll"};
    for (const char* name : spellings)
        EXPECT_EQ(LoadLibraryEx(name, nullptr, 0), first) << name;
    EXPECT_EQ(GetModuleHandle("TestModule.dll"), first);
    // The lookup comes before each release, so the fourth pass still finds the module and the
    // fourth FreeLibrary unloads it. GetModuleHandle must add no reference, or the lookup after
    // the loop would succeed.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GetModuleHandle("testmodule.dll"), first);
        EXPECT_TRUE(FreeLibrary(first));
    }
    EXPECT_EQ(GetModuleHandle("TestModule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(FreeLibrary(first));
}

TEST(ModuleTest, BareNamesAreNeverSearchedOutsideTheProgramFolder) {
    // The library exists next to the test program, but not in the program folder.
    EXPECT_EQ(LoadLibrary("TestModule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // The system loader would find this name on its own search path, so null shows that no such
    // search takes place.
    EXPECT_EQ(LoadLibrary("libc.so.6"), nullptr);
    // A path with a folder is used as given.
    HMODULE byPath = LoadLibrary(LMR_TEST_MODULE_PATH);
    ASSERT_NE(byPath, nullptr);
    EXPECT_NE(GetProcAddress(byPath, "TestModuleAnswer"), nullptr);
    FreeLibrary(byPath);
}

TEST(ModuleTest, AFileThatIsNoLibraryIsABadFormat) {
    // The file exists, which separates this failure from the ERROR_MOD_NOT_FOUND of an absent one.
    platform::testing::WriteTestFile("Broken.so", "not a library");
    EXPECT_EQ(LoadLibrary("Broken.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT));
}

TEST(ModuleTest, SystemModulesExportTheProcessFunctions) {
    HMODULE kernel = GetModuleHandle("KERNEL32.DLL");
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(GetProcAddress(kernel, "CreateToolhelp32Snapshot"),
              reinterpret_cast<FARPROC>(&CreateToolhelp32Snapshot));
    EXPECT_EQ(GetProcAddress(kernel, "Process32Next"), reinterpret_cast<FARPROC>(&Process32Next));
    // EnumProcesses belongs to the other system module; each of the two answers for its own names.
    EXPECT_EQ(GetProcAddress(kernel, "EnumProcesses"), nullptr);

    HMODULE psapi = LoadLibrary("PSAPI.DLL");
    ASSERT_NE(psapi, nullptr);
    EXPECT_EQ(GetModuleHandle("psapi.dll"), psapi);
    // The exported name ends in A, while the function it leads to has no such ending here.
    EXPECT_EQ(GetProcAddress(psapi, "GetModuleFileNameExA"), reinterpret_cast<FARPROC>(&GetModuleFileNameEx));
    EXPECT_EQ(GetProcAddress(psapi, "EnumProcessModules"), reinterpret_cast<FARPROC>(&EnumProcessModules));
    EXPECT_TRUE(FreeLibrary(psapi));
}

TEST(ModuleTest, RichEditLibraryIsBuiltIn) {
    HMODULE richEdit = LoadLibrary("RICHED20.DLL");
    ASSERT_NE(richEdit, nullptr);
    EXPECT_EQ(GetModuleHandle("riched20.dll"), richEdit);
    EXPECT_TRUE(FreeLibrary(richEdit));
}

TEST(ModuleTest, NullNamesTheRunningProgram) {
    HMODULE program = GetModuleHandle(nullptr);
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(platform::ModulePath(program), platform::ProgramPath());
    EXPECT_EQ(GetProcAddress(program, "NoSuchEntry"), nullptr);
}

} // namespace
