/*
 * Checks the page file by saving through a document and comparing bytes, or by writing bytes by
 * hand and opening them. A file starts with a count word and a version word; each page then has a
 * head of view type, sub type and record, followed by a class name and the page's state.
 * ArchiveBytes and Head produce the expected pieces with the archive itself, so only the fields
 * around them are spelled out. Failures are judged by the return value, the recorded message box
 * and the file left on disk.
 */
#include "lmr/views/uo_doc.h"

#include "lmr/views/page_content.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/view_report.h"
#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/config_test_support.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/window/frame_ids.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/splitter_wnd.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace views_testing;
using namespace platform::testing;

namespace {

// The bytes an archive writes, under a page-file version.
std::string ArchiveBytes(WORD version, const std::function<void(CArchive&)>& write) {
    // The version is set outside the archive and stays set after this function returns, so every
    // caller passes the version it needs.
    SetPageFileVersion(version);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        write(ar);
        ar.Close();
    }
    // The archive has been closed by now, so all its bytes have reached the memory file. The
    // length is taken before Detach, which hands the buffer over; from then on this function must
    // free it.
    const auto length = static_cast<size_t>(memory.GetLength());
    BYTE* data = memory.Detach();
    std::string bytes(reinterpret_cast<const char*>(data), length);
    std::free(data);
    return bytes;
}

// A report host window whose block is four bytes.
class FourByteWindow : public CPageLinkedWnd {
public:
    // Storing and loading must move the same four bytes, otherwise the fields after this block in
    // the page file would be read from the wrong place.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<UINT>(0x44434241);
        } else {
            UINT value = 0;
            ar >> value;
            read = value;
        }
    }
    UINT read = 0;
};

// A page whose state cannot be written.
class UnwritablePage : public CViewCutPage {
    DECLARE_DYNCREATE(UnwritablePage)
public:
    // Only storing throws. It happens while the page is being written, so a test can see what a
    // save that breaks off midway leaves behind. Loading goes to the base class as usual.
    void SerializePageState(CArchive& ar) override {
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CViewCutPage::SerializePageState(ar);
    }
};
IMPLEMENT_DYNCREATE(UnwritablePage, CViewCutPage)

class PageFileTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        page = Document(MakeView<CViewCutPage>());
    }
    // Reading a stored content id looks its entry up in the insert-content catalogue.
    void TearDown() override {
        PageFrameTest::TearDown();
        FreePageContent();
    }
    // Puts the view into a new document and makes that the current one. A test calls it again
    // after saving, so that the file is read into a fresh page and nothing can pass merely because
    // the old page still holds the values.
    template <typename Page> Page* Document(Page* view) {
        document = new CUODoc;
        document->AddView(view);
        return view;
    }
    CString Path(const char* name) { return GetAppPath() + name; }
    std::string FileBytes(const char* name) {
        return ReadTestFile(platform::NativePath(static_cast<LPCSTR>(Path(name))));
    }
    // The head every page block starts with.
    std::string Head(WORD version, int viewType, int subType, const StockLinkParam& record) {
        return ArchiveBytes(version, [&](CArchive& ar) {
            ar << viewType << subType;
            // The record is serialized from a copy, because Serialize serves both directions and
            // cannot be called on the const parameter.
            StockLinkParam copy = record;
            copy.Serialize(ar);
        });
    }

    CUODoc* document = nullptr;
    CViewCutPage* page = nullptr;
    // No message box may wait for a user; each one is recorded.
    ModalAnswers answers;
};

TEST_F(PageFileTest, ASavedPageContainerMatchesItsByteImage) {
    StockLinkParam record{};
    record.type = 105;
    std::memcpy(record.code.code, "600000", 6);
    page->SetPageRecord(&record);
    ASSERT_TRUE(document->OnSaveDocument(Path("单页.qte")));
    // The first four bytes are count 1 and version 7, low byte first. The class name follows its
    // length, 0x0C for twelve characters. The literal is broken after \x0C because a hex escape
    // swallows every hex digit that follows, and the name starts with C. The last eight bytes are
    // a zero byte, the content id -1, another zero byte and the word 0xFFFF; their length is given
    // because they contain zeros.
    const std::string expected = std::string("\x01\x00\x07\x00", 4) +
                                 Head(7, page->GetViewType(nullptr), 0, record) +
                                 "\x0C"
                                 "CViewCutPage"
                                 "\x01" +
                                 std::string("\x00\xFF\xFF\xFF\xFF\x00\xFF\xFF", 8);
    EXPECT_EQ(FileBytes("单页.qte"), expected);
}

