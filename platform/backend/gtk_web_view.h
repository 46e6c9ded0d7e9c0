#pragma once
// The WebKit view behind a display web view, for the parts of the backend that work on its page
// directly (the editing engine).
typedef struct _WebKitWebView WebKitWebView;
typedef struct _JSCValue JSCValue;

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class WebView;

// Null for a view of another kind.
WebKitWebView* WebKitViewOf(WebView* view);

// Keeps the script context a value from a page was read into for the process. WebKit drops that
// context after each quiet spell and builds it again for the next value; its teardown runs the C++
// library's shared-pointer release that this program's checked build also carries, where the
// checker takes WebKit's own objects for foreign ones.
void KeepScriptContext(JSCValue* value);

// Runs a script in the view's page and waits for its value (owned by the caller), serving the loop
// meanwhile as a modal loop does. Null without a page or when the script fails; given a limit, null
// too once the page has not answered within it, and the answer that comes later is freed on arrival.
JSCValue* EvaluateAndWait(WebKitWebView* view, const std::string& script,
                          std::optional<std::int64_t> limitMicroseconds = std::nullopt);

} // namespace platform
