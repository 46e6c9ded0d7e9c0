#include "common/config/byte_string_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/program_icon.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

namespace {

constexpr uint32_t kRawOffset = 0x200;
constexpr uint32_t kVirtualAddress = 0x3000;

struct IconImage {
    BYTE width;
    std::string bytes;
};

// A resource directory with numbered entries at `at`; returns where the entries start.
size_t resourceDirectory(std::string& data, size_t at, WORD count) {
    PutBytesField<WORD>(data, at + 14, count);
    return at + 16;
}

// A program file with a ".rsrc" section holding icon images 1..n and the main group naming them.
std::string programFile(const std::vector<IconImage>& images) {
    std::string data(kRawOffset, '\0');
    memcpy(data.data(), "MZ", 2);
    memcpy(data.data() + 64, ".rsrc\0\0\0", 8);
    PutBytesField<uint32_t>(data, 64 + 12, kVirtualAddress);
    PutBytesField<uint32_t>(data, 64 + 20, kRawOffset);

    const size_t root = kRawOffset;
    const size_t imageTypeDir = root + 16 + 2 * 8;
    const size_t groupTypeDir = imageTypeDir + 16 + images.size() * 8;
    const size_t languageDirs = groupTypeDir + 16 + 8;
    const size_t dataEntries = languageDirs + (images.size() + 1) * (16 + 8);
    size_t payload = dataEntries + (images.size() + 1) * 16;
    data.resize(payload);

    size_t entry = resourceDirectory(data, root, 2);
    PutBytesField<uint32_t>(data, entry, 3);
    PutBytesField<uint32_t>(data, entry + 4, 0x80000000u | static_cast<uint32_t>(imageTypeDir - root));
    PutBytesField<uint32_t>(data, entry + 8, 14);
    PutBytesField<uint32_t>(data, entry + 12, 0x80000000u | static_cast<uint32_t>(groupTypeDir - root));

    std::string group(6, '\0');
    PutBytesField<WORD>(group, 2, 1);
    PutBytesField<WORD>(group, 4, static_cast<WORD>(images.size()));
    auto addResource = [&](size_t typeEntry, size_t index, uint32_t id, const std::string& bytes) {
        const size_t language = languageDirs + index * 24;
        const size_t dataEntry = dataEntries + index * 16;
        PutBytesField<uint32_t>(data, typeEntry, id);
        PutBytesField<uint32_t>(data, typeEntry + 4, 0x80000000u | static_cast<uint32_t>(language - root));
        const size_t languageEntry = resourceDirectory(data, language, 1);
        PutBytesField<uint32_t>(data, languageEntry, 0x804);
        PutBytesField<uint32_t>(data, languageEntry + 4, static_cast<uint32_t>(dataEntry - root));
        PutBytesField<uint32_t>(data, dataEntry, kVirtualAddress + static_cast<uint32_t>(payload - root));
        PutBytesField<uint32_t>(data, dataEntry + 4, static_cast<uint32_t>(bytes.size()));
        data += bytes;
        payload = data.size();
    };
    const size_t imageEntries = resourceDirectory(data, imageTypeDir, static_cast<WORD>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        addResource(imageEntries + i * 8, i, static_cast<uint32_t>(i + 1), images[i].bytes);
        std::string groupEntry(14, '\0');
        groupEntry[0] = static_cast<char>(images[i].width);
        groupEntry[1] = static_cast<char>(images[i].width);
        PutBytesField<WORD>(groupEntry, 4, 1);
        PutBytesField<WORD>(groupEntry, 6, 32);
        PutBytesField<uint32_t>(groupEntry, 8, static_cast<uint32_t>(images[i].bytes.size()));
        PutBytesField<WORD>(groupEntry, 12, static_cast<WORD>(i + 1));
        group += groupEntry;
    }
    const size_t groupEntries = resourceDirectory(data, groupTypeDir, 1);
    addResource(groupEntries, images.size(), kMainIconGroup, group);
    return data;
}

// An icon file of the images, in the standard layout.
std::string iconFile(const std::vector<IconImage>& images) {
    std::string data(6, '\0');
    PutBytesField<WORD>(data, 2, 1);
    PutBytesField<WORD>(data, 4, static_cast<WORD>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        std::string entry(16, '\0');
        entry[0] = static_cast<char>(image.width);
        entry[1] = static_cast<char>(image.width);
        PutBytesField<WORD>(entry, 4, 1);
        PutBytesField<WORD>(entry, 6, 32);
        PutBytesField<uint32_t>(entry, 8, static_cast<uint32_t>(image.bytes.size()));
        PutBytesField<uint32_t>(entry, 12, offset);
        offset += static_cast<uint32_t>(image.bytes.size());
        data += entry;
    }
    for (const IconImage& image : images)
        data += image.bytes;
    return data;
}

} // namespace

