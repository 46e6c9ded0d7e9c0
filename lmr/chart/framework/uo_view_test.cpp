/*
 * Checks a chart view's period stepping, stock list, pane ownership, archiving and painting
 * through a RecordingUOView, whose redraw override logs the object instead of painting it. Much of
 * the state sits in the page record: the low byte of its flags holds the period, the next byte an
 * option and the high word a display word, while its code follows the current stock. Commands,
 * styles and cursor settings go through the current pane, so a test sets that pane first. Panes in
 * a view's own slots are deleted by the view, so those tests use heap panes or empty the slot
 * again.
 */
#include "lmr/chart/framework/uo_view.h"

#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/framework/supper_kline_dc.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/global_memory.h"
#include "platform/base/mem_file.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies at most 6 characters without a terminator. The record starts zeroed, so a shorter code
// stays padded with zeros and "" leaves the code all zero.
StockLinkParam MakeViewRecord(LONG type, LONG flags, WORD market, const char* code) {
    StockLinkParam record{};
    record.type = type;
    record.flags = flags;
    record.code.market = market;
    std::memcpy(record.code.code, code, std::min<size_t>(std::strlen(code), 6));
    return record;
}

} // namespace

TEST(UOViewTest, PeriodRingsForwardBackAndBasic) {
    RecordingUOView view;
    // The ring is not in numeric order: 15 follows 1, 16 follows 2, and 11 and 12 sit between 5
    // and 6. The closing 1 repeats the start, so the loop also checks the wrap 14 to 1 and,
    // backwards, 1 to 14.
    const int forward[] = {1, 15, 2, 16, 3, 4, 5, 11, 12, 6, 7, 8, 13, 14, 1};
    for (size_t i = 0; i + 1 < std::size(forward); ++i) {
        EXPECT_EQ(forward[i + 1], view.NextPeriod(forward[i]));
        EXPECT_EQ(forward[i], view.PrevPeriod(forward[i + 1]));
    }
    // The basic ring steps through 1 to 9 in plain order and wraps to 1, leaving out the extra
    // periods 11 to 16.
    const int basic[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    for (size_t i = 0; i + 1 < std::size(basic); ++i)
        EXPECT_EQ(basic[i + 1], view.NextBasicPeriod(basic[i]));
    // Period 10 is on neither ring, and both directions answer 6 for it.
    EXPECT_EQ(6, view.NextPeriod(10));
    EXPECT_EQ(6, view.PrevPeriod(10));
    // An argument of -1 means the period in the page record: 8 is read from the flags and its
    // successor is 13. An explicit argument still wins, so the step back from 1 gives 14.
    view.GetPageRecord()->flags = 8;
    EXPECT_EQ(13, view.NextPeriod(-1));
    EXPECT_EQ(14, view.PrevPeriod(1));
}

TEST(UOViewTest, SetPeriodKeepsTheDisplayWordAndAnswersTheOldOptionByte) {
    RecordingUOView view;
    // Three parts in one word: display word 3, option byte 0x32 and period 6. SetPeriod answers
    // the old option byte in place, as 0x3200, and clears it even though the period stays 6.
    view.GetPageRecord()->flags = (3 << 16) | 0x3200 | 6;
    EXPECT_EQ(0x3200, view.SetPeriod(6));
    EXPECT_EQ((3 << 16) | 6, view.GetPageRecord()->flags);
    EXPECT_EQ(6, view.GetPeriod());
    // Within the high word 0x1207 the low byte 7 turns into 3 while the upper byte 0x12 survives,
    // giving 0x1203. The unsigned constant keeps the shift well defined before the cast to LONG.
    view.GetPageRecord()->flags = static_cast<LONG>((0x1207u << 16) | 0x0100 | 5);
    EXPECT_EQ(0x0100, view.SetPeriod(13));
    EXPECT_EQ(static_cast<LONG>((0x1203u << 16) | 13), view.GetPageRecord()->flags);
    // Special mode writes the display word 1.
    view.AddState(2, FALSE);
    // The whole high word is replaced this time: 0x1203 from the step before becomes 1, and its
    // upper byte 0x12 is lost.
    view.SetPeriod(4);
    EXPECT_EQ((1 << 16) | 4, view.GetPageRecord()->flags);
}

TEST(UOViewTest, ViewTypesOfPageTypes) {
    RecordingUOView view;
    const struct {
        LONG page;
        int type;
    } cases[] = {{24, 0}, {33, 0}, {34, 0},  {16, 6},  {29, 6},  {18, 9},   {27, 9},   {21, 7},  {32, 7},
                 {36, 5}, {96, 3}, {113, 3}, {115, 3}, {105, 4}, {114, 15}, {116, 17}, {130, 0}, {153, 0}};
    for (const auto& c : cases) {
        const StockLinkParam record = MakeViewRecord(c.page, 0, 0, "");
        EXPECT_EQ(c.type, view.GetViewType(&record)) << c.page;
    }
    // With a null record there is no page type to map, so the stored view type is answered.
    view.SetViewType(4);
    EXPECT_EQ(4, view.GetViewType(nullptr));
    EXPECT_TRUE(view.IsViewType(4));
}

TEST(UOViewTest, NextStockWrapsAroundTheList) {
    RecordingUOView view;
    StockUserInfo a;
    StockUserInfo b;
    StockUserInfo c;
    std::memcpy(b.code.code, "600036", 6);
    const std::vector<StockUserInfo*> list{&a, &b, &c};
    const StockLinkParam record = MakeViewRecord(105, 0, 0x1101, "600036");
    // An index of -1 has the position looked up by the record's code: "600036" belongs to b, at
    // index 1.
    EXPECT_EQ(1, view.SetStockList(&record, &list, -1));
    EXPECT_EQ(1, view.SetStockList(nullptr, view.GetStockList(), 7)) << "the own list changes nothing";
    // From index 1 the steps go forward to 2, wrap to 0, then go back from 0 to 2. Each call moves
    // the stored position, so the order of these checks matters.
    EXPECT_EQ(&c, view.NextStock(nullptr, TRUE));
    EXPECT_EQ(&a, view.NextStock(nullptr, TRUE));
    EXPECT_EQ(&c, view.NextStock(nullptr, FALSE));
    view.SetStockList(&record, &list, 0);
    EXPECT_EQ(&c, view.NextStock(nullptr, FALSE));
    EXPECT_EQ(-1, view.SetStockList(&record, nullptr, -1)) << "no main frame to fill the list";
    EXPECT_EQ(nullptr, view.NextStock(nullptr, TRUE));
}

TEST(UOViewTest, RegistryStepsAndFreeingNeverDeletesSharedPanes) {
    int deletions = 0;
    {
        // The source is declared before the view and so is destroyed after it: the shared pane is
        // still alive while the view that borrows it is torn down.
        RecordingUOView source;
        RecordingUOView view;
        auto* ownKLine = new CountedUOPane(&deletions);
        auto* ownTrend = new CountedUOPane(&deletions);
        auto* shared = new CountedUOPane(&deletions);
        view.SetCut(CUOView::kCutKLine, ownKLine);
        view.SetCut(CUOView::kCutTrend, ownTrend);
        source.SetCut(CUOView::kCutIndexTrend, shared);
        EXPECT_TRUE(view.CopyLayoutFrom(&source));
        EXPECT_FALSE(view.CopyLayoutFrom(nullptr));
        // The pane arrives in a separate slot for borrowed panes, which is how the view can tell
        // it from an index trend pane of its own.
        EXPECT_EQ(shared, view.GetCut(CUOView::kCutIndexTrendShared));

        CreatedObjectRegistry* registry = view.GetCreatedObjects();
        CUODrawObj first;
        CUODrawObj last;
        // These entries point at panes on the stack and leave ownsCut at its default, so clearing
        // the registry must not delete them.
        for (CUODrawObj* cut : {&first, &last}) {
            auto entry = std::make_unique<CreatedDrawObjInfo>();
            entry->cut = cut;
            registry->push_back(std::move(entry));
        }
        std::unique_ptr<CreatedDrawObjInfo> taken;
        // Taking an entry answers the one that follows it. Nothing follows the last entry, so the
        // call answers null and removes nothing.
        EXPECT_EQ(nullptr, view.TakeCreatedObject(registry, &last, &taken, 0));
        EXPECT_EQ(2u, registry->size());
        // The last argument counts entries to skip past the direct neighbour. With two entries, 0
        // reaches the second, while 1 and 5 run off the end and leave the registry as it was.
        EXPECT_EQ(nullptr, view.TakeCreatedObject(registry, &first, &taken, 1));
        EXPECT_EQ(nullptr, view.TakeCreatedObject(registry, &first, &taken, 5));
        CreatedDrawObjInfo* after = view.TakeCreatedObject(registry, &first, &taken, 0);
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(&last, after->cut);
        EXPECT_EQ(&first, taken->cut);
        EXPECT_EQ(1u, registry->size());
        EXPECT_EQ(registry->front().get(), view.FindCreatedObject(registry, &last, nullptr));
        EXPECT_EQ(nullptr, view.FindCreatedObject(nullptr, &last, nullptr));
        view.SetCurrentCut(ownKLine);
        // The view takes over this block and must cope with its still being locked when it is
        // freed.
        view.SetPageBlock(::GlobalAlloc(GMEM_MOVEABLE, 64));
        ASSERT_NE(nullptr, ::GlobalLock(view.GetPageBlock()));
        view.SetKeyRect(7, 1, 2, 3, 4);
        ASSERT_NE(nullptr, view.FindKeyRect(7));
        view.FreeCreatedObjects();
        // Only the two panes in the view's own slots are gone. The current pane was one of them,
        // so its pointer has to be cleared too or it would dangle.
        EXPECT_EQ(2, deletions);
        EXPECT_EQ(nullptr, view.GetCut(CUOView::kCutKLine));
        EXPECT_TRUE(registry->empty());
        EXPECT_EQ(nullptr, view.FindKeyRect(7));
        EXPECT_EQ(nullptr, view.GetPageBlock());
        EXPECT_EQ(nullptr, view.GetCurrentCut());
    }
    EXPECT_EQ(3, deletions) << "the shared pane is deleted by the view that owns it";
}

TEST(UOViewTest, WholeViewRedrawsAndCurrentPaneForwarding) {
    RecordingUOView view;
    view.AddState(0x100, TRUE);
    ASSERT_EQ(1u, view.redrawn.size());
    EXPECT_EQ(nullptr, view.redrawn[0]);
    EXPECT_TRUE(view.TestState(0x100));
    // The second call passes an equal rectangle and asks for no redraw, so the count rises from 1
    // to 2 and not to 3.
    view.SetViewRect(RECT{0, 0, 10, 10});
    view.SetViewRect(RECT{0, 0, 10, 10});
    EXPECT_EQ(2u, view.redrawn.size());

    CUODrawObj pane;
    StockUserInfo stock;
    std::memcpy(stock.code.code, "600000", 6);
    stock.code.market = 0x1101;
    view.SetCurrentCut(&pane);
    view.SetCurrentStock(&stock);
    ASSERT_NE(nullptr, view.GetCurrentStock(0));
    EXPECT_EQ(0x1101, view.GetPageRecord()->code.market);
    view.AddCutStyle(0x40, TRUE);
    EXPECT_TRUE(view.TestCutStyle(0x40));
    // Adding the same pane twice keeps one list entry, so the first removal answers 1 and the
    // second 0.
    view.AddObject(&pane);
    view.AddObject(&pane);
    EXPECT_EQ(1, view.GetObjectList()->GetCount());
    EXPECT_EQ(1, view.RemoveObject(&pane));
    EXPECT_EQ(0, view.RemoveObject(&pane));
    // Starts at a nonzero value so that the check shows MakeAsk writing 0 when it has no request
    // to answer.
    int length = 5;
    EXPECT_EQ(nullptr, view.MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, length);
    view.ResetPanes(0);
    EXPECT_EQ(nullptr, view.GetCurrentCut());
}

class UOViewStockTest : public DemoMarketsTest {};

TEST_F(UOViewStockTest, CurrentStockWithoutAPaneFallsBackToThePickedPaneOrTheDefault) {
    RecordingUOView view;
    view.SetViewType(4);
    CUODrawObj kline;
    // No current pane is set; view type 4 leads the lookup to the pane in this slot and its stock.
    view.SetCut(CUOView::kCutKLine, &kline);
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    kline.SetStock(GetStockUserInfo(&code, FALSE));
    ASSERT_NE(nullptr, view.GetCurrentStock(0));
    EXPECT_EQ(0, std::memcmp(view.GetCurrentStock(0)->code.code, "600036", 6));
    // Emptying the slot forces the default instrument and also keeps the view from deleting kline,
    // which lives on the stack.
    view.SetCut(CUOView::kCutKLine, nullptr);
    // Called for its side effect: the default instrument's market, 0x8100, is written into the
    // page record.
    view.GetCurrentStock(0);
    EXPECT_EQ(0x8100, view.GetPageRecord()->code.market);
    EXPECT_TRUE(IsSameCode(&code, &code));
    // The same six digits in another market are a different instrument, whereas the letters of the
    // 0x8000 codes below match regardless of case.
    const CodeInfo shenzhen{0x1201, {'6', '0', '0', '0', '3', '6'}};
    EXPECT_FALSE(IsSameCode(&code, &shenzhen));
    const CodeInfo lower{0x8000, {'e', 'u', 'r', 'u', 's', 'd'}};
    const CodeInfo upper{0x8000, {'E', 'U', 'R', 'U', 'S', 'D'}};
    EXPECT_TRUE(IsSameCode(&lower, &upper));
    EXPECT_FALSE(IsSameCode(nullptr, &upper));
}

TEST(UOViewArchiveTest, PaneDataWithoutACurrentPaneEndsTheLoadWithAnArchiveError) {
    RecordingUOView writer;
    CUODrawObj pane(RECT{1, 2, 3, 4});
    writer.SetCurrentCut(&pane);
    CMemFile file;
    {
        // The inner scope closes the archive, which flushes its buffer; before that the file
        // length could fall short.
        CArchive ar(&file, CArchive::store);
        writer.SerializeCutState(ar);
    }
    // One byte precedes the pane's data. The reader has no current pane to take that data, so its
    // load has to raise an archive error.
    EXPECT_EQ(1 + CUOBase::kArchivedSize, static_cast<int>(file.GetLength()));
    file.SeekToBegin();
    RecordingUOView reader;
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(RaisesArchiveException([&] { reader.SerializeCutState(ar); }));
}

TEST(UOViewPrintTest, BackgroundIsNotPaintedOnAPrinter) {
    RecordingUOView view;
    platform::testing::Canvas canvas(40, 40, RGB(1, 2, 3));
    CDC screen;
    screen.Attach(canvas.dc);
    view.DrawBackground(&screen, RECT{0, 0, 40, 40});
    EXPECT_EQ(GetChartBackColor(), screen.GetPixel(5, 5));
    // The canvas owns this DC, and a CDC deletes whatever is still attached when it is destroyed.
    screen.Detach();
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "PDF", "/dev/null", nullptr));
    const COLORREF before = printer.GetPixel(5, 5);
    view.DrawBackground(&printer, RECT{0, 0, 40, 40});
    EXPECT_EQ(before, printer.GetPixel(5, 5));
}

