/*
 * Serves system values from a function-local static, filled on the first call and constant
 * afterwards, and an information right from a variable that each TakeInfoRightCopy call
 * overwrites.
 */
#include "lmr/tables/start_values.h"

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"

namespace {

int g_infoRightCopy = 0;

} // namespace

const StartSystemValues& GetStartSystemValues() {
    static const StartSystemValues values{GetSystemMetrics(SM_CYHSCROLL), GetSysColor(COLOR_BTNFACE),
                                          GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOTEXT)};
    return values;
}

int InfoRightCopy() {
    return g_infoRightCopy;
}

void TakeInfoRightCopy(int accountFirstRight) {
    g_infoRightCopy = accountFirstRight;
}
