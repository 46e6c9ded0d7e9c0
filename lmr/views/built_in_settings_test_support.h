#pragma once
// Test support of the pages and the windows on them: the settings' built-in colours and fonts.
#include "lmr/settings/public_data.h"

namespace views_testing {

// The settings' built-in colours and fonts, made once for the test program.
inline void UseBuiltInSettingsOnce() {
    static const bool built = [] {
        GetPublicData()->InitDefaults();
        return true;
    }();
    (void)built;
}

} // namespace views_testing
