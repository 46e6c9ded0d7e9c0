// The first-use help overlays as the application thread runs them, in the test's own settings.
#include "lmr/frame/help_overlays.h"

#include "lmr/frame/start_page_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/dlg_transparent.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;

namespace {

namespace fs = std::filesystem;

// The tests write and read the flag files directly, so they check what is stored on disk and not
// what the class reports.
CString FlagFile(const char* file) {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\" + file;
}

void SetFlag(const char* file, const char* key, const char* value) {
    WriteIniString("智能提醒", key, value, FlagFile(file));
}

// "none" marks a key that was never written, which a default of "0" could not tell from a cleared
// flag.
CString Flag(const char* file, const char* key) {
    return ReadIniText("智能提醒", key, "none", FlagFile(file));
}

class HelpOverlaysTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        ::CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
        // Every overlay's picture for an installation without a chosen colour template.
        const fs::path images = fs::path(InProgramFolder("Face")) / "3" / "images";
        // The folder is made inside the test's program folder, which is why UseTestProgramFolder
        // has to run before it.
        fs::create_directories(images);
        // One picture is copied under all seven prefixes with nothing after the dash, the name
        // PicturePath builds while no colour template is stored. Without these files Show would
        // return IDOK by itself and no dialog would come up to be noted.
        for (const char* prefix :
             {"多窗报价-", "快讯-", "分时-K线-", "悬浮框-", "报价-", "分时图-", "k线图-"})
            fs::copy_file(platform::NativePath(LMR_RUNTIME_DIR "/Face/3/images/报价-.bmp"),
                          images / platform::NativePath(std::string(prefix) + ".bmp"));
    }
    // Each overlay that comes up is noted by its name; the first ones end with the results in
    // order, any further one is left as a user leaves it.
    std::vector<std::string> Run(const std::function<void()>& post,
                                 const std::vector<INT_PTR>& results = {}) {
        std::vector<std::string> shown;
        // An overlay is recognised by m_section, which Show fills with the overlay's name. A
        // dialog of another class is noted as "?", so it makes the comparison fail instead of
        // passing unseen.
        const auto note = [&shown](HWND dialog) {
            auto* overlay = dynamic_cast<CDlgTransparent*>(CWnd::FromHandlePermanent(dialog));
            shown.push_back(overlay != nullptr ? static_cast<const char*>(overlay->m_section) : "?");
        };
        // The answers have to be in place before post is called, because the overlays run modally
        // inside that call.
        ModalAnswers answers;
        for (const INT_PTR result : results)
            answers.Act(ModalKind::Dialog, note, result, CDlgTransparent::kTemplateId);
        // Dialogs beyond the listed results are noted too, so an overlay that should not have come
        // appears in the returned list.
        answers.Otherwise([&](const platform::ModalRequest&, HWND dialog) { note(dialog); });
        post();
        return shown;
    }

    // Made anew for each test, so the once-per-run marks start out false.
    HelpOverlays overlays;
};

TEST_F(HelpOverlaysTest, TheStartPageShowsItsFamilysOverlaysOnceAndClearsTheFlag) {
    using Names = std::vector<std::string>;
    // The last two rows, an empty choice and "页面9", match neither named start page and therefore
    // reach the price table's overlay.
    const struct {
        const char* startPage;
        const char* file;
        const char* key;
        std::vector<INT_PTR> answers;
        Names shown;
    } cases[] = {
        {"综合",
         "HelpMultiView.ini",
         "综合看盘",
         {IDOK, IDOK, IDOK},
         {"CDlgTransparent_Multi_Report", "CDlgTransparent_Multi_QuickInfo", "CDlgTransparent_Multi_Tech"}},
        // Leaving one overlay of the three skips the ones after it.
        {"综合", "HelpMultiView.ini", "综合看盘", {IDCANCEL}, {"CDlgTransparent_Multi_Report"}},
        {"综合",
         "HelpMultiView.ini",
         "综合看盘",
         {IDOK, IDCANCEL},
         {"CDlgTransparent_Multi_Report", "CDlgTransparent_Multi_QuickInfo"}},
        {"悬浮看盘", "HelpFloatView.ini", "悬浮看盘", {IDCANCEL}, {"CDlgTransparent_Suspend"}},
        {"", "HelpPriceView.ini", "报价表", {IDOK}, {"CDlgTransparent_Report"}},
        {"页面9", "HelpPriceView.ini", "报价表", {IDCANCEL}, {"CDlgTransparent_Report"}},
    };
    for (const auto& c : cases) {
        // The price table comes once per object, so its second row would show nothing if the rows
        // shared one.
        HelpOverlays fresh;
        frame_testing::ChooseStartPage(c.startPage);
        SetFlag(c.file, c.key, "1");
        EXPECT_EQ(Run([&] { fresh.OnMessage(1, 0); }, c.answers), c.shown) << c.startPage;
        // This holds for the cancelled rows as well: leaving an overlay early clears the flag just
        // as finishing it does.
        EXPECT_EQ(Flag(c.file, c.key), CString("0")) << c.startPage;
        // Once cleared, the family's overlays never come again.
        EXPECT_EQ(Run([&] { fresh.OnMessage(1, 0); }), Names{}) << c.startPage;
    }
}

