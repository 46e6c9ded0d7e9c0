/*
 * Keeps the one hooks object and hands out a reference to it.
 */
#include "lmr/frame/web_popup_hooks.h"

namespace {
WebPopupHooks g_hooks;
} // namespace

WebPopupHooks& GetWebPopupHooks() {
    return g_hooks;
}
