#include "common/controls/zov_print_settings.h"

ZovPrintSettings& GetPrintSettings() {
    static ZovPrintSettings settings;
    return settings;
}
