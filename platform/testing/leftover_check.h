#pragma once
// A test program runs all its tests in one process, one after another and in any order. After each
// test this check fails the test that left anything behind that the next one could meet: windows,
// posted messages, timers and watched descriptors of the thread's queue, worker threads, libraries
// loaded and not released, files open in the test's folder, and process-wide state away from rest. It then clears what it can, so one
// test's leftovers are reported once and do not fail every test after it.

namespace platform::testing {

void InstallLeftoverCheck();

} // namespace platform::testing
