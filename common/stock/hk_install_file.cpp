/*
 * Keeps one process-wide path behind a mutex, storing a null path as an empty one.
 */
#include "common/stock/hk_install_file.h"

#include <mutex>

namespace {

struct HkInstallFileSlot {
    std::mutex lock;
    CString path;
};

HkInstallFileSlot& HkInstallSlot() {
    static HkInstallFileSlot slot;
    return slot;
}

} // namespace

void SetHkInstallFile(LPCSTR path) {
    HkInstallFileSlot& slot = HkInstallSlot();
    const std::lock_guard<std::mutex> guard(slot.lock);
    slot.path = path ? path : "";
}

CString GetHkInstallFile() {
    HkInstallFileSlot& slot = HkInstallSlot();
    const std::lock_guard<std::mutex> guard(slot.lock);
    // The returned copy is made before the guard unlocks, so a concurrent set cannot change it
    // halfway.
    return slot.path;
}
