#pragma once
// The WebKit view behind a display web view, for the parts of the backend that work on its page
// directly (the editing engine).
typedef struct _WebKitWebView WebKitWebView;

namespace platform {

class WebView;

// Null for a view of another kind.
WebKitWebView* WebKitViewOf(WebView* view);

} // namespace platform
