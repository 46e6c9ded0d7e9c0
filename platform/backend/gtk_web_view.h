#pragma once
// The WebKit view behind a display web view, for the parts of the backend that work on its page
// directly (the editing engine).
typedef struct _WebKitWebView WebKitWebView;
typedef struct _JSCValue JSCValue;

namespace platform {

class WebView;

// Null for a view of another kind.
WebKitWebView* WebKitViewOf(WebView* view);

// Keeps the script context a value from a page was read into for the process. WebKit drops that
// context after each quiet spell and builds it again for the next value; its teardown runs the C++
// library's shared-pointer release that this program's checked build also carries, where the
// checker takes WebKit's own objects for foreign ones.
void KeepScriptContext(JSCValue* value);

} // namespace platform
