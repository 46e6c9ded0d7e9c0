#pragma once
// The base of a test on a desktop of its own: skipped where no desktop can be made, with the
// program's starts the tests begin from. Each start asserts; call it under ASSERT_NO_FATAL_FAILURE.
//
//     class KeyboardOwnProcess : public desktop_testing::DesktopTest {};
//     TEST_F(KeyboardOwnProcess, ...) {
//         ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
//         desktop.Keys("F5"); ... main.rect ... lmr->Output() ...
//     }
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace desktop_testing {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Ready())
            GTEST_SKIP() << desktop.Failure();
    }

    // The program started as the options say, up to its main window; its start's pop-ups may
    // still be up.
    void Start(DesktopProgram::Options options = {}) {
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(options)));
        TakeMainWindow();
    }
    // The program started as the options say, with its start's pop-ups put away as a user puts
    // them away; then its main window.
    void StartSettled(DesktopProgram::Options options) {
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(options)));
        ASSERT_TRUE(lmr->SettleStart()) << lmr->Output();
        TakeMainWindow();
    }
    // The same offline, on what the program has of the market.
    void StartSettled(Market market) { StartSettled({.arguments = {}, .market = market}); }

    // The main menu's command chosen (its bar item and the command at their places in the main
    // window) and the window of that caption it opens.
    void OpenFromMenu(POINT barItem, POINT command, const char* caption, DesktopWindow& window) {
        ASSERT_TRUE(ChooseMenuCommand(desktop, main, barItem, command));
        const std::optional<DesktopWindow> opened = desktop.WaitForWindow(caption);
        ASSERT_TRUE(opened) << lmr->Output();
        window = *opened;
    }

    // Whether the main window's caption comes to differ from `caption`: the page or the instrument
    // asked for is up.
    bool CaptionLeaves(const std::string& caption) const {
        return desktop.WaitUntil([&] {
            const std::optional<DesktopWindow> now = lmr->MainWindow();
            return now && now->title != caption;
        });
    }

    DesktopSession desktop;
    std::optional<DesktopProgram> lmr;
    // The main window as the start left it.
    DesktopWindow main;

private:
    void Launch(DesktopProgram::Options options) {
        lmr.emplace(desktop, std::move(options));
        ASSERT_TRUE(lmr->Started()) << lmr->Failure();
    }
    void TakeMainWindow() {
        const std::optional<DesktopWindow> window = lmr->MainWindow();
        ASSERT_TRUE(window) << lmr->Output();
        main = *window;
    }
};

// A test that begins on the program offline on its still local store, its start's pop-ups put
// away: the chart changes only as the user works it. What the test's fixture does once the program
// is up goes in Started.
class StillStoreTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
        Started();
    }
    virtual void Started() {}
};

} // namespace desktop_testing
