#pragma once

namespace platform {

// Called with the exit code just before the process ends itself through TerminateProcess or
// ExitProcess. Test programs watch for it: a test that ends its own process would otherwise end the
// run with whatever code the program chose, often a success.
using SelfExitWatcher = void (*)(int exitCode);
void SetSelfExitWatcher(SelfExitWatcher watcher);
void NotifySelfExit(int exitCode);

} // namespace platform
