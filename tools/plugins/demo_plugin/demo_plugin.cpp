// The demo plug-in of the plug-in page: a child window of the page that names the instrument the page
// shows. It keeps a note of every call so that the tests can follow the page's use of it.
#include "common/stock/stock_user_info.h"
#include "platform/controls/static_control.h"

#include <cstring>
#include <string>

namespace {

std::string g_calls;

void Note(const std::string& call) {
    g_calls += g_calls.empty() ? call : ";" + call;
}

#ifdef DEMO_PLUGIN_CREATE_ONLY
// Without "Ravo_Delete" the page never hands the window back: it goes with its window.
class PluginWindow : public CStatic {
protected:
    void PostNcDestroy() override {
        Note("gone");
        delete this;
    }
};
#else
using PluginWindow = CStatic;
#endif

} // namespace

extern "C" {

__attribute__((visibility("default"))) CWnd* WINAPI Ravo_CreateView(CWnd* page, CWnd* /*parent*/) {
    if (page == nullptr)
        return nullptr;
    auto* view = new PluginWindow;
    CRect rect;
    page->GetClientRect(&rect);
    if (!view->Create("演示插件", WS_CHILD | WS_VISIBLE | SS_CENTER, rect, page)) {
        delete view;
        return nullptr;
    }
    Note("create");
    return view;
}

#ifndef DEMO_PLUGIN_CREATE_ONLY
__attribute__((visibility("default"))) void WINAPI Ravo_SetStockInfo(CWnd* view, StockUserInfo* stock,
                                                                     SHORT a, LONG b) {
    if (view == nullptr || stock == nullptr)
        return;
    const std::string code(stock->code.code, strnlen(stock->code.code, sizeof stock->code.code));
    const std::string name(stock->name, strnlen(stock->name, sizeof stock->name));
    view->SetWindowText(("演示插件：" + code + " " + name).c_str());
    Note("stock " + code + " " + std::to_string(a) + " " + std::to_string(b));
}

__attribute__((visibility("default"))) void WINAPI Ravo_Delete(CWnd* view) {
    if (view == nullptr)
        return;
    view->DestroyWindow();
    delete view;
    Note("delete");
}
#endif

// The notes since the last call, as "create;stock 600000 1 0;delete"; its length.
__attribute__((visibility("default"))) int DemoPlugin_TakeCalls(char* out, int size) {
    const std::string calls = g_calls;
    g_calls.clear();
    if (out != nullptr && size > 0) {
        std::strncpy(out, calls.c_str(), static_cast<size_t>(size) - 1);
        out[size - 1] = '\0';
    }
    return static_cast<int>(calls.size());
}
}
