#include "platform/base/registry.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using platform::testing::ReadTestFile;
using platform::testing::TestRegistryFolder;

namespace {

std::string bytes(const void* data, size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

// A value read through the query calls: its type and its data.
struct Queried {
    LONG result;
    DWORD type = 0;
    std::string data;
};

Queried query(HKEY key, const char* name) {
    Queried out;
    DWORD size = 0;
    out.result = RegQueryValueEx(key, name, nullptr, &out.type, nullptr, &size);
    if (out.result != ERROR_SUCCESS)
        return out;
    std::vector<BYTE> buffer(size + 1);
    out.result = RegQueryValueEx(key, name, nullptr, &out.type, buffer.data(), &size);
    out.data = bytes(buffer.data(), size);
    return out;
}

HKEY create(HKEY parent, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

// The names an enumeration call (subkeys or values) gives, index by index until it has no more.
template <typename EnumCall> std::vector<std::string> enumeratedNames(HKEY key, EnumCall enumerate) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof(name);
        LONG result = enumerate(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        EXPECT_EQ(result, ERROR_SUCCESS);
        names.emplace_back(name, size);
    }
    return names;
}

std::vector<std::string> subkeyNames(HKEY key) {
    return enumeratedNames(key, RegEnumKeyEx);
}

std::vector<std::string> valueNames(HKEY key) {
    return enumeratedNames(key, RegEnumValue);
}

// Runs `check` in a new process, whose caches start empty, so it sees only what is on disk.
bool checkInFreshProcess(const std::function<bool()>& check) {
    pid_t child = fork();
    if (child == 0)
        _exit(check() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Registry, ValuesOfEachTypeRoundTripThroughTheHiveFile) {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Vendor\\Program");
    const DWORD number = 0x1234ABCD;
    const BYTE blob[] = {0x00, 0xFF, 0x10};
    ASSERT_EQ(RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("hello"), 6),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Path", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%HOME%\\x"), 9),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8),
              ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(ReadTestFile(TestRegistryFolder() + "HKEY_CURRENT_USER.reg"),
              "; lmr registry: HKEY_CURRENT_USER\n"
              "[Software]\n"
              "[Software\\Vendor]\n"
              "[Software\\Vendor\\Program]\n"
              "\"Text\"=sz:\"hello\"\n"
              "\"Path\"=expand_sz:\"%HOME%\\\\x\"\n"
              "\"Number\"=dword:1234ABCD\n"
              "\"Blob\"=hex:00FF10\n"
              "\"\"=sz:\"default\"\n");

    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"Text", REG_SZ, bytes("hello", 6)},      {"path", REG_EXPAND_SZ, bytes("%HOME%\\x", 9)},
        {"NUMBER", REG_DWORD, bytes(&number, 4)}, {"Blob", REG_BINARY, bytes(blob, sizeof(blob))},
        {"", REG_SZ, bytes("default", 8)},
    };
    auto allMatch = [&] {
        HKEY opened = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "software\\VENDOR\\program", 0, KEY_READ, &opened) !=
            ERROR_SUCCESS)
            return false;
        bool ok = true;
        for (const Case& c : cases) {
            Queried q = query(opened, c.name);
            EXPECT_EQ(q.result, ERROR_SUCCESS) << c.name;
            EXPECT_EQ(q.type, c.type) << c.name;
            EXPECT_EQ(q.data, c.data) << c.name;
            ok &= q.result == ERROR_SUCCESS && q.type == c.type && q.data == c.data;
        }
        RegCloseKey(opened);
        return ok;
    };
    EXPECT_TRUE(allMatch());
    EXPECT_TRUE(checkInFreshProcess(allMatch));
}

