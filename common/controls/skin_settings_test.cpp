/*
 * Checks the skin paths, folder creation, button settings, fonts and the scoped lock against real
 * files, fonts and threads. The file tests work below the fixture's program folder, and the skin
 * state is reset after each of them.
 */
#include "common/controls/skin_settings.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

class SkinSettingsTest : public ProgramFolderTest {
protected:
    // The skin paths are process-wide, so without this reset one test's folder would still be set
    // in the next. The first test relies on it when it expects an empty folder at its start.
    void TearDown() override { platform::BringStatesToRest(); }
    bool Exists(const CString& path) { return _access(path, 0) == 0; }
};

TEST_F(SkinSettingsTest, TheSkinNameGivesTheFolderMadeWithItsParentsAndTheSettingsFile) {
    EXPECT_TRUE(GetSkinDir().IsEmpty());
    ASSERT_FALSE(Exists(app + "Skins"));
    const CString folder = InitSkinPaths("3.14经典皮肤");
    EXPECT_EQ(std::string(app + "Skins\\3.14经典皮肤\\"), std::string(folder));
    EXPECT_EQ(std::string(folder), std::string(GetSkinDir()));
    EXPECT_EQ(std::string(app + "Skins\\3.14经典皮肤\\3.14经典皮肤.ini"), std::string(GetSkinSettingsFile()));
    EXPECT_TRUE(Exists(folder));
}

TEST_F(SkinSettingsTest, AnEmptyNameStillInsertsItsEmptyFolderName) {
    // The empty name leaves nothing between the two backslashes of the pattern, and the settings
    // file is then just ".ini".
    EXPECT_EQ(std::string(app + "Skins\\\\"), std::string(InitSkinPaths("")));
    EXPECT_EQ(std::string(app + "Skins\\\\.ini"), std::string(GetSkinSettingsFile()));
}

TEST_F(SkinSettingsTest, ANameThatWouldLeaveTheSkinsFolderGivesTheDefaultSkin) {
    for (const char* name : {"..\\..\\etc", "a/b", "..", "x\\y"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::string(app + "Skins\\3.14经典皮肤\\"), std::string(InitSkinPaths(name)));
    }
    // The returned path alone would not show a stray folder: making "a/b" or "x\y" as given would
    // leave "a" or "x" below Skins.
    EXPECT_FALSE(Exists(app + "Skins\\a"));
    EXPECT_FALSE(Exists(app + "Skins\\x"));
    EXPECT_FALSE(Exists(app + "etc"));
}

