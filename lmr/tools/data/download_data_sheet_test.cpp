// The data maintenance sheet over a page frame on the demo store: the generation page's checks, the
// job it hands over, the file the frame's worker writes and its installation into an empty store.
#include "lmr/tools/data/download_data_sheet.h"

#include "lmr/analysis/formula_calc.h"
#include "lmr/frame/data_job_worker.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/tools/data/data_build_data.h"
#include "lmr/tools/data/data_setup_data.h"
#include "lmr/views/page_frame_base.h"

#include "common/controls/path_dialog.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bar_records.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/selected_instruments.h"
#include "common/stock/stock_test_util.h"
#include "common/store/local_data_path.h"
#include "platform/base/file_functions.h"
#include "platform/controls/combo_box.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// A page frame that notes each data job handed to it before it starts the job.
class JobFrame : public CUOChildFrame {
public:
    // The request is copied before the base class runs, because lParam points to the sender's
    // data. Word 5 is sent for generating a file and word 4 for installing one; other uses of the
    // message are not noted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::DownloadDataMessage() && (wParam == 4 || wParam == 5) && lParam != 0)
            jobs.push_back({wParam, *reinterpret_cast<const DataInstallRequest*>(lParam)});
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    // Grows over a whole test, so a test that runs the sheet several times either clears it or
    // expects the sum.
    std::vector<std::pair<WPARAM, DataInstallRequest>> jobs;
};

std::string FileBytes(const CString& path) {
    std::ifstream in(platform::NativePath(std::string(path)), std::ios::binary);
    // A marker instead of an empty string, so that a file that was never written differs from one
    // written with no bytes.
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PutFile(const CString& path, const std::string& bytes) {
    CreateDirectoriesForFile(path, TRUE);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read right after.
    std::ofstream(platform::NativePath(std::string(path)), std::ios::binary) << bytes;
}

std::string DayBars(std::initializer_list<std::pair<DWORD, LONG>> bars) {
    std::string bytes;
    for (const auto& [date, close] : bars) {
        // Derives the other values from the close, so each bar is distinct: close 100 gives 95,
        // 110, 90 and 100, then 300 and 700.
        const StockDay bar{
            date,       close - 5, close + 10, close - 10, close, close * 3, static_cast<DWORD>(close * 7),
            0x7FFFFFFF, 0,         0};
        // The records are appended as raw memory, one directly after the other, so the file is a
        // plain array of StockDay.
        bytes.append(reinterpret_cast<const char*>(&bar), sizeof bar);
    }
    return bytes;
}

void SetDate(HWND picker, int year, int month, int day) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void Press(CWnd* page, UINT id) {
    // Sent and not posted, so the handler has finished when Press returns. The id must exist on
    // the page, since its handle is taken unchecked.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page->GetDlgItem(id)->m_hWnd));
}

// The instrument as the keyboard wizard hands it over.
void DropStock(CWnd* page, WORD market, const char* code) {
    PageOpenParam record{};
    record.code = MakeCode(market, code);
    // The zero wParam marks the wizard as the sender; with other values the page adds nothing. The
    // record may be a local, because SendMessage returns only after the page has handled it.
    page->SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

// Runs the real sheet over a main frame and a job-noting page frame, with a store that holds day
// bars of one instrument, 600000.
class DownloadDataSheetTest : public frame_testing::PageFrameTest<CMainFrame, JobFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The base SetUp creates the frame, so it can become the active one only now; the sheet's
        // pages hand their jobs to the active frame.
        SetLastActiveChildFrame(frame);
        RegisterDemoMarkets();
        ResetDataFolders();
        SetInstallWindow(nullptr);
        // Written only after the data folders are reset, because StorePath depends on them. All
        // four bars lie in January 2024, the range the round trip test generates.
        PutFile(StorePath(MakeCode(0x1101, "600000")),
                DayBars({{20240103, 100}, {20240104, 110}, {20240105, 120}, {20240108, 130}}));
    }
    void TearDown() override {
        // The worker may still be busy, so it is waited for before the lists and market tables are
        // torn down.
        WaitForDataJob();
        SetInstallWindow(nullptr);
        // The chosen instruments live in program-wide lists and would otherwise carry over into
        // the next test.
        SelectedInstrumentList().clear();
        CFormulaCalc::CodeList().RemoveAll();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // Built anew at each call, so after the application path changes the same code leads to a file
    // in the new store.
    static CString StorePath(const CodeInfo& code) {
        return BuildLocalPath(&code, kPeriodDay, kPathStore, CString(), nullptr);
    }
    // Runs the sheet from the frame; act works the page shown first (or the one asked for).
    void RunSheet(int pageIndex, const std::function<void(CPropertySheet&, CPropertyPage&)>& act) {
        // The action is queued first and runs while the modal sheet is open. Capturing by
        // reference works because the sheet is run before this method returns.
        answers.Act(ModalKind::PropertySheet, [&](HWND handle) {
            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(handle));
            ASSERT_NE(sheet, nullptr);
            sheet->SetActivePage(pageIndex);
            act(*sheet, *sheet->GetActivePage());
            // Lets messages posted by the action be handled while the sheet still exists.
            platform::testing::RunUntilIdle();
        });
        RunDataMaintenanceSheet(frame);
        // The job runs on a worker, so tests may read the written files only after this wait.
        WaitForDataJob();
    }
    // Fills the generation page: the instruments dropped, the range and the path; then 执行生成.
    void Generate(const CString& path, std::vector<const char*> codes, int firstDay, int lastDay) {
        RunSheet(0, [&](CPropertySheet&, CPropertyPage& page) {
            for (const char* code : codes)
                DropStock(&page, 0x1101, code);
            // Dates are packed as yyyymmdd: 20240131 splits into 2024, 1 and 31. No mode button is
            // pressed, because the page opens in range mode.
            SetDate(page.GetDlgItem(CDataBuildData::kStartDate)->m_hWnd, firstDay / 10000,
                    firstDay / 100 % 100, firstDay % 100);
            SetDate(page.GetDlgItem(CDataBuildData::kEndDate)->m_hWnd, lastDay / 10000, lastDay / 100 % 100,
                    lastDay % 100);
            page.SetDlgItemText(CDataBuildData::kPath, path);
            Press(&page, CDataBuildData::kGenerate);
        });
    }

    // Fixes today at 2 March 2026, which the limits and day counts below rely on.
    platform::testing::FakeClock clock;
    platform::testing::ModalAnswers answers;
};

