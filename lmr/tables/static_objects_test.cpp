/*
 * Covers three separate things: the crash report's file name, creation of a class by its
 * registered name, and the news bar settings. The settings test saves and loads through a profile
 * in a test folder, so it checks the stored form as well as the values.
 */
#include "lmr/tables/crash_report_name.h"
#include "lmr/tables/news_bar_settings.h"

#include "common/config/config_test_support.h"
#include "platform/base/runtime_class.h"

namespace {

// A dot counts only after the last slash or backslash, so "Lmr.v2" and ".local" stay whole. An
// extension as short as ".ab" is kept and ".RPT" is added after it, while ".exe" and ".bin" are
// replaced.
TEST(CrashReportNameTest, OnlyALongExtensionOfTheFileNameIsReplaced) {
    struct Case {
        const char* program;
        const char* report;
    } cases[] = {
        {"C:\\Lmr\\lmr.exe", "C:\\Lmr\\lmr.RPT"},
        {"C:\\Lmr\\lmr", "C:\\Lmr\\lmr.RPT"},
        {"C:\\Lmr.v2\\lmr", "C:\\Lmr.v2\\lmr.RPT"},
        {"C:\\Lmr\\lmr.ab", "C:\\Lmr\\lmr.ab.RPT"},
        {"lmr.bin", "lmr.RPT"},
        {"/home/u/.local/lmr", "/home/u/.local/lmr.RPT"},
        {"/opt/lmr.d/lmr.bin", "/opt/lmr.d/lmr.RPT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.report), CrashReportName(c.program)) << c.program;
}

TEST(ClassRegistrationTest, AClassNothingRefersToIsFoundByName) {
    CObject* object = CRuntimeClass::CreateObject("CTablesRegisteredOnly");
    ASSERT_NE(nullptr, object);
    EXPECT_STREQ("CTablesRegisteredOnly", object->GetRuntimeClass()->m_lpszClassName);
    delete object;
}

TEST(NewsBarSettingsTest, DefaultsAreStoredWholeWithTheValuesInSlots) {
    const CString profile = UseTestProgramFolder() + "Quillmere.ini";
    EXPECT_FALSE(LoadNewsBarSettings(profile)) << "nothing stored yet";
    const NewsBarSettings defaults = DefaultNewsBarSettings();
    EXPECT_EQ(0x00FF00u, defaults.storedColour);
    EXPECT_EQ(-14, defaults.font.lfHeight);
    EXPECT_STREQ("宋体", defaults.font.lfFaceName);
    EXPECT_EQ(2306, defaults.flags);
    EXPECT_STREQ("自选板块", defaults.blockName);

    std::vector<UINT> values;
    for (UINT i = 0; i < 30; ++i)
        values.push_back(i == 1 ? 1234567 : i + 100);
    NewsBarSettings changed = defaults;
    changed.scrollInterval = 60;
    ASSERT_TRUE(SaveNewsBarSettings(changed, values, profile));
    const NewsBarSettings loaded = LoadNewsBarSettings(profile).value();
    EXPECT_EQ(60, loaded.scrollInterval);
    // Slots are 6 bytes wide, and a full one has no terminator, so the bytes are compared rather
    // than the text. The literal is split because "\0" directly followed by "12" would be read as
    // one octal escape.
    EXPECT_EQ(0, std::memcmp(loaded.valueSlots,
                             "100;\0\0"
                             "123456",
                             12));
    const std::vector<UINT> slots = NewsBarSlotValues(loaded);
    ASSERT_EQ(slots.size(), static_cast<size_t>(kNewsBarValueSlots));
    EXPECT_EQ(slots[1], 123456u); // a value longer than its slot is cut with it
    EXPECT_EQ(slots[26], 126u);
}

} // namespace
