#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

class UoToolsSettingsTest : public ProgramFolderTest {};

TEST_F(UoToolsSettingsTest, DownloadStateRoundTripsAndForgetsVanishedFiles) {
    WriteTestFile("Down\\quote.zip", "zip bytes");
    const CString folder = app + "Down\\";
    DownloadStateRecord written;
    for (int i = 0; i < 16; ++i)
        written.bytes[i] = static_cast<BYTE>(i * 17);
    EXPECT_NE(0, CUOTools::WriteDownloadState(&written, folder, "quote.zip", "DownLoadCfg.cfg"));
    EXPECT_EQ(0, CUOTools::WriteDownloadState(nullptr, folder, "quote.zip", "DownLoadCfg.cfg"));

    DownloadStateRecord read{};
    EXPECT_NE(0, CUOTools::ReadDownloadState(&read, folder, "quote.zip", "DownLoadCfg.cfg"));
    EXPECT_EQ(0, memcmp(written.bytes, read.bytes, 16));
    EXPECT_EQ(0, CUOTools::ReadDownloadState(nullptr, folder, "quote.zip", "DownLoadCfg.cfg"));

    // The file is gone: its section goes too.
    ASSERT_TRUE(DeleteFile(folder + "quote.zip"));
    EXPECT_EQ(0, CUOTools::ReadDownloadState(&read, folder, "quote.zip", "DownLoadCfg.cfg"));
    CStringArray sections;
    EXPECT_EQ(0, ReadIniKeyNames(nullptr, sections, folder + "DownLoadCfg.cfg"));
}

TEST_F(UoToolsSettingsTest, OnlineInfoSectionsAndKeys) {
    EXPECT_FALSE(CUOTools::HasOnlineInfo());
    WriteTestFile("Setting\\InfoTree.ini", "[网上个股资料]\r\n公司概况=1\r\n财务=2\r\n"
                                           "[其他]\r\nx=1\r\n"
                                           "[港股网上个股资料]\r\n简介=3\r\n");
    CStringArray sections;
    ASSERT_EQ(2, CUOTools::ListOnlineInfoSections(sections));
    EXPECT_EQ(CString("网上个股资料"), sections[0]);
    EXPECT_EQ(CString("港股网上个股资料"), sections[1]);

    sections.Add("");
    sections.Add("其他");
    CStringArray keys;
    keys.Add("stale");
    ASSERT_EQ(4, CUOTools::ListInfoSectionKeys(sections, keys));
    EXPECT_EQ(CString("公司概况"), keys[0]);
    EXPECT_EQ(CString("简介"), keys[2]);
    EXPECT_EQ(CString("x"), keys[3]);
    EXPECT_TRUE(CUOTools::HasOnlineInfo());
}
