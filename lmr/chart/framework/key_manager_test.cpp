/*
 * Checks dispatch, the text form of hot keys and the settings files without any window, passing a
 * null view. The file tests write real files in the test folder, some through LoadSaveKeySettings
 * and some byte by byte, so they pin the file layout as well as the round trip. Loading clears the
 * tables first, so what a test finds after a successful load came from the file.
 */
#include "lmr/chart/framework/key_manager.h"

#include "platform/base/archive.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Notes the function id of each handler reached. The answer of function 6 includes the repeat
// count, so a test can see that it was passed through.
struct RecordingKeyManager : CKeyManager {
    int OnKeyPrevPeriod(CUOView*, UINT repeat, UINT) override {
        calls.push_back(6);
        return static_cast<int>(1024 + repeat);
    }
    int OnKeyStockInfo(CUOView*) override {
        calls.push_back(8);
        return 1024;
    }
    std::vector<int> calls;
};

// The process id keeps test programs running side by side from sharing a file.
std::string KeyTestPath(const char* name) {
    return ::testing::TempDir() + name + std::to_string(getpid());
}

std::string ReadKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteKeyFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

class KeyManagerTest : public ::testing::Test {
protected:
    // The tables outlive a test, so bindings left in them would show up in the next one.
    void TearDown() override { ClearKeySettings(); }
};

// 0x0C is Ctrl with Shift; 0x1C adds Alt and 0x08 drops Shift, and neither matches the binding.
// Function 16 is bound but has no handler, so it answers like an unbound key.
TEST_F(KeyManagerTest, BindingsMatchTheExactModifierSet) {
    RecordingKeyManager keys;
    EXPECT_EQ(kNoKeyFunction, keys.DispatchKeyCode(MakeKeyCodeOf(0x0C, 0x74), 1, 0, nullptr));
    SetHotKeyFunction(0x0C, 0x74, 8);
    SetHotKeyFunction(0, 0x21, 6);
    SetHotKeyFunction(0, 0x22, 16);
    EXPECT_EQ(1024, keys.DispatchKeyCode(MakeKeyCodeOf(0x0C, 0x74), 1, 0, nullptr));
    EXPECT_EQ(kNoKeyFunction, keys.DispatchKeyCode(MakeKeyCodeOf(0x1C, 0x74), 1, 0, nullptr));
    EXPECT_EQ(kNoKeyFunction, keys.DispatchKeyCode(MakeKeyCodeOf(0x08, 0x74), 1, 0, nullptr));
    // Function 6 answers 1024 plus the repeat count of 3.
    EXPECT_EQ(1027, keys.DispatchKeyCode(MakeKeyCodeOf(0, 0x21), 3, 0, nullptr));
    EXPECT_EQ(kNoKeyFunction, keys.DispatchKeyCode(MakeKeyCodeOf(0, 0x22), 1, 0, nullptr));
    EXPECT_EQ((std::vector<int>{8, 6}), keys.calls);
}

TEST_F(KeyManagerTest, HotKeyTextRoundTrip) {
    EXPECT_EQ(CString("Ctrl+Alt+A"), FormatHotKey({0x18, 0x41}));
    EXPECT_EQ(CString(), FormatHotKey({}));
    const struct {
        WORD key;
        const char* name;
    } names[] = {{0x70, "F1"}, {0x7B, "F12"}, {0x61, "1"}, {0x20, ""}, {0x35, "5"}, {0x5A, "Z"}};
    for (const auto& n : names)
        EXPECT_EQ(CString(n.name), GetKeyName(n.key)) << n.key;
    const struct {
        const char* text;
        WORD modifiers;
        WORD key;
    } parsed[] = {{"ctrl+shift+f10", 0x0C, 0x79}, {"Alt", 0x10, 0x41}, {"", 0, 0}, {"Shift++B", 0x04, 0x42}};
    for (const auto& p : parsed) {
        // Starts from junk values to prove that parsing overwrites both fields, even for an empty
        // text.
        KeyCombination combination{0xFF, 0xFF};
        ParseHotKey(p.text, combination);
        EXPECT_EQ(p.modifiers, combination.modifiers) << p.text;
        EXPECT_EQ(p.key, combination.virtualKey) << p.text;
    }
}

