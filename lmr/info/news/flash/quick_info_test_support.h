#pragma once
// The news-flash tests' program folder with its news-flash settings, and a window that keeps what
// the service publishes to it.
#include "common/config/config_test_support.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class FlashRecorder : public CWnd {
public:
    FlashRecorder() { CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~FlashRecorder() override {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kFlashNewsMessage)
            records.push_back(*reinterpret_cast<const FlashNewsRecord*>(lParam));
        else if (message == kFlashManagerMessage)
            levels.push_back(static_cast<int>(lParam));
        else
            return CWnd::WindowProc(message, wParam, lParam);
        return 0;
    }
    std::vector<FlashNewsRecord> records;
    std::vector<int> levels;
};

class QuickInfoTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    void TearDown() override {
        EndQuickInfoService();
        platform::BringStatesToRest();
    }
    static void WriteSetting(const char* key, const std::string& value) {
        WritePrivateProfileString("快讯设置", key, value.c_str(),
                                  GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
    }
    static void WriteUrl(const char* key, const std::string& value) {
        WritePrivateProfileString("kuaixun", key, value.c_str(),
                                  GetUserPath(kUserPathUserSettings, 0) + "urlconfig.ini");
    }
    // The push server on loopback at that port, logged into with the tag.
    static void PointPushAt(int port, const std::string& tag = "LMRFLSH") {
        WriteSetting("ip", "127.0.0.1");
        WriteSetting("port", std::to_string(port));
        WriteSetting("ClientTag", tag);
    }
};
