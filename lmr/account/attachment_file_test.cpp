#include "lmr/account/attachment_file.h"

#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

class AttachmentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* saved = std::getenv("TMPDIR");
        savedTmp = saved != nullptr ? saved : "";
        folder = (std::filesystem::path(platform::testing::TestProgramFolder()) / "tmp").string();
        std::filesystem::create_directories(folder);
        setenv("TMPDIR", folder.c_str(), 1);
    }
    void TearDown() override {
        if (savedTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", savedTmp.c_str(), 1);
    }
    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()));
    }
    std::string savedTmp;
    std::string folder;
};

TEST_F(AttachmentFileTest, TheFileGetsAFreshNameWithTheExtensionAndOnlyTheUserMayReadIt) {
    const BYTE data[] = {'%', 'P', 'D', 'F'};
    const CString path = WriteAttachmentToTempFile(data, sizeof data, ".pdf");
    const std::string native = platform::NativePath(path.GetString());
    EXPECT_EQ(native.substr(native.size() - 4), ".pdf");
    EXPECT_NE(native.find("attach"), std::string::npos);
    EXPECT_EQ(platform::testing::ReadTestFile(native), "%PDF");
    struct stat info {};
    ASSERT_EQ(stat(native.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FilesInFolder(), 1u) << "no empty file is left beside it";
    const CString other = WriteAttachmentToTempFile(data, sizeof data, ".pdf");
    EXPECT_NE(other, path);
    // An extension that is no plain suffix is left off.
    const std::string bare = platform::NativePath(WriteAttachmentToTempFile(data, 1, "./../x").GetString());
    EXPECT_EQ(bare.find(".."), std::string::npos);
}

TEST_F(AttachmentFileTest, ProgramsAreNeverWrittenAndOtherKindsAreSavedAndTheirFolderNamed) {
    platform::testing::ModalAnswers answers;
    std::string shown;
    answers.Otherwise([&](const platform::ModalRequest& request, HWND) { shown = request.text; });
    const BYTE data[] = {'M', 'Z'};
    for (const char* program : {".exe", ".COM", ".bat"})
        EXPECT_TRUE(SaveAttachmentToTempFile(data, sizeof data, program, nullptr).IsEmpty()) << program;
    EXPECT_EQ(FilesInFolder(), 0u);
    const CString saved = SaveAttachmentToTempFile(data, sizeof data, ".zip", nullptr);
    ASSERT_FALSE(saved.IsEmpty());
    EXPECT_NE(shown.find(saved.Left(saved.ReverseFind('\\') + 1).GetString()), std::string::npos) << shown;
    EXPECT_FALSE(IsViewableAttachment(".zip"));
    EXPECT_TRUE(IsViewableAttachment(".PDF"));
}

} // namespace