class ProgramIconTest : public ProgramFolderTest {};

TEST_F(ProgramIconTest, ExportGivesTheMainIconAsAnIconFile) {
    const std::vector<IconImage> images = {{16, std::string(40, 'a')}, {32, std::string(90, 'b')}};
    WriteTestFile("prog.exe", programFile(images));
    ASSERT_EQ(1, ExportProgramIcon(app + "prog.exe", app + "Out\\Deep\\main.ico"));
    EXPECT_EQ(iconFile(images), ReadTestFile(InProgramFolder("Out/Deep/main.ico")));
}

TEST_F(ProgramIconTest, ReplaceWritesTheNewImagesAndExportGivesThemBack) {
    WriteTestFile("prog.exe", programFile({{16, std::string(40, 'a')}, {32, std::string(90, 'b')}}));
    const std::vector<IconImage> replacement = {{16, std::string(40, 'x')}, {24, std::string(70, 'y')}};
    WriteTestFile("new.ico", iconFile(replacement));
    ASSERT_EQ(kIconDone, ReplaceProgramIcon(app + "prog.exe", app + "new.ico"));
    ASSERT_EQ(1, ExportProgramIcon(app + "prog.exe", app + "back.ico"));
    EXPECT_EQ(iconFile(replacement), ReadTestFile(InProgramFolder("back.ico")));
}