TEST_F(DownloadDataSheetTest, TheGenerationPageListsTheMarketKindsAndStartsInRangeMode) {
    RunSheet(0, [](CPropertySheet& sheet, CPropertyPage& page) {
        // OK is hidden and not removed, so it still exists here, while Apply was never created and
        // gives null.
        EXPECT_FALSE(sheet.GetDlgItem(IDOK)->IsWindowVisible());
        CString cancel;
        sheet.GetDlgItem(IDCANCEL)->GetWindowText(cancel);
        EXPECT_EQ(std::string("退出"), cancel.GetString());
        EXPECT_EQ(nullptr, sheet.GetDlgItem(ID_APPLY_NOW));
        auto& list = static_cast<CDataBuildData&>(page).List();
        std::vector<std::string> names;
        std::vector<WORD> words;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            names.push_back(list.GetItemText(i, 0).GetString());
            // The item data's low word is the market word of the row.
            words.push_back(static_cast<WORD>(list.GetItemData(i)));
        }
        ASSERT_FALSE(names.empty());
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(names[i].empty());
            EXPECT_EQ(names[i].find_first_of(' '), std::string::npos) << "names are trimmed: " << names[i];
            // The mask drops the lowest four bits, so 0x1400 to 0x140F are all ruled out: 0x1401 &
            // 0xFFF0 is 0x1400.
            EXPECT_NE(words[i] & 0xFFF0, 0x1400) << names[i];
        }
        EXPECT_TRUE(page.GetDlgItem(CDataBuildData::kStartDate)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(CDataBuildData::kDays)->IsWindowVisible());
        // The two modes share the page: switching to days hides the date pickers and shows the
        // count with its note, and switching back reverses it.
        Press(&page, CDataBuildData::kDaysMode);
        EXPECT_FALSE(page.GetDlgItem(CDataBuildData::kEndDate)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(CDataBuildData::kDays)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(CDataBuildData::kDaysNote)->IsWindowVisible());
        Press(&page, CDataBuildData::kRangeMode);
        EXPECT_TRUE(page.GetDlgItem(CDataBuildData::kEndDate)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(CDataBuildData::kDaysNote)->IsWindowVisible());
    });
}

