#pragma once
// A test program runs all its tests in one process, one after another and in any order. After each
// test this check fails the test that left anything behind that the next one could meet: windows,
// posted messages, timers and watched descriptors of the thread's queue, worker threads, libraries
// loaded and not released, files open in the test's folder, and process-wide state away from rest. It then clears what it can, so one
// test's leftovers are reported once and do not fail every test after it.

namespace platform::testing {

void InstallLeftoverCheck();
// The threads running now belong to the process from here on: for a test in a process of its own
// that starts a library whose threads live as long as the process does (the web engine's).
void AcceptThreadsForTheProcess();

} // namespace platform::testing