TEST_F(HelpOverlaysTest, AMissingOrZeroFlagShowsNothingAndWritesNothing) {
    frame_testing::ChooseStartPage("综合");
    EXPECT_TRUE(Run([&] { overlays.OnMessage(1, 0); }).empty());
    // Still "none": looking at a flag must not create its key.
    EXPECT_EQ(Flag("HelpMultiView.ini", "综合看盘"), CString("none"));
    // The second half moves to the price table, this time with a key that exists and holds 0.
    frame_testing::ChooseStartPage("");
    SetFlag("HelpPriceView.ini", "报价表", "0");
    EXPECT_TRUE(Run([&] { overlays.OnMessage(1, 0); }).empty());
    // wParam 0 without a kind's name is dropped before the pointer is used.
    EXPECT_TRUE(Run([&] { overlays.OnMessage(0, 0); }).empty());
}

TEST_F(HelpOverlaysTest, ThePriceTableAndKlineOverlaysComeAtMostOncePerRun) {
    frame_testing::ChooseStartPage("");
    SetFlag("HelpPriceView.ini", "报价表", "1");
    EXPECT_EQ(Run([&] { overlays.OnMessage(1, 0); }).size(), 1u);
    // Even with its flag back at 1, the price table's overlay waits for the next run.
    SetFlag("HelpPriceView.ini", "报价表", "1");
    EXPECT_TRUE(Run([&] { overlays.OnMessage(1, 0); }).empty());
    // The run's mark returns before ClearFlag is reached, so the flag stays at 1 and the overlay
    // is still to come in a new run.
    EXPECT_EQ(Flag("HelpPriceView.ini", "报价表"), CString("1"));

    // The name travels as a plain pointer in lParam, so it has to outlive the call; static storage
    // ensures that.
    static const char kKline[] = "k线图";
    SetFlag("HelpKlineView.ini", kKline, "1");
    EXPECT_EQ(Run([&] { overlays.OnMessage(0, reinterpret_cast<LPARAM>(kKline)); }),
              std::vector<std::string>{"CDlgTransparent_Tech"});
    EXPECT_EQ(Flag("HelpKlineView.ini", kKline), CString("0"));
    // The flag is raised again to show that the mark, and not the cleared flag, holds the second
    // overlay back.
    SetFlag("HelpKlineView.ini", kKline, "1");
    EXPECT_TRUE(Run([&] { overlays.OnMessage(0, reinterpret_cast<LPARAM>(kKline)); }).empty());

    // The trend page's overlay is held back by its flag alone.
    static const char kTrend[] = "分时图";
    // Both rounds use the same object. The trend page has no mark for the run, so raising its flag
    // again is enough to bring the overlay back.
    for (int run = 0; run < 2; ++run) {
        SetFlag("HelpCutTimeView.ini", kTrend, "1");
        EXPECT_EQ(Run([&] { overlays.OnMessage(0, reinterpret_cast<LPARAM>(kTrend)); }),
                  std::vector<std::string>{"CDlgTransparent_Trent"});
        EXPECT_EQ(Flag("HelpCutTimeView.ini", kTrend), CString("0"));
    }
}