TEST_F(DownloadDataSheetTest, OnlyTheWizardsInstrumentsAreAddedEachTimeTheyCome) {
    RunSheet(0, [](CPropertySheet&, CPropertyPage& page) {
        auto& list = static_cast<CDataBuildData&>(page).List();
        // The list already holds the market kinds, so added instruments are counted from here and
        // sit at the rows after them.
        const int kinds = list.GetItemCount();
        PageOpenParam record{};
        record.code = MakeCode(0x1101, "600000");
        const LPARAM at = reinterpret_cast<LPARAM>(&record);
        page.SendMessage(messages::CompileDragDataMessage(), reinterpret_cast<WPARAM>(&page), at);
        // 0x203 is WM_LBUTTONDBLCLK; the call above passes a window pointer instead. Only a zero
        // wParam adds an instrument.
        page.SendMessage(messages::CompileDragDataMessage(), 0x203, at);
        EXPECT_EQ(kinds, list.GetItemCount()) << "the list's own notices and double clicks add nothing";
        DropStock(&page, 0x1101, "600000");
        DropStock(&page, 0x1101, "600000");
        DropStock(&page, 0x1101, "699999");
        // Three drops give two rows: the repeated 600000 is listed again, and 699999 is unknown.
        // Doubles are merged later, when the job is made.
        ASSERT_EQ(kinds + 2, list.GetItemCount()) << "a code the tables do not know adds nothing";
        for (int i = kinds; i < kinds + 2; ++i) {
            EXPECT_EQ(std::string("600000"), list.GetItemText(i, 0).GetString());
            // The marker tells a single instrument's row from a market row, whose item data is a
            // market word.
            EXPECT_EQ(CDataBuildData::kSingleStockItem, static_cast<LPARAM>(list.GetItemData(i)));
        }
        Press(&page, CDataBuildData::kReset);
        std::vector<StockArea*> ticked;
        EXPECT_EQ(0, CZovListCtrlBase::CollectCheckedListItems(list, ticked)) << "重置 clears every tick";
    });
}

TEST_F(DownloadDataSheetTest, TheChecksRefuseWhatCannotBeGenerated) {
    const CString path = GetAppPath() + "out.dfx";
    // Each row breaks one condition. Only the days cases use count, and only the range cases use
    // first and last.
    const struct {
        const char* what;
        std::vector<const char*> codes;
        bool days;
        const char* count;
        int first;
        int last;
        const char* box;
    } cases[] = {
        {"nothing chosen", {}, false, "", 20240103, 20240105, " 设置有误，请重新调整！ "},
        {"start after end", {"600000"}, false, "", 20240105, 20240103, " 设置有误，请重新调整！ "},
        {"end after now", {"600000"}, false, "", 20240103, 20260303, " 设置有误，请重新调整！ "},
        {"negative days", {"600000"}, true, "-3", 0, 0, " 设置有误，请重新调整！ "},
        {"days beyond 1987",
         {"600000"},
         true,
         "20000",
         0,
         0,
         " 您输入的数值太大,导致了时间越界,请重新调整！ "},
        {"days beyond 32 bits",
         {"600000"},
         true,
         "99999999999999",
         0,
         0,
         " 您输入的数值太大,导致了时间越界,请重新调整！ "},
    };
    for (const auto& c : cases) {
        // The box texts add up over all cases, so each case checks for exactly one more.
        const size_t before = answers.MessageBoxTexts().size();
        RunSheet(0, [&](CPropertySheet&, CPropertyPage& page) {
            for (const char* code : c.codes)
                DropStock(&page, 0x1101, code);
            if (c.days) {
                Press(&page, CDataBuildData::kDaysMode);
                // Press sends only the command and does not move the radio mark, so the mark is
                // set by hand to agree with the mode.
                page.CheckRadioButton(CDataBuildData::kRangeMode, CDataBuildData::kDaysMode,
                                      CDataBuildData::kDaysMode);
                page.SetDlgItemText(CDataBuildData::kDays, c.count);
            } else {
                SetDate(page.GetDlgItem(CDataBuildData::kStartDate)->m_hWnd, c.first / 10000,
                        c.first / 100 % 100, c.first % 100);
                SetDate(page.GetDlgItem(CDataBuildData::kEndDate)->m_hWnd, c.last / 10000, c.last / 100 % 100,
                        c.last % 100);
            }
            page.SetDlgItemText(CDataBuildData::kPath, path);
            Press(&page, CDataBuildData::kGenerate);
            // The sheet closes when a job is handed over, so a page that is still visible shows
            // the refusal left the user's input in place.
            EXPECT_TRUE(page.IsWindowVisible()) << c.what << ": the sheet stays open";
        });
        const std::vector<std::string> boxes = answers.MessageBoxTexts();
        ASSERT_EQ(before + 1, boxes.size()) << c.what;
        EXPECT_EQ(c.box, boxes.back()) << c.what;
    }
    // Checked once after the loop: no case may have sent a job or created the file.
    EXPECT_TRUE(frame->jobs.empty());
    EXPECT_EQ("<missing>", FileBytes(path));
}