TEST_F(SkinSettingsTest, AllLevelsMakeTheFoldersOfTheDirectoryPartOnly) {
    struct Case {
        const char* path;
        bool allLevels;
        std::vector<const char*> made;
        std::vector<const char*> notMade;
    };
    // Each case has its own top folder, so none finds what another made. All are expected to
    // return true, even "t4\a", where the parent is missing and nothing is made; the lists of
    // folders tell the cases apart.
    const Case cases[] = {
        {"t1\\a\\b", true, {"t1\\a"}, {"t1\\a\\b"}},
        {"t2\\a\\b\\", true, {"t2\\a", "t2\\a\\b"}, {}},
        {"t3", false, {"t3"}, {}},
        {"t4\\a", false, {}, {"t4", "t4\\a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(CreateDirectoryTree(app + c.path, c.allLevels));
        for (const char* made : c.made)
            EXPECT_TRUE(Exists(app + made)) << made;
        for (const char* notMade : c.notMade)
            EXPECT_FALSE(Exists(app + notMade)) << notMade;
    }
    // A level below a plain file cannot be made.
    ASSERT_TRUE(WriteIniString("s", "k", "v", app + "plain"));
    EXPECT_FALSE(CreateDirectoryTree(app + "plain\\sub\\", true));
}

TEST_F(SkinSettingsTest, ButtonSettingsNeedTwoFieldsAndKeepWhatTheyDoNotGive) {
    InitSkinPaths("3.14经典皮肤");
    struct Case {
        const char* value;
        bool found;
        ButtonSkinItem expected;
    };
    // Its values differ from those the entries give, so a field that was kept can be told from one
    // that was read.
    const ButtonSkinItem preset{7, 1, 9, "旧提示"};
    const Case cases[] = {
        {"60;4", true, {60, 4, 9, "旧提示"}},
        {"60;4;Refresh", true, {60, 4, 9, "Refresh"}},
        {"60;4;Refresh;3", true, {60, 4, 3, "Refresh"}},
        {"60;4;;", true, {60, 4, 9, ""}},
        {"x;4", true, {0, 4, 9, "旧提示"}},
        {"60", false, preset},
        {nullptr, false, preset},
    };
    // Each case gets its own key, from 1001 on. The case with a null value writes none and so
    // tests a missing entry.
    UINT id = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(no entry)");
        CString key;
        key.Format("%u", ++id);
        if (c.value != nullptr) {
            ASSERT_TRUE(WriteIniString("按钮设置", key, c.value, GetSkinSettingsFile()));
        }
        // A fresh copy for each case, so nothing read earlier can pass for a kept value.
        ButtonSkinItem item = preset;
        EXPECT_EQ(c.found, ReadButtonSetting(id, item, nullptr));
        EXPECT_EQ(c.expected.frameWidth, item.frameWidth);
        EXPECT_EQ(c.expected.frameCount, item.frameCount);
        EXPECT_EQ(c.expected.extra, item.extra);
        EXPECT_EQ(std::string(c.expected.tip), std::string(item.tip));
    }
    // Another settings file is read when one is named; a missing one reads as nothing.
    ASSERT_TRUE(WriteIniString("按钮设置", "5", "20;2;其他", app + "other.ini"));
    ButtonSkinItem item;
    EXPECT_TRUE(ReadButtonSetting(5, item, app + "other.ini"));
    EXPECT_EQ(20, item.frameWidth);
    EXPECT_FALSE(ReadButtonSetting(5, item, app + "missing.ini"));
}

TEST_F(SkinSettingsTest, AnEmptyFaceGivesThePlainSixteenPixelSongFont) {
    // With an empty face the size 12 and the style bits are ignored: the height is 16 and the
    // weight normal. The second font below names a face, and there size 12 gives -12 and style 2
    // gives weight 700. A negative lfHeight is a character height.
    std::unique_ptr<CFont> font(CreateFontObject("", 12, 2 | 4 | 8));
    ASSERT_NE(font, nullptr);
    LOGFONT log{};
    font->GetLogFont(&log);
    EXPECT_EQ(-16, log.lfHeight);
    EXPECT_EQ(400, log.lfWeight);
    EXPECT_FALSE(log.lfItalic);
    EXPECT_FALSE(log.lfUnderline);
    EXPECT_STREQ("宋体", log.lfFaceName);
    std::unique_ptr<CFont> bold(CreateFontObject("黑体", 12, 2));
    ASSERT_NE(bold, nullptr);
    bold->GetLogFont(&log);
    EXPECT_EQ(-12, log.lfHeight);
    EXPECT_EQ(700, log.lfWeight);
}

TEST(ScopedMutexLockTest, HoldsTheMutexForItsLifetimeOrNothing) {
    std::mutex mutex;
    {
        ScopedMutexLock lock(&mutex);
        bool taken = true;
        // The attempt is made on another thread because calling try_lock on a std::mutex the same
        // thread already holds is undefined.
        std::thread other([&] {
            taken = mutex.try_lock();
            // Gives the mutex back if the attempt succeeds, so a failing test does not leave it
            // locked by a finished thread.
            if (taken)
                mutex.unlock();
        });
        // Joined before the check, so that taken has its final value and is not read while being
        // written.
        other.join();
        EXPECT_FALSE(taken);
    }
    ASSERT_TRUE(mutex.try_lock());
    mutex.unlock();
    // Passes if building and destroying a lock without a mutex does no harm.
    ScopedMutexLock nothing(nullptr);
}

TEST(SkinImageSetTest, TheSetIsNeverActive) {
    EXPECT_FALSE(CSkinImageSet::Get().IsActive());
}

} // namespace