// Compared with the version 7 image, both files here lack the byte after the class name. Version 3
// also lacks the byte after the content id. The reader must skip exactly these, or the content id
// and the closing word would shift.
TEST_F(PageFileTest, OlderFilesLackTheLaterMarkers) {
    StockLinkParam record{};
    record.type = 96;
    for (WORD version : {5, 3}) {
        SCOPED_TRACE(version);
        std::string file =
            ArchiveBytes(version, [](CArchive& ar) { ar << static_cast<WORD>(1) << static_cast<WORD>(0); });
        // Overwrites the low byte of the version word, which was written as 0: for version 5 the
        // file starts 01 00 05 00.
        file[2] = static_cast<char>(version);
        file += Head(version, 3, 0, record);
        file += ArchiveBytes(version, [&](CArchive& ar) {
            ar << CString("CViewCutPage") << static_cast<BYTE>(0) << 40531;
            if (version >= 4)
                ar << static_cast<BYTE>(0);
            ar << static_cast<WORD>(0xFFFF);
        });
        WriteTestFile("旧版.qte", file);
        // The id is reset in each round, so the value 40531 found afterwards must come from the
        // file just opened and not from the round before.
        page->m_nContentId = -1;
        EXPECT_TRUE(document->OnOpenDocument(Path("旧版.qte")));
        EXPECT_TRUE(answers.Requests().empty());
        EXPECT_EQ(page->m_nContentId, 40531);
        EXPECT_EQ(page->GetPageRecord()->type, 96);
    }
}

// A split page built by the user's inserts: a day chart and, inserted at its right, a quote table.
TEST_F(PageFileTest, ASplitPageOfInsertedContentReopensWithTheSameUnitsAndContent) {
    auto* top = Document(MakeView<CUOSplitViewBase>(CRect(0, 0, 600, 400)));
    top->OnInitialUpdate();
    // The content goes in before the split, and the reopened page shows it in the first cell; the
    // second insert fills the new unit on the right.
    ASSERT_NE(top->InsertContent(40536, FALSE), nullptr);
    ASSERT_EQ(top->InsertUnitLeftRight(0), 1);
    auto* right = dynamic_cast<CUOSplitViewBase*>(top->m_pSubPage2);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(right->InsertContent(40591, FALSE), nullptr);
    ASSERT_TRUE(document->OnSaveDocument(Path("拆分演示.qte")));
    // Drops the catalogue, so opening the file has to find both entries again from the stored
    // content ids alone.
    FreePageContent();
    // The day chart's entry opens a page that has a long caption; the quote table's has none.
    ServiceSet services;
    std::vector<int> askedTitles;
    // Records each page id it is asked for and gives a long caption only for 6. That covers both
    // outcomes: the day chart's tab shows the long caption, and the quote table's tab falls back
    // to its entry's own "沪深报价".
    services.Fill(RightTabTitleSource, [&](int pageId) {
        askedTitles.push_back(pageId);
        return CString(pageId == 6 ? "日线长标题" : "");
    });

    auto* fresh = Document(MakeView<CUOSplitViewBase>(CRect(0, 0, 600, 400)));
    ASSERT_TRUE(document->OnOpenDocument(Path("拆分演示.qte")));
    EXPECT_TRUE(answers.Requests().empty());
    ASSERT_TRUE(fresh->HasSplitter());
    // Sub type 2 is the left and right split, the same value the next test sets by hand.
    EXPECT_EQ(fresh->GetSubType(), 2);
    struct Cell {
        CViewCutPage* unit;
        CRuntimeClass* viewClass;
        int contentId;
        const char* tabText;
    };
    // Each cell must hold a view of the right class, remember its content id and show a single tab
    // with the expected text.
    for (const Cell& cell : {Cell{fresh->m_pSubPage1, RUNTIME_CLASS(CViewQuote), 40536, "日线长标题"},
                             Cell{fresh->m_pSubPage2, RUNTIME_CLASS(CViewReport), 40591, "沪深报价"}}) {
        SCOPED_TRACE(cell.contentId);
        ASSERT_NE(cell.unit, nullptr);
        CViewCutPage* content = cell.unit->GetMainChartView();
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->IsKindOf(cell.viewClass));
        EXPECT_EQ(content->GetContentId(), cell.contentId);
        CZovCoolTab* tabs = dynamic_cast<CUOSplitViewBase*>(cell.unit)->GetCoolTab();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->GetItemCount(), 1);
        EXPECT_EQ(CString(tabs->GetTCItem(0)->text), CString(cell.tabText));
    }
    EXPECT_EQ(askedTitles, (std::vector<int>{6, 0x8100})) << "the second word of each entry's record";
    // Unit numbers must survive the round trip as well, so the reopened units are compared with
    // those of the page that was saved.
    EXPECT_EQ(fresh->m_pSubPage1->GetUnitNumber(), top->m_pSubPage1->GetUnitNumber());
    EXPECT_EQ(fresh->m_pSubPage2->GetUnitNumber(), top->m_pSubPage2->GetUnitNumber());
}

