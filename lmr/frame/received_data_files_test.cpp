// Data sets sent as whole files: unpacked into their folders and stamped when they were refreshed.
#include "lmr/frame/received_data_files.h"
#include "lmr/frame/update/zip_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/store/finance_tables.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using frame_testing::ZipEntries;

// The bytes of an archive holding the entries.
std::string Archive(const ZipEntries& entries) {
    return frame_testing::ZipBytes(entries);
}

std::string FileAnswer(WORD type, const std::string& data, LONG stamp = 0, LONG kind = 0,
                       const std::string& name = "") {
    std::string answer(420, '\0');
    std::memcpy(answer.data(), &type, sizeof type);
    std::memcpy(answer.data() + 16, &stamp, sizeof stamp);
    std::memcpy(answer.data() + 28, &kind, sizeof kind);
    std::memcpy(answer.data() + 68, name.data(), name.size());
    const LONG length = static_cast<LONG>(data.size());
    std::memcpy(answer.data() + 416, &length, sizeof length);
    return answer + data;
}

void Save(const std::string& answer) {
    SaveDataFileAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
}

int StampOf(const char* name) {
    return ReadIniIntDefault("LastUpdated", name, -1, GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
}

class ReceivedDataFilesTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    void TearDown() override {
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    static bool Exists(const CString& path) {
        return std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(path)));
    }
};

TEST_F(ReceivedDataFilesTest, AnArchiveUnpacksIntoItsBundlesFolderOnlyAndIsStampedWithItsValue) {
    const struct {
        const char* label;
        LONG kind;
        ZipEntries entries;
        bool unpacked;
    } cases[] = {
        {"the split pages' bundle", 24, {{"site.cfg", "x"}}, true},
        {"a folder of no bundle", 9, {{"site.cfg", "x"}}, false},
        {"an entry that climbs out", 24, {{"../site.cfg", "x"}}, false},
        {"the settings", 4, {{"site.cfg", "x"}}, false},
        {"the page files", 5, {{"site.cfg", "x"}}, false},
        {"the extension libraries", 23, {{"site.cfg", "x"}}, false},
        {"the trusted pages", 28, {{"site.cfg", "x"}}, false},
        {"a library in a bundle's folder", 24, {{"site.cfg", "x"}, {"plugin.so", "x"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(platform::NativePath(std::string(GetUserPath(c.kind, 0) + "site.cfg")));
        WriteIniString("LastUpdated", nullptr, nullptr, GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
        Save(FileAnswer(0x0808, Archive(c.entries), 20240105, c.kind, " _selfSplitDir.zip "));
        EXPECT_EQ(Exists(GetUserPath(c.kind, 0) + "site.cfg"), c.unpacked);
        EXPECT_EQ(StampOf("_selfSplitDir.zip"), c.unpacked ? 20240105 : -1);
        EXPECT_FALSE(Exists(GetAppPath() + "site.cfg"));
        EXPECT_FALSE(Exists(GetUserPath(c.kind, 0) + "plugin.so"));
    }
}

TEST_F(ReceivedDataFilesTest, TheSystemBlocksLandInTheBlockFolderStampedWithTheMarketsDate) {
    auto* shanghai = new CUOBourseInfo(0x1100);
    ASSERT_TRUE(RegisterBourseInfo(shanghai));
    shanghai->tradeDate = 20240108;
    Save(FileAnswer(0x0806, Archive({{"强势股.blk", "600000"}})));
    EXPECT_TRUE(Exists(GetUserPath(0, 0) + "强势股.blk"));
    EXPECT_EQ(StampOf("sysblock"), 20240108);

    shanghai->tradeDate = 20240109;
    Save(FileAnswer(0x0806, "not an archive"));
    EXPECT_EQ(StampOf("sysblock"), 20240108) << "a failed unpacking leaves the stamp";
}

template <typename T> void Put(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

TEST_F(ReceivedDataFilesTest, ExRightsRecordsJoinTheirInstrumentsEventsAndAreSaved) {
    auto* shanghai = new CUOBourseInfo(0x1100);
    ASSERT_TRUE(RegisterBourseInfo(shanghai));
    shanghai->tradeDate = 20240110;
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    std::string groups;
    groups.append(reinterpret_cast<const char*>(&code), sizeof code);
    groups.append(8, '\0');
    Put<LONG>(groups, 20230615);
    for (float v : {0.3f, 0.1f, 8.0f, 0.5f})
        Put<float>(groups, v);
    Put<LONG>(groups, 20230701);
    for (float v : {0.0f, 0.0f, 0.0f, 0.2f})
        Put<float>(groups, v);
    Put<LONG>(groups, -1);
    // A second group cut short by the stated length.
    const std::string counted = groups;
    groups.append(reinterpret_cast<const char*>(&code), sizeof code);
    std::string answer(20, '\0');
    const WORD type = 0x0803;
    std::memcpy(answer.data(), &type, sizeof type);
    const LONG stated = static_cast<LONG>(counted.size());
    std::memcpy(answer.data() + 16, &stated, sizeof stated);
    SaveDataRecordsAnswer(reinterpret_cast<const BYTE*>((answer + groups).data()),
                          static_cast<int>(answer.size() + groups.size()));
    ExRightsList* events = GetExRightsData(&code);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->GetSize(), 2);
    const ChuQuanData* first = events->GetAt(0);
    EXPECT_EQ(+first->kind, 1);
    EXPECT_EQ(+first->date, 20230615);
    EXPECT_FLOAT_EQ(+first->ratio, 1 + 0.3f + 0.1f);
    EXPECT_FLOAT_EQ(+first->offset, 8.0f * 0.1f - 0.5f);
    EXPECT_FLOAT_EQ(+events->GetAt(1)->ratio, 1.0f) << "no shares given: the factor stays 1";
    EXPECT_FLOAT_EQ(+events->GetAt(1)->offset, -0.2f);
    EXPECT_EQ(StampOf("exright.dat"), 20240110);
    EXPECT_TRUE(Exists(GetExRightsFilePath()));
    ReleaseExRightsData(1);
}

TEST_F(ReceivedDataFilesTest, FinanceRecordsReplaceOrAddAnInstrumentsFigures) {
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '1'}};
    std::string answer(20, '\0');
    const WORD type = 0x0801;
    std::memcpy(answer.data(), &type, sizeof type);
    const WORD count = 2;
    std::memcpy(answer.data() + 16, &count, sizeof count);
    answer.append(reinterpret_cast<const char*>(&code), sizeof code);
    Put<LONG>(answer, 1);
    std::string figures(156, '\0');
    const float first = 2.5f;
    std::memcpy(figures.data(), &first, sizeof first);
    answer += figures;
    // The second entry the count names never came.
    SaveDataRecordsAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
    HisFinanceData* held = FindFinanceData(&code);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(+held->valid, 1);
    EXPECT_FLOAT_EQ(+held->figures[0], 2.5f);
    ReleaseFinanceData(1);
}

} // namespace