class SupperKlineDCTest : public platform::testing::WindowTest {};

TEST_F(SupperKlineDCTest, MadeAndDestroyedRestoresThePicturesPixels) {
    const HWND window =
        platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 60, 40});
    ASSERT_NE(nullptr, window);
    platform::testing::RunUntilIdle();
    CWnd wnd;
    wnd.Attach(window);
    const HDC client = ::GetDC(window);
    CDC clientDC;
    clientDC.Attach(client);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&clientDC, 60, 40));
    {
        CDC memory;
        memory.CreateCompatibleDC(&clientDC);
        CBitmap* old = memory.SelectObject(&picture);
        memory.FillSolidRect(0, 0, 60, 40, platform::testing::kGreen);
        // A bitmap can be selected into only one memory DC at a time, so it must be released here
        // before the repaint can use it.
        memory.SelectObject(old);
    }
    // The window is red and the picture green, so a green pixel can only have come from the
    // picture.
    clientDC.FillSolidRect(0, 0, 60, 40, platform::testing::kRed);
    const RECT area{10, 10, 30, 20};
    { CSupperKlineDC repaint(&wnd, &picture, &area); }
    // The right and bottom edges are exclusive: for the area 10,10 to 30,20 the last restored
    // pixel is 29,19, and 30,19 stays red.
    EXPECT_EQ(platform::testing::kGreen, clientDC.GetPixel(10, 10));
    EXPECT_EQ(platform::testing::kGreen, clientDC.GetPixel(29, 19));
    EXPECT_EQ(platform::testing::kRed, clientDC.GetPixel(30, 19));
    EXPECT_EQ(platform::testing::kRed, clientDC.GetPixel(9, 10));
    // A DC from GetDC must go back through ReleaseDC, so it is detached before the CDC's
    // destructor could delete it.
    clientDC.Detach();
    ::ReleaseDC(window, client);
    wnd.Detach();
    ::DestroyWindow(window);
}