TEST_F(ProgramIconTest, IconsOfAnotherShapeLeaveTheProgramUnchanged) {
    const std::string program = programFile({{16, std::string(40, 'a')}, {32, std::string(90, 'b')}});
    const struct {
        const char* name;
        std::string icon;
        int result;
    } cases[] = {
        {"fewer images", iconFile({{16, std::string(40, 'x')}}), kIconShapeDiffers},
        {"more images", iconFile({{16, "x"}, {16, "y"}, {16, "z"}}), kIconShapeDiffers},
        {"larger image", iconFile({{16, std::string(40, 'x')}, {32, std::string(91, 'y')}}),
         kIconImageTooLarge},
        {"images cut off", iconFile({{16, std::string(40, 'x')}, {32, std::string(90, 'y')}}).substr(0, 100),
         kIconImageTooLarge},
        {"header cut off", "\0\0", kIconShapeDiffers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile("prog.exe", program);
        WriteTestFile("new.ico", c.icon);
        EXPECT_EQ(c.result, ReplaceProgramIcon(app + "prog.exe", app + "new.ico"));
        EXPECT_EQ(program, ReadTestFile(InProgramFolder("prog.exe")));
    }
    EXPECT_EQ(kIconFileUnreadable, ReplaceProgramIcon(app + "prog.exe", app + "missing.ico"));
    EXPECT_EQ(kIconProgramUnreadable, ReplaceProgramIcon(app + "missing.exe", app + "new.ico"));
    EXPECT_EQ(kIconMissingArgument, ReplaceProgramIcon("", app + "new.ico"));
}

TEST_F(ProgramIconTest, ProgramFilesThatLieGiveTheirFailure) {
    const std::string good = programFile({{16, std::string(40, 'a')}});
    std::string noSection = good;
    memcpy(noSection.data() + 64, ".text", 5);
    std::string rawPastEnd = good;
    PutBytesField<uint32_t>(rawPastEnd, 64 + 20, 0x7FFFFFFF);
    std::string hugeDirectory = good;
    PutBytesField<WORD>(hugeDirectory, kRawOffset + 14, 0xFFFF);
    std::string dataPastEnd = good;
    // The first data entry's size.
    const size_t firstDataEntry = kRawOffset + 16 + 16 + 16 + 8 + 16 + 8 + 2 * 24;
    PutBytesField<uint32_t>(dataPastEnd, firstDataEntry + 4, 0x7FFFFFFF);
    const struct {
        const char* name;
        std::string program;
        int result;
    } cases[] = {{"no resource section", noSection, kIconNoResourceSection},
                 {"section past the end", rawPastEnd, kIconNoResourceSection},
                 {"directory past the end", hugeDirectory, kIconNoResourceSection},
                 {"image past the end", dataPastEnd, kIconNoImages},
                 {"cut", good.substr(0, kRawOffset + 20), kIconNoResourceSection}};
    WriteTestFile("new.ico", iconFile({{16, std::string(40, 'x')}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IconResource> groups, icons;
        EXPECT_EQ(c.result, FindIconResources(c.program, groups, icons));
        WriteTestFile("prog.exe", c.program);
        EXPECT_EQ(c.result, ReplaceProgramIcon(app + "prog.exe", app + "new.ico"));
        EXPECT_EQ(c.program, ReadTestFile(InProgramFolder("prog.exe")));
        EXPECT_EQ(0, ExportProgramIcon(app + "prog.exe", app + "x.ico"));
    }
}

TEST_F(ProgramIconTest, AnIconFileKeepsTheReferenceShapeOnlyWithItsImagesSizesAndColours) {
    const std::vector<IconImage> shape = {{16, std::string(40, 'a')}, {32, std::string(90, 'b')}};
    WriteTestFile("ref.ico", iconFile(shape));
    std::string cut = iconFile({{16, std::string(40, 'x')}, {32, std::string(80, 'y')}});
    cut.resize(cut.size() - 10);
    std::string otherColours = iconFile(shape);
    PutBytesField<WORD>(otherColours, 6 + 6, 8);
    const struct {
        const char* name;
        std::string bytes;
        int result;
    } cases[] = {
        {"same.ico", iconFile({{16, std::string(40, 'x')}, {32, std::string(90, 'y')}}), kIconDone},
        {"smaller.ico", iconFile({{16, std::string(30, 'x')}, {32, std::string(90, 'y')}}), kIconDone},
        {"one.ico", iconFile({{16, std::string(40, 'x')}}), kIconShapeDiffers},
        {"wider.ico", iconFile({{16, std::string(40, 'x')}, {48, std::string(90, 'y')}}), kIconShapeDiffers},
        {"colours.ico", otherColours, kIconShapeDiffers},
        {"short.ico", std::string("\0\0\1", 3), kIconShapeDiffers},
        {"larger.ico", iconFile({{16, std::string(41, 'x')}, {32, std::string(90, 'y')}}),
         kIconImageTooLarge},
        {"cut.ico", cut, kIconImageTooLarge},
    };
    for (const auto& c : cases) {
        WriteTestFile(c.name, c.bytes);
        EXPECT_EQ(c.result, CompareIconShape(app + "ref.ico", app + c.name)) << c.name;
    }
    EXPECT_EQ(kIconFileUnreadable, CompareIconShape(app + "ref.ico", app + "absent.ico"));
    EXPECT_EQ(kIconFileUnreadable, CompareIconShape(app + "ref.ico", ""));
    EXPECT_EQ(kIconProgramUnreadable, CompareIconShape(app + "absent.ico", app + "same.ico"));
}