TEST_F(DownloadDataSheetTest, DaysModeCountsBackFromTodayAndAnEmptyCountMeansAllHistory) {
    const struct {
        const char* count;
        LONG first;
        // Ten days before 2 March 2026 is 20 February, as that February has 28 days. An empty
        // count gives today as the first date and 0 as the count.
        LONG countField;
    } cases[] = {{"", 20260302, 0}, {"10", 20260220, 10}};
    for (const auto& c : cases) {
        // The frame lives through both cases, so the first job is removed before the second is
        // counted.
        frame->jobs.clear();
        RunSheet(0, [&](CPropertySheet&, CPropertyPage& page) {
            DropStock(&page, 0x1101, "600000");
            page.CheckRadioButton(CDataBuildData::kRangeMode, CDataBuildData::kDaysMode,
                                  CDataBuildData::kDaysMode);
            Press(&page, CDataBuildData::kDaysMode);
            page.SetDlgItemText(CDataBuildData::kDays, c.count);
            // Each case gets its own file, days.dfx and days10.dfx, so the second run does not
            // meet the question about overwriting.
            page.SetDlgItemText(CDataBuildData::kPath, GetAppPath() + "days" + c.count + ".dfx");
            Press(&page, CDataBuildData::kGenerate);
        });
        ASSERT_EQ(1u, frame->jobs.size()) << c.count;
        EXPECT_EQ(c.first, frame->jobs[0].second.merge.firstDate) << c.count;
        EXPECT_EQ(c.countField, frame->jobs[0].second.merge.countOrLast) << c.count;
    }
}

TEST_F(DownloadDataSheetTest, AGeneratedFileInstalledIntoAnEmptyStoreGivesTheSameBars) {
    const CString path = GetAppPath() + "month.dfx";
    // Read before the application path changes, as the reference for the comparison at the end.
    const std::string stored = FileBytes(StorePath(MakeCode(0x1101, "600000")));
    Generate(path, {"600000", "600000"}, 20240101, 20240131);
    ASSERT_EQ(1u, frame->jobs.size());
    // These names refer into the jobs vector and hold only until the next job is appended, so they
    // are used before the installation runs.
    const auto& [word, job] = frame->jobs[0];
    EXPECT_EQ(5u, word);
    EXPECT_EQ(kInstallMergeFlag, job.flags);
    EXPECT_EQ(20240101, job.merge.firstDate);
    // The field has two uses: in range mode it holds the last date, in days mode the number of
    // days.
    EXPECT_EQ(20240131, job.merge.countOrLast);
    EXPECT_EQ(path, job.merge.outputPath);
    EXPECT_EQ(FALSE, job.merge.minuteBars);
    EXPECT_EQ(1, CFormulaCalc::CodeList().GetSize()) << "an instrument added twice is chosen once";
    ASSERT_NE("<missing>", FileBytes(path));

    // An existing file asks first; No sends nothing.
    answers.Return(ModalKind::MessageBox, IDNO);
    Generate(path, {"600000"}, 20240101, 20240131);
    // Still the one job of the first run, so the refused overwrite sent none.
    EXPECT_EQ(1u, frame->jobs.size());
    EXPECT_EQ("指定文件: " + std::string(path) + " 已经存在，如果继续，文件将被覆盖，继续吗？",
              answers.MessageBoxTexts().back());

    // A second application folder acts as another machine with an empty store. The generated file
    // is still found, because path was built in full from the first folder.
    const CString other = GetAppPath() + "other\\";
    CreateDirectories(other, TRUE);
    SetAppPath(other);
    ResetDataFolders();
    // Proves that the new store really is empty; otherwise the comparison at the end could succeed
    // without an installation.
    ASSERT_EQ("<missing>", FileBytes(StorePath(MakeCode(0x1101, "600000"))));
    RunSheet(1, [&](CPropertySheet&, CPropertyPage& page) {
        page.SetDlgItemText(CDataSetupData::kPath, path);
        Press(&page, CDataSetupData::kInstall);
    });
    ASSERT_EQ(2u, frame->jobs.size());
    EXPECT_EQ(4u, frame->jobs[1].first);
    // The installation is marked as coming from a source file in the program's own format, with no
    // merge flag.
    EXPECT_EQ(kInstallSourceFlag | kInstallOwnFormatFlag, frame->jobs[1].second.flags);
    // Byte equality holds because the generated range covers all four stored bars, so none is cut
    // off on the way.
    EXPECT_EQ(stored, FileBytes(StorePath(MakeCode(0x1101, "600000"))));
}