TEST_F(PageFileTest, ASideBySideSplitKeepsItsGeometryAndReloadsBothCells) {
    // The split is assembled by hand here, so the page's sub type, splitter and both sub pages
    // must all be set before saving.
    page->SetSubType(2);
    auto* splitter = new CSplitterWnd;
    ASSERT_TRUE(splitter->CreateStatic(page, 1, 2));
    CCreateContext context;
    ASSERT_TRUE(splitter->CreateView(0, 0, RUNTIME_CLASS(CUOSplitViewBase), CSize(0, 0), &context));
    ASSERT_TRUE(splitter->CreateView(0, 1, RUNTIME_CLASS(CUOSplitViewBase), CSize(0, 0), &context));
    page->m_pSplitter = splitter;
    page->m_pSubPage1 = dynamic_cast<CViewCutPage*>(splitter->GetPane(0, 0));
    page->m_pSubPage2 = dynamic_cast<CViewCutPage*>(splitter->GetPane(0, 1));
    // A content id given only to the right cell; finding it again after loading shows that the
    // second cell's own block was read.
    page->m_pSubPage2->m_nContentId = 40600;
    splitter->SetColumnInfo(0, 150, 30);
    splitter->RecalcLayout();
    int column0 = 0, minimum = 0;
    // The width is read back after the layout, and the file is compared with that value rather
    // than with the 150 asked for above.
    splitter->GetColumnInfo(0, column0, minimum);
    ASSERT_TRUE(document->OnSaveDocument(Path("左右.qte")));

    const std::string bytes = FileBytes("左右.qte");
    // The geometry begins after the four bytes of count and version and the page's head. Head is
    // called only for its size here.
    const size_t geometry = 4 + Head(7, 0, 2, *page->GetPageRecord()).size();
    DWORD words[4];
    std::memcpy(words, bytes.data() + geometry, sizeof words);
    // One word packs the minimum width above the current width. With minimum 30 and a width of 150
    // it would be 0x001E0096.
    EXPECT_EQ(words[0], (30u << 16) | static_cast<DWORD>(column0));
    float ratio = 0;
    // The second word holds the bits of a float, so they are copied rather than converted as a
    // number.
    std::memcpy(&ratio, &words[1], sizeof ratio);
    EXPECT_EQ(ratio, 0.5f);
    EXPECT_EQ(bytes[geometry + 16 + 2], 1);

    CViewCutPage* fresh = Document(MakeView<CViewCutPage>());
    ASSERT_TRUE(document->OnOpenDocument(Path("左右.qte")));
    ASSERT_TRUE(fresh->HasSplitter());
    EXPECT_EQ(fresh->m_pSplitter->GetRowCount(), 1);
    EXPECT_EQ(fresh->m_pSplitter->GetColumnCount(), 2);
    ASSERT_NE(fresh->m_pSubPage2, nullptr);
    EXPECT_EQ(fresh->m_pSubPage2->m_nContentId, 40600);
    int loaded = 0;
    fresh->m_pSplitter->GetColumnInfo(0, loaded, minimum);
    EXPECT_EQ(minimum, 30);
}

// The page is saved with a linked window and opened by one that has none. The window's block still
// has to be consumed by an object of the right class, so that the content id 40555 is found where
// it should be.
TEST_F(PageFileTest, ALinkedWindowBlockIsReadIntoAThrowAwayWindow) {
    FourByteWindow window;
    ASSERT_TRUE(window.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), page, 7));
    page->AttachLinkedWindow(&window);
    page->m_nContentId = 40555;
    ASSERT_TRUE(document->OnSaveDocument(Path("联动.qte")));
    // The window lives on this function's stack, so it is detached from the page and destroyed
    // before the test goes on.
    page->DetachLinkedWindow();
    window.DestroyWindow();

    CViewCutPage* plain = Document(MakeView<CViewCutPage>());
    FourByteWindow* scratch = nullptr;
    // The factory passes ownership to the caller. The raw pointer is kept only to show that the
    // factory was asked, and must not be dereferenced after the file has been opened.
    ServiceHandle linkedWindowFactory = LinkedWindowFactory.Fill([&scratch] {
        auto made = std::make_unique<FourByteWindow>();
        scratch = made.get();
        return made;
    });
    EXPECT_TRUE(document->OnOpenDocument(Path("联动.qte")));
    linkedWindowFactory.Reset();
    EXPECT_TRUE(answers.Requests().empty());
    EXPECT_NE(scratch, nullptr);
    EXPECT_EQ(plain->m_nContentId, 40555);
}