TEST_F(UOViewStockTest, AnEmptyListIsFilledByTheMainFrameForTheRecordsMarket) {
    CUOBaseMainFrame frame;
    RecordingUOView view;
    view.SetMainFrame(&frame);
    EXPECT_EQ(&frame, GetCurrentMainFrame(&view));
    const StockLinkParam record = MakeViewRecord(105, 0x0306, 0x1101, "600004");
    // A null list makes the main frame fill one for the record's market, so the frame has to be
    // set first. "600004" is found at index 1, and the next step gives index 2, "500001".
    EXPECT_EQ(1, view.SetStockList(&record, nullptr, -1));
    EXPECT_EQ(7u, view.GetStockList()->size());
    StockUserInfo* next = view.NextStock(nullptr, TRUE);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(0, std::memcmp(next->code.code, "500001", 6));
    // Without a pane, a page that names its instrument itself answers with its page record.
    view.SetPageRecord(&record);
    view.SetViewType(23);
    EXPECT_EQ(0, std::memcmp(view.GetLinkRecord()->code.code, "600004", 6));
    view.SetViewType(0);
    const CodeInfo usd{0x8100, {'U', 'S', 'D', 0, 0, 0}};
    const StockUserInfo* fallback = GetStockUserInfo(&usd, TRUE);
    ASSERT_NE(nullptr, fallback);
    EXPECT_TRUE(view.GetLinkRecord()->code == fallback->code) << "any other page falls back to the default";
}

