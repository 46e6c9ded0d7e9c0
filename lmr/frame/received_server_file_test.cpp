// The files the server delivers to the main window, as the page frame files them.
#include "lmr/frame/received_server_file.h"

#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using platform::testing::ReadTestFile;

class ReceivedServerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        std::filesystem::create_directories(
            platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))));
    }
    void TearDown() override { GetPublicData()->m_davudiRarEvir.m_values.RemoveAll(); }
    void Receive(const char* path, const std::string& bytes) {
        const ReceivedFileRecord record{path, static_cast<LONG>(bytes.size()),
                                        reinterpret_cast<const BYTE*>(bytes.data())};
        StoreReceivedServerFile(&record);
    }
    std::string CodeList() {
        return ReadTestFile(platform::NativePath(
            static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0) + "CodeListExtend.ini")));
    }
    CString Name(const char* key) {
        CString value;
        GetPublicData()->m_davudiRarEvir.m_values.Lookup(key, value);
        return value;
    }
};

TEST_F(ReceivedServerFileTest, TheCodeListReplacesTheOldOneWhole) {
    Receive("server\\codelistextend.INI", "[a]\r\nx=1\r\n");
    EXPECT_EQ(CodeList(), "[a]\r\nx=1\r\n");
    Receive("CodeListExtend.ini", std::string("b\0c", 3));
    EXPECT_EQ(CodeList(), std::string("b\0c", 3)) << "binary, and shorter than the old list";
}

TEST_F(ReceivedServerFileTest, ACodeListThatCannotBeWrittenLeavesWhatWasThere) {
    // The place of the list is taken by a folder: the new list cannot replace it.
    const std::string place =
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0) + "CodeListExtend.ini"));
    std::filesystem::create_directories(place + "/kept");
    Receive("CodeListExtend.ini", "new");
    EXPECT_TRUE(std::filesystem::is_directory(place + "/kept"));
}

TEST_F(ReceivedServerFileTest, TheNameListTakesEveryLineThatNamesAValue) {
    Receive("c:\\x\\DavudiRarEvir.ini", "a=b\r\nc\r\nd=e=f\r\n=g\r\nname=中文");
    EXPECT_EQ(GetPublicData()->m_davudiRarEvir.m_values.GetCount(), 4);
    EXPECT_EQ(Name("a"), "b");
    EXPECT_EQ(Name("d"), "e") << "the text up to the next '='";
    EXPECT_EQ(Name(""), "g");
    EXPECT_EQ(Name("name"), "中文");
}

TEST_F(ReceivedServerFileTest, OtherFilesAndBadRecordsChangeNothing) {
    Receive("DavudiRarEvir.txt", "a=b");
    Receive("abc", "a=b");
    Receive("", "a=b");
    const ReceivedFileRecord negative{"DavudiRarEvir.ini", -5, reinterpret_cast<const BYTE*>("a=b")};
    StoreReceivedServerFile(&negative);
    const ReceivedFileRecord noData{"DavudiRarEvir.ini", 3, nullptr};
    StoreReceivedServerFile(&noData);
    StoreReceivedServerFile(nullptr);
    EXPECT_EQ(GetPublicData()->m_davudiRarEvir.m_values.GetCount(), 0);
    EXPECT_EQ(CodeList(), "");
}

} // namespace