TEST_F(PageFileTest, ACountMismatchReadsNoViewAndAnEmptyFileLoads) {
    // The count word says two pages while the document has one view, so the load must stop before
    // it reaches any page.
    std::string file = std::string("\x02\x00\x07\x00", 4) + Head(7, 3, 0, StockLinkParam{});
    WriteTestFile("两页.qte", file);
    // A mark that reading a page would overwrite; it must still be 7 after the refused load.
    page->m_nContentId = 7;
    EXPECT_FALSE(document->OnOpenDocument(Path("两页.qte")));
    EXPECT_EQ(document->m_bLoadOk, 0);
    EXPECT_EQ(page->m_nContentId, 7);

    CUODoc* empty = document;
    Document(MakeView<CViewCutPage>());
    // A file of zero bytes has no count to compare and still opens successfully.
    WriteTestFile("空.qte", "");
    EXPECT_TRUE(document->OnOpenDocument(Path("空.qte")));
    EXPECT_NE(empty, document);
}

// The page throws while its state is being written, after the target file already exists. The old
// bytes must remain, and exactly one message box must report the failure.
TEST_F(PageFileTest, AFailedSaveLeavesTheOldFile) {
    WriteTestFile("旧的.qte", "old page");
    Document(MakeView<UnwritablePage>());
    EXPECT_FALSE(document->OnSaveDocument(Path("旧的.qte")));
    EXPECT_EQ(FileBytes("旧的.qte"), "old page");
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "保存文档失败。");
}

// The user's save (the document's save command) that fails says why: a file that cannot be made
// with the file error's own text (it names the file), a page that cannot be written with the page
// file's text. The document stays modified and the old file stays.
TEST_F(PageFileTest, AFailedSaveCommandTellsTheUserWhy) {
    WriteTestFile("旧的.qte", "old page");
    const struct {
        // The first case can compare only the start of the message, because the text after the
        // path is not fixed by this test. The second must match in full.
        const char* what;
        const char* file;
        bool unwritable;
        // What the message box's text starts with, and whether that is all of it.
        std::string told;
        bool whole;
    } cases[] = {
        {"a file that cannot be made", "无此文件夹\\页.qte", false,
         "路径 " + std::string(Path("无此文件夹\\页.qte")), false},
        {"a page that cannot be written", "旧的.qte", true, "保存文档失败。", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case keeps the ordinary page of the fixture, so that only the path can fail;
        // the second swaps in the page that throws.
        if (c.unwritable)
            Document(MakeView<UnwritablePage>());
        // Requests pile up over the cases, so the count before the command is kept to prove that
        // each save shows exactly one box.
        const size_t before = answers.Requests().size();
        document->SetPathName(Path(c.file));
        document->SetModifiedFlag(TRUE);
        document->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(document->IsModified());
        ASSERT_EQ(answers.Requests().size(), before + 1);
        const std::string text = answers.Requests().back().text;
        EXPECT_EQ(c.whole ? text : text.substr(0, c.told.size()), c.told);
    }
    EXPECT_EQ(FileBytes("旧的.qte"), "old page");
}

TEST_F(PageFileTest, AnUnreadablePageFileOpensNothingAndStaysOnDisk) {
    const std::string head = std::string("\x01\x00\x07\x00", 4) + Head(7, 3, 0, StockLinkParam{});
    // A valid page state: no pane block, content id -1, a zero byte and the closing word. Cases
    // that use it are broken somewhere before the state.
    const std::string state = std::string("\x00\xFF\xFF\xFF\xFF\x00\xFF\xFF", 8);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an unknown class", head +
                                 "\x0A"
                                 "CViewNoSuch"
                                 "\x01" +
                                 state},
        {"a short block", head + "\x0C"
                                 "CViewCutPage"
                                 "\x01"
                                 "\x00"},
        {"a pane block for a page without a pane", head + "\x0C"
                                                          "CViewCutPage"
                                                          "\x01"
                                                          "\x01"
                                                          "\x00\x00"},
        {"an extra block without a view", head + std::string("\x00\x01", 2) + state},
        {"a short head", std::string("\x01\x00\x07\x00\x03", 5)},
    };
    // All cases go to the same document, so a refused file must also leave it able to refuse the
    // next one in the same way: one message box, and the file unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile("坏的.qte", c.bytes);
        const size_t before = answers.Requests().size();
        EXPECT_FALSE(document->OnOpenDocument(Path("坏的.qte")));
        ASSERT_EQ(answers.Requests().size(), before + 1);
        EXPECT_EQ(answers.Requests().back().text, "打开文档失败。");
        EXPECT_EQ(FileBytes("坏的.qte"), c.bytes);
    }
}

} // namespace