namespace {

// A pane that records the chart commands and cursor settings its view passes on.
class CommandRecordingPane : public CUODrawObj {
public:
    BOOL OnFigureCommand(CUOView*, int command, int argument) override {
        commands.emplace_back(command, argument);
        return TRUE;
    }
    void SetCursorFlag(int value) override { cursorFlag = value; }
    void OnCursorSync(int flag, RECT) override { synced = flag; }

    std::vector<std::pair<int, int>> commands;
    // Both values start at -1, which the test does not send, so a call that fails to arrive cannot
    // pass for one that did.
    int cursorFlag = -1;
    int synced = -1;
};

// A page container that names its owning view.
class OwnedUOView : public RecordingUOView {
public:
    // Null by default, so the outer view in the test has no owner of its own and the chain ends
    // there.
    CUOView* GetOwnerView() override { return owner; }
    CUOView* owner = nullptr;
    BYTE OwnerCutOption() const { return cutOptionFlag; }
};

} // namespace

TEST(UOViewTest, ChartCommandsAndCursorSettingsReachTheCurrentPane) {
    OwnedUOView owner;
    OwnedUOView view;
    view.owner = &owner;
    EXPECT_FALSE(view.DeleteAllLines()) << "no pane";
    CommandRecordingPane pane;
    view.SetCurrentCut(&pane);
    view.EditSelectedLine();
    view.DeleteAllLines();
    view.DeletePeriodLines();
    view.ManageLines();
    // The pairs follow the order of the calls above. The earlier DeleteAllLines left no entry
    // because there was no pane to receive it.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {3, -1}, {8, -1}, {4, 1}};
    EXPECT_EQ(expected, pane.commands);
    // The pane gets the value 5 itself, while the owner view ends up with a flag of 1.
    view.SetCutOption(5);
    EXPECT_EQ(5, pane.cursorFlag);
    EXPECT_EQ(1, owner.OwnerCutOption());
    view.SyncCutCursor(3);
    EXPECT_EQ(3, pane.synced);
}

TEST(UOViewTest, DeletingTheCurrentCreatedObjectDeletesAnOwnedPane) {
    int deletions = 0;
    RecordingUOView view;
    // With no current pane there is nothing to look up, and the answer is 0.
    EXPECT_EQ(0, view.DeleteCurrentCreatedObject(0));
    auto* pane = new CountedUOPane(&deletions);
    auto entry = std::make_unique<CreatedDrawObjInfo>();
    entry->cut = pane;
    // Marks the entry as owner, so deleting it also deletes the heap pane, exactly once. The entry
    // leaves the registry and the current pane is cleared with it.
    entry->ownsCut = 1;
    view.GetCreatedObjects()->push_back(std::move(entry));
    view.SetCurrentCut(pane);
    EXPECT_EQ(1, view.DeleteCurrentCreatedObject(0));
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(nullptr, view.GetCurrentCut());
    EXPECT_TRUE(view.GetCreatedObjects()->empty());
}