TEST(Registry, NamesAndDataWithSpecialBytesSurviveTheTextForm) {
    const std::string keyName = "100% [odd] 上海";
    const std::string valueName = "quote\" back\\ line\n tab\t 行情";
    const std::string text = std::string("a\x01z\"\\\r\n") + "深圳";
    HKEY key = create(HKEY_LOCAL_MACHINE, ("Software\\" + keyName).c_str());
    ASSERT_EQ(RegSetValueEx(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
    const BYTE odd[] = {'x', 0, 'y'};
    ASSERT_EQ(RegSetValueEx(key, "Odd", 0, REG_MULTI_SZ, odd, sizeof(odd)), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_TRUE(checkInFreshProcess([&] {
        HKEY opened = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ("Software\\" + keyName).c_str(), 0, KEY_READ, &opened) != 0)
            return false;
        HKEY software = nullptr;
        RegOpenKey(HKEY_LOCAL_MACHINE, "Software", &software);
        Queried q = query(opened, valueName.c_str());
        Queried multi = query(opened, "Odd");
        return subkeyNames(software) == std::vector<std::string>{keyName} && q.data == text + '\0' &&
               multi.type == REG_MULTI_SZ && multi.data == bytes(odd, sizeof(odd));
    }));
}

TEST(Registry, QueryReportsSizesAndShortBuffers) {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Sizes");
    // Written without its NUL: read back with one, as text readers expect.
    ASSERT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("abcdef"), 6),
              ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    char small[4] = "xy";
    size = sizeof(small);
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_STREQ(small, "xy");
    char exact[7];
    size = sizeof(exact);
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, reinterpret_cast<BYTE*>(exact), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(exact, "abcdef");
    EXPECT_EQ(RegQueryValueEx(key, "Absent", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST(Registry, EnumerationOrder) {
    HKEY root = create(HKEY_CURRENT_USER, "Software\\Enum");
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA"})
        RegCloseKey(create(root, name));
    EXPECT_EQ(subkeyNames(root), (std::vector<std::string>{"Alpha", "beta", "gamma"}));

    const DWORD one = 1;
    for (const char* name : {"z", "a", "m", "Z"})
        ASSERT_EQ(RegSetValueEx(root, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4),
                  ERROR_SUCCESS);
    EXPECT_EQ(valueNames(root), (std::vector<std::string>{"z", "a", "m"}));

    char name[3];
    DWORD size = sizeof(name);
    EXPECT_EQ(RegEnumKeyEx(root, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    size = 1;
    EXPECT_EQ(RegEnumValue(root, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    DWORD type = 0, data = 0, dataSize = sizeof(data);
    size = sizeof(name);
    EXPECT_EQ(RegEnumValue(root, 2, name, &size, nullptr, &type, reinterpret_cast<BYTE*>(&data), &dataSize),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "m");
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, 1u);
    RegCloseKey(root);
}

TEST(Registry, DeletionFollowsTheWindowsRules) {
    HKEY parent = create(HKEY_CURRENT_USER, "Software\\Del");
    HKEY child = create(parent, "Child");
    RegCloseKey(create(child, "Grandchild"));
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueEx(child, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteKey(parent, "Child"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(parent, "Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(child, "absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(child, "V"), ERROR_SUCCESS);
    EXPECT_EQ(query(child, "v").result, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(parent, "child\\GRANDCHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(parent, "Child"), ERROR_SUCCESS);

    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(parent, "Child", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(query(child, "v").result, ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(child, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4),
              ERROR_KEY_DELETED);
    EXPECT_TRUE(subkeyNames(parent).empty());
    RegCloseKey(child);
    RegCloseKey(parent);
}

TEST(Registry, HandlesAreCheckedAgainstTheTable) {
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_USERS, "A\\B", 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    HKEY again = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_USERS, "a\\b", 0, nullptr, 0, KEY_WRITE, nullptr, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_NE(key, again);
    EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(query(key, "x").result, ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x7777))), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);

    HKEY missing = reinterpret_cast<HKEY>(static_cast<uintptr_t>(1));
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Nothing\\Here", &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
}

TEST(Registry, FolderComesFromTheEnvironment) {
    struct Case {
        const char* registryDir;
        const char* configHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/r/dir", "/c", "/h", "/r/dir/"},
        {nullptr, "/c", "/h", "/c/lmr/registry/"},
        {"", "", "/h", "/h/.config/lmr/registry/"},
    };
    std::string savedRegistry = getenv("LMR_REGISTRY_DIR");
    const char* savedConfig = getenv("XDG_CONFIG_HOME");
    std::string config = savedConfig ? savedConfig : "";
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LMR_REGISTRY_DIR", c.registryDir);
        set("XDG_CONFIG_HOME", c.configHome);
        set("HOME", c.home);
        EXPECT_EQ(platform::RegistryFolder(), c.expected);
    }
    setenv("LMR_REGISTRY_DIR", savedRegistry.c_str(), 1);
    set("XDG_CONFIG_HOME", savedConfig ? config.c_str() : nullptr);
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
