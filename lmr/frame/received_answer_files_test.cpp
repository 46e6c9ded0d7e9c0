// The names and layouts of the files servers send inside answers.
#include "lmr/frame/received_answer_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ReceivedAnswerFilesTest, ADatedNameLosesItsDate) {
    const struct {
        const char* name;
        const char* normalised;
    } cases[] = {
        {"hkstatic_0315.dat", "hkstatic.dat"},
        {"abc_1.2.dat", "abc.2.dat"},
        {"_abc.dat", "_abc.dat"},
        {".abc_1", ".abc_1"},
        {"abc.dat", "abc.dat"},
        {"abc_1", "abc_1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseReceivedFileName(c.name), c.normalised) << c.name;
}

TEST(ReceivedAnswerFilesTest, NamesAndDataAreReadInsideTheAnswerOnly) {
    std::string answer(40, '\0');
    std::memcpy(answer.data() + 8, "..\\dir\\名.txt", 13);
    const LONG size = 4;
    std::memcpy(answer.data() + 28, &size, sizeof size);
    answer += "dataextra";
    const auto* bytes = reinterpret_cast<const BYTE*>(answer.data());
    const int length = static_cast<int>(answer.size());
    EXPECT_EQ(ReceivedFileName(bytes, length, 8, 20), "名.txt");
    EXPECT_TRUE(ReceivedFileName(bytes, 10, 8, 20).IsEmpty()) << "the answer ends the field at \"..\"";
    EXPECT_TRUE(ReceivedFileName(bytes, length, 60, 20).IsEmpty());
    std::string_view data;
    ASSERT_TRUE(ReceivedFileData(bytes, length, 28, 40, &data));
    EXPECT_EQ(data, "data");
    EXPECT_FALSE(ReceivedFileData(bytes, 42, 28, 40, &data));
    EXPECT_TRUE(data.empty());
}

} // namespace
