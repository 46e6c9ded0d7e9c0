/*
 * Keeps two borrowed pointers in file-level variables behind plain setters and getters. The
 * registered RestingState reports them by a text while either is set, by an empty text when both
 * are null, and its second callback puts both back to null.
 */
#include "common/formula/engine_host_links.h"

#include "platform/base/resting_state.h"

namespace {

IndicatorLineColors* g_colorList = nullptr;
void* g_hostObject = nullptr;

const platform::RestingState kEngineHostLinksState(
    "formula engine host links",
    [] {
        return g_colorList != nullptr || g_hostObject != nullptr ? std::string("a host's objects lent")
                                                                 : std::string();
    },
    [] {
        g_colorList = nullptr;
        g_hostObject = nullptr;
    });

} // namespace

void SetEngineColorList(IndicatorLineColors* colours) {
    g_colorList = colours;
}

IndicatorLineColors* GetEngineColorList() {
    return g_colorList;
}

void SetEngineHostObject(void* object) {
    g_hostObject = object;
}

void* GetEngineHostObject() {
    return g_hostObject;
}