TEST_F(DownloadDataSheetTest, TheInstallationPageBrowsesForAnEmptyPathAndNamesItsButtonByFormat) {
    RunSheet(1, [&](CPropertySheet&, CPropertyPage& page) {
        HWND formats = page.GetDlgItem(CDataSetupData::kFormat)->m_hWnd;
        EXPECT_EQ(0, ::SendMessage(formats, CB_GETCURSEL, 0, 0));
        CString text;
        // Format 1 comes first because the page starts at 0, so both steps are real changes.
        for (const auto& [format, caption] : {std::pair{1, "查找路径..."}, std::pair{0, "查找文件..."}}) {
            // Puts text into the path so that its clearing by the format change can be seen.
            page.SetDlgItemText(CDataSetupData::kPath, "x");
            ::SendMessage(formats, CB_SETCURSEL, static_cast<WPARAM>(format), 0);
            // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CDataSetupData::kFormat, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(formats));
            page.GetDlgItemText(CDataSetupData::kBrowse, text);
            EXPECT_EQ(std::string(caption), text.GetString());
            page.GetDlgItemText(CDataSetupData::kPath, text);
            EXPECT_TRUE(text.IsEmpty());
        }
        ::SendMessage(formats, CB_SETCURSEL, 1, 0);
        // The path is empty after the format changes, so pressing install browses: for a folder
        // with format 1, for a file with format 0.
        Press(&page, CDataSetupData::kInstall);
        ::SendMessage(formats, CB_SETCURSEL, 0, 0);
        Press(&page, CDataSetupData::kInstall);
        EXPECT_TRUE(page.IsWindowVisible());
    });
    std::vector<ModalKind> kinds;
    std::vector<std::string> captions;
    for (const auto& request : answers.Requests()) {
        kinds.push_back(request.kind);
        captions.push_back(request.caption);
    }
    // The sheet itself is the first request, followed by the path dialog and the file chooser in
    // the order of the two presses.
    ASSERT_EQ(3u, kinds.size());
    EXPECT_EQ(ModalKind::Dialog, kinds[1]);
    EXPECT_EQ(CPathDialog::kTemplate, answers.Requests()[1].templateId);
    EXPECT_EQ(ModalKind::OpenFile, kinds[2]);
    EXPECT_EQ("打开数据文件", captions[2]);
    EXPECT_TRUE(frame->jobs.empty());
}

TEST_F(DownloadDataSheetTest, WithoutAPageFrameTheSheetSaysNothingStartedAndStaysOpen) {
    RunSheet(0, [&](CPropertySheet&, CPropertyPage& page) {
        DropStock(&page, 0x1101, "600000");
        // Cleared only while the sheet is open, just before the job would be handed over. The
        // instrument, range and path are all valid, so the absent frame is the only reason to
        // refuse.
        SetLastActiveChildFrame(nullptr);
        SetDate(page.GetDlgItem(CDataBuildData::kStartDate)->m_hWnd, 2024, 1, 1);
        SetDate(page.GetDlgItem(CDataBuildData::kEndDate)->m_hWnd, 2024, 1, 31);
        page.SetDlgItemText(CDataBuildData::kPath, GetAppPath() + "none.dfx");
        Press(&page, CDataBuildData::kGenerate);
        EXPECT_TRUE(page.IsWindowVisible());
    });
    // Puts the active frame back after the sheet has ended, as SetUp left it.
    SetLastActiveChildFrame(frame);
    ASSERT_FALSE(answers.MessageBoxTexts().empty());
    EXPECT_EQ("没有打开的页面窗口，数据任务没有开始！", answers.MessageBoxTexts().back());
    EXPECT_TRUE(frame->jobs.empty());
}

} // namespace