TEST_F(HelpOverlaysTest, APageKindIsLookedUpOnlyInItsOwnFile) {
    static const char kTrend[] = "分时图";
    static const char kOther[] = "报价";
    // Each flag is put where it must not count: the trend page's key in the K-line file, and a
    // kind without an overlay in both files.
    SetFlag("HelpKlineView.ini", kTrend, "1");
    SetFlag("HelpCutTimeView.ini", kOther, "1");
    SetFlag("HelpKlineView.ini", kOther, "1");
    EXPECT_TRUE(Run([&] { overlays.OnMessage(0, reinterpret_cast<LPARAM>(kTrend)); }).empty());
    EXPECT_TRUE(Run([&] { overlays.OnMessage(0, reinterpret_cast<LPARAM>(kOther)); }).empty());
    // The misplaced flag keeps its value, since a flag is written back only after its overlay's
    // turn has come.
    EXPECT_EQ(Flag("HelpKlineView.ini", kTrend), CString("1"));
}

TEST_F(HelpOverlaysTest, WithoutItsPictureAnOverlayCountsAsSeenAtOnce) {
    // Takes away the picture of the second of the three overlays, so the gap lies in the middle of
    // the tour.
    fs::remove(fs::path(InProgramFolder("Face")) / "3" / "images" / platform::NativePath("快讯-.bmp"));
    frame_testing::ChooseStartPage("综合");
    SetFlag("HelpMultiView.ini", "综合看盘", "1");
    // Two answers are enough for three overlays. Show returns IDOK for the missing picture before
    // a dialog exists, so the tour goes on and the answers fall to the first and the third.
    EXPECT_EQ(Run([&] { overlays.OnMessage(1, 0); }, {IDOK, IDOK}),
              (std::vector<std::string>{"CDlgTransparent_Multi_Report", "CDlgTransparent_Multi_Tech"}));
    EXPECT_EQ(Flag("HelpMultiView.ini", "综合看盘"), CString("0"));
}

TEST_F(HelpOverlaysTest, TheOverlayGetsItsPictureOfTheColourTemplatePlacementAndKeyColour) {
    // Storing a template changes the file name that Show looks for; the pictures made by the
    // fixture have none in theirs.
    WriteIniString("页面风格", "配色模板", "黑色经典", GetWindowStyleFile());
    EXPECT_EQ(HelpOverlays::PicturePath("报价-"), GetAppPath() + "Face\\3\\images\\报价-黑色经典.bmp");
    // Without this copy Show would find no picture for the template and return IDOK before the
    // action below could see a dialog.
    fs::copy_file(platform::NativePath(LMR_RUNTIME_DIR "/Face/3/images/报价-黑色经典.bmp"),
                  fs::path(InProgramFolder("Face")) / "3" / "images" /
                      platform::NativePath("k线图-黑色经典.bmp"));
    // A reference into the shared settings: what is written through it is what Show reads. The old
    // colour is kept and put back once the dialog is over, so later tests find it unchanged.
    COLORREF& background = GetPublicData()->m_colors[4].colour;
    const COLORREF kept = background;
    background = RGB(1, 2, 3);
    ModalAnswers answers;
    // The dialog is a local object of Show and is gone when the call returns, so its values are
    // copied out while it is up and compared afterwards.
    CDlgTransparent* seen = nullptr;
    DWORD placement = 0;
    COLORREF key = 0;
    CString picture;
    answers.Act(ModalKind::Dialog, [&](HWND dialog) {
        seen = dynamic_cast<CDlgTransparent*>(CWnd::FromHandlePermanent(dialog));
        ASSERT_NE(seen, nullptr);
        placement = seen->m_placement;
        key = seen->m_keyColour;
        picture = seen->m_picture;
        // Ending the dialog here makes IDCANCEL the result of DoModal, which Show must hand back
        // unchanged.
        seen->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(HelpOverlays::Show({"k线图-", "CDlgTransparent_Tech", 32768}), IDCANCEL);
    background = kept;
    EXPECT_EQ(placement, 32768u);
    EXPECT_EQ(key, RGB(1, 2, 3));
    EXPECT_EQ(picture, GetAppPath() + "Face\\3\\images\\k线图-黑色经典.bmp");
}

} // namespace
