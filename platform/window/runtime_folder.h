#pragma once
// The user's runtime folder ($XDG_RUNTIME_DIR/lmr) holds the small tables that all our processes of
// one user share: registered message numbers and window-handle blocks. Each is a file read and
// written under an exclusive lock.
#include <functional>
#include <string>

namespace platform {

// The folder with a trailing '/', created (mode 0700) if needed.
std::string UserRuntimeFolder();

// Opens (creating) the named file in the runtime folder, locks it exclusively, gives its whole
// content to update and writes back what update leaves in it when update returns true.
// Returns false when the file cannot be opened or locked.
bool UpdateRuntimeFile(const std::string& name, const std::function<bool(std::string& content)>& update);

} // namespace platform