TEST_F(KeyManagerTest, AKeyFileNamedTheWindowsWayIsSavedAndLoadedBack) {
    std::string windowsPath = KeyTestPath("keys_windows");
    // Turns the path's separators into backslashes. The file is removed at the end under its slash
    // name, the same place the save is expected to reach.
    for (char& c : windowsPath)
        if (c == '/')
            c = '\\';
    AddDefaultKeyRows();
    ASSERT_EQ(1, LoadSaveKeySettings(windowsPath.c_str(), 0));
    ASSERT_EQ(1, LoadSaveKeySettings(windowsPath.c_str(), 1));
    EXPECT_EQ(9u, GetKeyFunctionTable().size());
    std::remove(KeyTestPath("keys_windows").c_str());
}

TEST_F(KeyManagerTest, DefaultRowsSaveAndLoadBack) {
    const std::string path = KeyTestPath("keys_default");
    AddDefaultKeyRows();
    ASSERT_EQ(1, LoadSaveKeySettings(path.c_str(), 0));
    size_t rowBytes = 0;
    // A row takes 4 bytes of id, a length byte and the name, one length byte for the empty code,
    // and 2 bytes each for modifiers and key.
    for (const KeyPageInfo* row : GetKeyFunctionTable())
        rowBytes += 4 + 1 + row->name.GetLength() + 1 + 2 + 2;
    const std::string bytes = ReadKeyFile(path);
    // The 16-byte header, the row count, the rows, then two zero counts for the wizard codes and
    // hot keys.
    EXPECT_EQ(16 + 4 + rowBytes + 4 + 4, bytes.size());
    // The low byte of the row count, which follows the header.
    EXPECT_EQ(9, bytes[16]);
    ASSERT_EQ(1, LoadSaveKeySettings(path.c_str(), 1));
    ASSERT_EQ(9u, GetKeyFunctionTable().size());
    EXPECT_EQ(CString("日线/分时走势切换"), GetKeyFunctionTable()[4]->name);
    EXPECT_EQ(8, GetKeyFunctionTable()[8]->id);
    std::remove(path.c_str());
}

TEST_F(KeyManagerTest, RepeatedWizardCodeKeepsTheFirst) {
    const std::string path = KeyTestPath("keys_wizard");
    std::string bytes(16, '\0');
    const auto putInt = [&bytes](int v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    // No rows, then two wizard codes with the same text.
    putInt(0);
    putInt(2);
    // One length byte and two characters. The literal is split because a hex escape would
    // otherwise take the digits 61 as its own.
    bytes += std::string("\x02"
                         "61",
                         3);
    putInt(4);
    bytes += std::string("\x02"
                         "61",
                         3);
    putInt(5);
    putInt(0);
    WriteKeyFile(path, bytes);
    ASSERT_EQ(1, LoadSaveKeySettings(path.c_str(), 1));
    EXPECT_EQ(4, FindWizardCodeFunction("61"));
    std::remove(path.c_str());
}

TEST_F(KeyManagerTest, BadFilesEndTheLoadAndAreKept) {
    const std::string path = KeyTestPath("keys_bad");
    // The first file ends inside the header, the second promises a huge number of rows and holds
    // none, and the third ends while its only row is being read.
    const std::string cases[] = {
        std::string(10, '\0'),
        std::string(16, '\0') + std::string("\x7F\xFF\xFF\x7F", 4),
        std::string(16, '\0') + std::string("\x01\0\0\0\x05\0\0\0\xFF\xFF\xFF", 11),
    };
    for (const std::string& bytes : cases) {
        WriteKeyFile(path, bytes);
        EXPECT_EQ(0, LoadSaveKeySettings(path.c_str(), 1));
        // A failed load must leave the file's bytes as they were.
        EXPECT_EQ(bytes, ReadKeyFile(path));
    }
    EXPECT_EQ(0, LoadSaveKeySettings((path + "_missing").c_str(), 1));
    std::remove(path.c_str());
}

TEST_F(KeyManagerTest, SaveLeavesTheTargetWhenItCannotWrite) {
    // The folder does not exist, so the save cannot create its file and must answer 0.
    const std::string path = ::testing::TempDir() + "no_such_folder_keys/x";
    AddDefaultKeyRows();
    EXPECT_EQ(0, LoadSaveKeySettings(path.c_str(), 0));
}
