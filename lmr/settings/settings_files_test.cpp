/*
 * Checks the settings object's INI functions against small files written for each test: which of
 * two files wins, what is left untouched on failure, how section lists are joined, and what each
 * edit kind does. Results are read back through separate INI helpers where the file itself
 * matters, so a write is not judged by the reader under test.
 */
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Takes the base fixture unchanged; its default settings file with key=default in [s] is what the
// cases without file names read.
class SettingsFilesTest : public SettingsFolderTest {};

TEST_F(SettingsFilesTest, TwoFileRule) {
    const CString one = WriteSettingsTestFile("one.ini", "[s]\r\nk=1\r\nempty=\r\nonly1=a\r\n");
    const CString two = WriteSettingsTestFile("two.ini", "[s]\r\nk=2\r\nempty=\r\nonly2=b\r\n");
    const CString twoEmpty = WriteSettingsTestFile("two-empty.ini", "[s]\r\nk=\r\n");
    const CString missing = SettingsTestFile("missing.ini");
    // In each case the value starts as "caller", so that text in the last column means the read
    // left the output alone.
    struct Case {
        const char* what;
        const char* key;
        CString first, second;
        int result;
        const char* value;
    } cases[] = {
        {"second overrides", "k", one, two, 1, "2"},
        {"empty second never overrides", "k", one, twoEmpty, 1, "1"},
        {"first only", "only1", one, two, 1, "a"},
        {"second only", "only2", one, two, 1, "b"},
        {"second alone", "k", CString(), two, 1, "2"},
        {"missing first reads second", "k", missing, two, 1, "2"},
        {"missing and no second", "k", missing, CString(), 0, "caller"},
        {"empty everywhere", "empty", one, two, 0, "caller"},
        {"default file", "key", CString(), CString(), 1, "default"},
    };
    for (const Case& c : cases) {
        CString value = "caller";
        EXPECT_EQ(c.result, data().ReadSetting("s", c.key, &value, c.first, c.second)) << c.what;
        EXPECT_EQ(CString(c.value), value) << c.what;
    }
    // Again without file names, now from an empty string: the default file answers with 1.
    CString value;
    EXPECT_EQ(1, data().ReadSetting("s", "key", &value, CString(), CString()));
}

TEST_F(SettingsFilesTest, LongValuesArriveCut) {
    const CString file = WriteSettingsTestFile("long.ini", "[s]\r\nk=" + std::string(1500, 'x') + "\r\n");
    CString value;
    ASSERT_EQ(1, data().ReadSetting("s", "k", &value, file, CString()));
    // The limit passed is 1023 with the terminator, so 1022 of the 1500 characters arrive.
    EXPECT_EQ(1022, value.GetLength());
}

TEST_F(SettingsFilesTest, WritesNeverCreateAFile) {
    const CString missing = SettingsTestFile("missing.ini");
    const CString second = WriteSettingsTestFile("second.ini", "[s]\r\n");
    EXPECT_EQ(0, data().WriteSetting("s", "k", "v", missing, CString()));
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(missing))));
    // The missing first file is passed over and the second alone decides the result.
    EXPECT_EQ(1, data().WriteSetting("s", "k", "v", missing, second));
    EXPECT_EQ(CString("v"), ReadIniText("s", "k", "", second));

    const CString first = WriteSettingsTestFile("first.ini", "[s]\r\n");
    // With both files present, one call changes both.
    EXPECT_EQ(1, data().WriteSetting("s", "k", "w", first, second));
    EXPECT_EQ(CString("w"), ReadIniText("s", "k", "", first));
    EXPECT_EQ(CString("w"), ReadIniText("s", "k", "", second));
}

