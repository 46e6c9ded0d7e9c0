#pragma once
// What the kit's tests share: a fixture with the test's own skin folder, the kit's log lines caught
// and text drawn without smoothing (so pixels compare exactly), pictures made as a test needs them,
// and a skinned window that builds itself from a layout file and records what it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/text_api.h"
#include "platform/skin/control.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/list.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_log.h"
#include "platform/skin/skin_values.h"
#include "platform/skin/window_wnd.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace platform::testing {

// The colours of the pictures the tests make, and of the sample layouts.
constexpr DWORD kNormalArgb = 0xFF20A040;
constexpr DWORD kHotArgb = 0xFF2040C0;
constexpr DWORD kPushedArgb = 0xFFC02020;
constexpr DWORD kSelectedOptionArgb = 0xFF2060C0;
constexpr DWORD kSelectedRowArgb = 0xFFFFC000;

inline COLORREF Rgb(DWORD argb) {
    return DuiLib::ColorRef(argb);
}

// A file of the test's skin folder (the folder "skin" of its program folder).
inline std::string WriteSkinFile(const std::string& name, const std::string& bytes) {
    return WriteTestFile("skin/" + name, bytes);
}

inline void WriteSkinPicture(const std::string& name, const ArgbImage& image) {
    std::string png;
    ASSERT_TRUE(EncodePng(image, png));
    WriteSkinFile(name, png);
}

inline void WriteSkinPicture(const std::string& name, int width, int height, uint32_t argb) {
    WriteSkinPicture(name, ArgbImage(width, height, argb));
}

// The sample layouts of testdata, and the button pictures they name.
inline void WriteSampleSkin() {
    for (const char* name : {"sample.xml", "sample_side.xml", "sample_item.xml"}) {
        std::ifstream in(std::string(LMR_SKIN_TESTDATA) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        WriteSkinFile(name, text.str());
    }
    WriteSkinPicture("btn_normal.png", 8, 8, kNormalArgb);
    WriteSkinPicture("btn_hot.png", 8, 8, kHotArgb);
    WriteSkinPicture("btn_pushed.png", 8, 8, kPushedArgb);
}

// A layout written as UTF-8 text into the skin folder (the tests' literals are GBK).
inline void WriteSkinLayout(const std::string& name, const char8_t* utf8) {
    WriteSkinFile(name, reinterpret_cast<const char*>(utf8));
}

class SkinTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::SetTextAntialiasing(false);
        m_previousSink =
            DuiLib::SetSkinLogSink([this](const std::string& line) { logLines.push_back(line); });
        // The mouse starts where no test window is, whatever the test before left it over.
        platform::InjectMouse(WM_MOUSEMOVE, POINT{0, 0});
        RunUntilIdle();
    }
    void TearDown() override {
        DuiLib::SetSkinLogSink(m_previousSink);
        DuiLib::CPaintManagerUI::SetResourcePath("");
        DuiLib::CPaintManagerUI::SetEmojiTable(nullptr);
        platform::SetTextAntialiasing(true);
        WindowTest::TearDown();
    }
    // Whether a log line holds the text.
    bool Logged(std::string_view part) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> logLines;

private:
    DuiLib::SkinLogSink m_previousSink;
};

struct Heard {
    std::string type;
    std::string sender;
    WPARAM wParam;
    LPARAM lParam;
};

// A skinned window as the program's are made: it builds its layout on creation, hands every message
// to its paint manager and records every notification.
class TestSkinWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    explicit TestSkinWindow(std::string layout) : m_layout(std::move(layout)) {}

    HWND Open(RECT rect, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr, DWORD exStyle = 0) {
        HWND hwnd = Create(parent, "skin test", style, exStyle, rect);
        RunUntilIdle();
        return hwnd;
    }
    template <typename T = DuiLib::CControlUI> T* Find(const char* name) {
        return static_cast<T*>(pm.FindControl(name));
    }
    // The middle of a control, in the window's client coordinates.
    POINT Middle(const char* name) {
        const RECT r = pm.FindControl(name)->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // What was heard, as "type sender", optionally only of some types.
    std::vector<std::string> Heards(std::initializer_list<std::string_view> types = {}) const {
        std::vector<std::string> out;
        for (const Heard& h : heard)
            if (types.size() == 0 || std::find(types.begin(), types.end(), h.type) != types.end())
                out.push_back(h.type + " " + h.sender);
        return out;
    }

    DuiLib::CPaintManagerUI pm;
    std::vector<Heard> heard;
    std::function<void(DuiLib::TNotifyUI&)> onNotify;
    bool built = false;

protected:
    LPCSTR GetWindowClassName() const override { return "SkinTestWindow"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            pm.Init(m_hWnd);
            DuiLib::CDialogBuilder builder;
            built = pm.AttachDialog(builder.Create(m_layout.c_str(), nullptr, &pm));
            pm.AddNotifier(this);
            // A layout that cannot be built makes no window.
            return built ? 0 : -1;
        }
        return HandleThroughSkin(pm, message, wParam, lParam);
    }
    void Notify(DuiLib::TNotifyUI& msg) override {
        heard.push_back(
            {msg.sType.str(), msg.pSender ? msg.pSender->GetName().str() : "", msg.wParam, msg.lParam});
        if (onNotify)
            onNotify(msg);
    }

private:
    std::string m_layout;
};

// The sample window open at (100, 100), where the tests of its controls start.
class SampleWindowTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        WriteSampleSkin();
        hwnd = window.Open(RECT{100, 100, 460, 340});
        ASSERT_TRUE(window.built);
        list = window.Find<DuiLib::CListUI>("list");
    }
    // Entries of the item template, one per user data, which their "nick" label shows too.
    void AddEntries(std::initializer_list<const char*> users) {
        for (const char* user : users) {
            DuiLib::CControlUI* entry = builder.Create("sample_item.xml", nullptr, &window.pm);
            ASSERT_NE(entry, nullptr);
            entry->SetUserData(user);
            window.pm.FindSubControlByName(entry, "nick")->SetText(user);
            ASSERT_TRUE(list->Add(entry));
        }
        RunUntilIdle();
    }

    TestSkinWindow window{"sample.xml"};
    DuiLib::CDialogBuilder builder;
    HWND hwnd = nullptr;
    DuiLib::CListUI* list = nullptr;
};

} // namespace platform::testing
