#pragma once
// The title bar a page view owns: a title with the instrument it is about. The program's title
// control implements it and hands one to each page that shows a title bar; pages without one show
// no title.
#include "platform/base/cstring.h"

struct CodeInfo;

class PageTitleBar {
public:
    virtual ~PageTitleBar() = default;
    virtual void SetTitle(const CString& text, const CodeInfo& code) = 0;
    // The bar is drawn again by invalidation.
    virtual void Invalidate() = 0;
};
