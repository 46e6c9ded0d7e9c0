#pragma once
// The news-flash tests' program folder with its news-flash settings, and a window that keeps what
// the service publishes to it.
#include "common/config/config_test_support.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/settings/public_data.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

// A page file a pop-up or view wrote, as bytes.
inline std::string ReadPageFile(const CString& path) {
    std::ifstream in(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    // The colour template in force, as the style commands leave it.
    static void UseColourTemplate(const char* name) {
        const CString file = GetWindowStyleFile();
        WritePrivateProfileString("页面风格", "当前风格", "经典", file);
        WritePrivateProfileString("经典", "风格ID", "1", file);
        GetPublicData()->LoadWindowStyle();
        GetPublicData()->SetCurrentTemplates(name, "宋体", "");
    }
    // The push server on loopback at that port, logged into with the tag.
    static void PointPushAt(int port, const std::string& tag = "LMRFLSH") {
        WriteSetting("ip", "127.0.0.1");
        WriteSetting("port", std::to_string(port));
        WriteSetting("ClientTag", tag);
    }
};
