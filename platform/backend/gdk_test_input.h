#pragma once
// Input for the tests of real GTK windows, simulated on their GDK windows as the X server would
// deliver it.
#include <gdk/gdk.h>

namespace platform::testing {

// A key pressed and released.
inline void SimulateKeyStroke(GdkWindow* window, guint keyval,
                              GdkModifierType modifiers = static_cast<GdkModifierType>(0)) {
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
        gdk_test_simulate_key(window, -1, -1, keyval, modifiers, type);
}

} // namespace platform::testing