TEST_F(SettingsFilesTest, SectionListsKeepDuplicatesAndFallBackToLines) {
    const CString one = WriteSettingsTestFile("one.ini", "[s]\r\na=1\r\nb=2\r\n[t]\r\n");
    // The header differs in case from the section asked for and still has to match. The key b is
    // in both files and is listed twice, giving a, b, b.
    const CString two = WriteSettingsTestFile("two.ini", "[S]\r\nb=3\r\n");
    CStringArray names;
    EXPECT_EQ(1, data().ReadSettingSection("s", &names, one, two));
    ASSERT_EQ(3, names.GetSize());
    EXPECT_EQ(CString("a"), names[0]);
    EXPECT_EQ(CString("b"), names[1]);
    EXPECT_EQ(CString("b"), names[2]);

    const CString lines = WriteSettingsTestFile(
        "lines.ini", "[other]\r\nx=1\r\n[List]\r\nfirst line\r\n\r\nthird\r\n[next]\r\ny=2\r\n");
    CStringArray text;
    // The section is asked for as "list" while the file has [List], so the search for text lines
    // ignores case too.
    data().ReadSettingSection("list", &text, lines, CString());
    // A section without key lines arrives as its text lines, the empty one included.
    EXPECT_EQ((std::vector<CString>{"first line", "", "third"}),
              std::vector<CString>(text.GetData(), text.GetData() + text.GetSize()));

    CStringArray sections;
    // A null section lists the section names, here s and t.
    data().ReadSettingSection(nullptr, &sections, one, CString());
    ASSERT_EQ(2, sections.GetSize());
    EXPECT_EQ(CString("t"), sections[1]);

    const CString empty = WriteSettingsTestFile("empty.ini", "");
    CStringArray fromSecond;
    // An empty first file makes the result 0, yet the name from the second file is still added;
    // callers cannot take 0 to mean an empty list.
    EXPECT_EQ(0, data().ReadSettingSection("S", &fromSecond, empty, two));
    EXPECT_EQ(1, fromSecond.GetSize());
}

TEST_F(SettingsFilesTest, IntegersAndIntegerLists) {
    const CString file = WriteSettingsTestFile("ints.ini", "[s]\r\nn=42\r\nlist=5;;7;\r\n");
    int n = -1;
    EXPECT_EQ(1, data().ReadSettingInt("s", "n", &n, file));
    EXPECT_EQ(42, n);
    // The missing file leaves n at the 42 of the read before.
    EXPECT_EQ(0, data().ReadSettingInt("s", "n", &n, SettingsTestFile("none.ini")));
    EXPECT_EQ(42, n);
    CUIntArray values;
    // The empty pieces in "5;;7;" are skipped and do not become zeros.
    EXPECT_EQ(1, data().ReadSettingIntList("s", "list", &values, file));
    ASSERT_EQ(2, values.GetSize());
    EXPECT_EQ(5u, values[0]);
    EXPECT_EQ(7u, values[1]);
    EXPECT_EQ(0, data().ReadSettingIntList("s", "absent", &values, file));
}

TEST_F(SettingsFilesTest, EditingKeysByKind) {
    // Section b spells the key in upper case, so the rename below has to ignore case to reach it.
    const std::string content = "[a]\r\nk=1\r\nx=1\r\n[b]\r\nK=2\r\n[c]\r\nk=3\r\n";
    const CString file = WriteSettingsTestFile("edit.ini", content);
    EXPECT_EQ(1, data().EditSettingKey("n", "a", file, 2, nullptr, nullptr));
    // Kind 2 puts the new key after the section's existing ones.
    EXPECT_EQ(CString("n"), [&] {
        CStringArray keys;
        ReadIniKeyNames("a", keys, file);
        return keys[keys.GetSize() - 1];
    }());
    EXPECT_EQ(1, data().EditSettingKey("x", "a", file, 4, nullptr, nullptr));
    EXPECT_EQ(CString("gone"), ReadIniText("a", "x", "gone", file));
    // Kind 5 is not handled: it returns 1 and changes nothing.
    EXPECT_EQ(1, data().EditSettingKey("x", "a", file, 5, nullptr, nullptr));
    // The null section is fine here, as kind 6 goes through all of them. The old values 1, 2 and 3
    // are lost, and each renamed key is empty.
    EXPECT_EQ(1, data().EditSettingKey("k", nullptr, file, 6, "renamed", nullptr));
    for (const char* section : {"a", "b", "c"}) {
        EXPECT_EQ(CString("gone"), ReadIniText(section, "k", "gone", file)) << section;
        EXPECT_EQ(CString(""), ReadIniText(section, "renamed", "absent", file)) << section;
    }
    // Section b held just the renamed key, so it ends with no keys at all.
    EXPECT_EQ(1, data().EditSettingKey("renamed", nullptr, file, 3, nullptr, nullptr));
    CStringArray left;
    ReadIniKeyNames("b", left, file);
    EXPECT_EQ(0, left.GetSize());

    const CString created = SettingsTestFile("created.ini");
    // With a null key the kind does not matter; the call creates the file and stops.
    EXPECT_EQ(1, data().EditSettingKey(nullptr, "s", created, 2, nullptr, nullptr));
    EXPECT_TRUE(std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(created))));
    // The first name is null, not empty, which is what lets the second one be used.
    EXPECT_EQ(1, data().EditSettingKey("k", "s", nullptr, 2, nullptr, created));
    EXPECT_EQ(CString(""), ReadIniText("s", "k", "absent", created));
}
