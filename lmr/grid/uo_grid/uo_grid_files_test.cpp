/*
 * Saves the grid as comma text, tab text and a bitmap and compares the files' bytes; the comma
 * text is also loaded into a second grid. The grid is given Windows paths while the test reads the
 * same files by their native paths, so paths are converted on the way in. The saving cases share
 * one small grid of a caption row and a data row over two columns. Line splitting, the refusal to
 * load and the line mode of several sections are checked without saving.
 */
#include "lmr/grid/grid_test_support.h"

#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_api.h"

#include "platform/testing/test_environment.h"
#include <cstring>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps CR LF as written, so line ends are compared too. A file that cannot be opened
// reads as an empty string.
std::string readFile(const std::string& native) {
    std::ifstream in(native, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GridFilesTest : public GridWindowTest {
protected:
    // The name is appended as it stands, so the folder must bring its own trailing separator.
    std::string Native(const char* name) { return platform::testing::TestProgramFolder() + name; }
    // Captions go in row 0 because saving writes that row as the first line, and loading makes the
    // columns from the first line.
    void TwoColumnsOneRow() {
        MakeGrid();
        FillRows(2);
        grid->AddColumns({new TestColumn(10049, "现价")});
        grid->SetItemText(0, 0, "名称");
        grid->SetItemText(1, 0, "浦发银行");
        grid->SetItemText(1, 1, "+9.50");
    }
};

// In "a,b," the field after the last comma would start at index 4, the text's length, so there is
// none. With a line end, the line feed added at index 4 closes an empty third field.
TEST(GridLineSplitTest, FieldsEndAtCommasAndLineEnds) {
    struct Case {
        const char* line;
        bool lineEnd;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,", true, {"a", "b", ""}},
        {"a,b,", false, {"a", "b"}},
        {"a,,b", false, {"a", "", "b"}},
        {"", true, {""}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& field : SplitGridLine(c.line, c.lineEnd))
            got.emplace_back(field);
        EXPECT_EQ(c.fields, got) << c.line << " " << c.lineEnd;
    }
}

TEST_F(GridFilesTest, SavedTextHasTheCaptionsThenTheRowsAndReadsBack) {
    TwoColumnsOneRow();
    const std::string native = Native("grid.txt");
    const CString path = platform::WindowsPathFromNative(native).c_str();
    // Needs no grid.txt beforehand: an existing file would bring up the overwrite question first.
    ASSERT_EQ(1, grid->SaveGridText(path));
    EXPECT_EQ("名称,现价\r\n浦发银行,+9.50\r\n", readFile(native));

    // A fresh grid, so the texts read back can come only from the file.
    auto* loaded = new TestGrid;
    ASSERT_NE(0, loaded->Create(RECT{0, 0, 200, 200}, &host, 0));
    ASSERT_EQ(1, loaded->LoadGridText(path));
    EXPECT_EQ(2, loaded->GetColumnCount());
    EXPECT_EQ(2, loaded->GetRowCount());
    EXPECT_STREQ("现价", loaded->GetItemText(0, 1));
    EXPECT_STREQ("+9.50", loaded->GetItemText(1, 1));
}

TEST_F(GridFilesTest, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysYes) {
    TwoColumnsOneRow();
    platform::testing::WriteTestFile("kept.txt", "old");
    const std::string native = Native("kept.txt");
    const CString path = platform::WindowsPathFromNative(native).c_str();
    platform::testing::ModalAnswers answers;
    // One answer for each save, No first. No returns 0 before the file is opened for writing, so
    // "old" survives.
    answers.Return(platform::ModalKind::MessageBox, IDNO).Return(platform::ModalKind::MessageBox, IDYES);
    EXPECT_EQ(0, grid->SaveGridText(path));
    EXPECT_EQ("old", readFile(native));
    EXPECT_EQ(1, grid->SaveGridText(path));
    EXPECT_NE("old", readFile(native));
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_NE(std::string::npos, answers.Requests()[0].text.find("已经存在"));
}

TEST_F(GridFilesTest, TheTabExportEndsEveryFieldWithATab) {
    TwoColumnsOneRow();
    const std::string native = Native("grid.xls");
    // Kind 1 takes the text path, where success is 1; the picture path of kind 2 answers 0 for
    // success.
    ASSERT_EQ(1, grid->ExportGrid(platform::WindowsPathFromNative(native).c_str(), 1));
    EXPECT_EQ("名称\t现价\t\r\n浦发银行\t+9.50\t\r\n", readFile(native));
}

TEST_F(GridFilesTest, ACellLessGridRefusesToLoad) {
    MakeGrid();
    grid->GetDisplayParam().noCellStorage = TRUE;
    // A readable file is there, so the 0 comes from the grid's refusal and not from a failed open.
    platform::testing::WriteTestFile("in.txt", "a,b\r\n1,2\r\n");
    EXPECT_EQ(0, grid->LoadGridText(platform::WindowsPathFromNative(Native("in.txt")).c_str()));
}

TEST_F(GridFilesTest, ThePictureIsWhatTheGridShows) {
    TwoColumnsOneRow();
    // The file is compared with the window's pixels, so the window must have been painted first.
    grid->Invalidate(FALSE);
    platform::testing::RunUntilIdle();
    const std::string native = Native("grid.bmp");
    ASSERT_EQ(0, grid->ExportGrid(platform::WindowsPathFromNative(native).c_str(), 2));
    const std::string bytes = readFile(native);
    // The two bitmap headers take 14 + 40 bytes, and the fields read below lie within them.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ("BM", bytes.substr(0, 2));
    RECT client;
    grid->GetClientRect(&client);
    // A bitmap of the client area; rows stored bottom up, each padded to four bytes.
    int width = 0, height = 0;
    uint16_t bits = 0;
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    std::memcpy(&bits, bytes.data() + 28, 2);
    const size_t pixelBytes = bits / 8;
    // Rounds up to a multiple of four: 101 pixels of 3 bytes are 303, and (303 + 3) / 4 * 4 = 304.
    const size_t stride = (static_cast<size_t>(width) * pixelBytes + 3) / 4 * 4;
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, std::abs(height));
    RECT cell;
    ASSERT_TRUE(grid->GetCellRect(1, 1, &cell));
    int dataOffset = 0;
    std::memcpy(&dataOffset, bytes.data() + 10, 4);
    for (POINT p : {POINT{2, 2}, POINT{cell.right - 3, (cell.top + cell.bottom) / 2},
                    POINT{cell.left + 1, cell.top + 1}}) {
        // A positive height means the bottom row is stored first: at height 200, y = 2 is stored
        // row 197.
        const int row = height > 0 ? height - 1 - p.y : p.y;
        const size_t at =
            static_cast<size_t>(dataOffset) + static_cast<size_t>(row) * stride + p.x * pixelBytes;
        ASSERT_LT(at + 2, bytes.size());
        // Pixels are stored blue, green, red, hence the reversed offsets.
        const COLORREF saved = RGB(static_cast<BYTE>(bytes[at + 2]), static_cast<BYTE>(bytes[at + 1]),
                                   static_cast<BYTE>(bytes[at]));
        EXPECT_EQ(platform::WindowPixel(grid->m_hWnd, p), saved) << p.x << "," << p.y;
    }
}

// The section check returns before the setting is looked up, so no setting has to be prepared.
TEST_F(GridFilesTest, AGridOfSeveralSectionsHasNoLinesWhateverTheSetting) {
    MakeGrid();
    grid->SetSectionCount(2);
    EXPECT_EQ(kGridNoLines, grid->GetGridLineStyle());
}

} // namespace
