#include "lmr/frame/update/version_list_file.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

using platform::testing::WriteTestFile;

// A program of the folder carrying its version record.
void PutProgram(const char* name, const char* version) {
    const std::string record = std::string(module_version::kMarkerHead) + '"' + module_version::kMarkerTail +
                               '\0' + "程序" + '\0' + version + '\0' + std::string(20, '\0');
    ::chmod(WriteTestFile(name, record).c_str(), 0755);
}

class VersionListFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetUserPathCaches(); }
    CString ListFile() { return GetUserPath(4, 0) + "HqVersion.dat"; }
    int Build() {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        CArray<ZovFileVersion*, ZovFileVersion*> versions;
        const int left = BuildVersionListFile(versions, TRUE);
        EXPECT_EQ(0, versions.GetSize());
        if (!answers.Requests().empty())
            message = answers.Requests()[0].text;
        return left;
    }
    std::string message;
};

TEST_F(VersionListFileTest, EveryProgramHasItsVersionAddressAndName) {
    PutProgram("lmr", "E014.00.03.20");
    PutProgram("Rorovozi", "E002.01.00.00");
    EXPECT_EQ(0, Build());
    EXPECT_GBK_EQ(std::string("文件产生成功: ") + static_cast<LPCSTR>(ListFile()), message);
    struct Entry {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Entry& e :
         {Entry{"version", "lmr", "E014.00.03.20"}, Entry{"version", "Rorovozi", "E002.01.00.00"},
          Entry{"HTTP", "lmr", "http://127.0.0.1/update/lmr"}, Entry{"TCP", "Rorovozi", "Rorovozi"}})
        EXPECT_GBK_EQ(e.value, ReadIniText(e.section, e.key, "", ListFile())) << e.section << " " << e.key;
    const std::string text =
        platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(ListFile())));
    EXPECT_EQ(0u, text.find(";说明\r\n;按Ctrl+Shift+Alt+F11快键产生此版本信息文件\r\n"));
}

TEST_F(VersionListFileTest, ASecondRunWritesOneHeaderAndTheCurrentVersions) {
    PutProgram("lmr", "E014.00.03.20");
    Build();
    PutProgram("lmr", "E015.00.00.00");
    Build();
    const std::string text =
        platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(ListFile())));
    EXPECT_EQ(text.find(";说明"), text.rfind(";说明"));
    EXPECT_GBK_EQ("E015.00.00.00", ReadIniText("version", "lmr", "", ListFile()));
}

} // namespace
