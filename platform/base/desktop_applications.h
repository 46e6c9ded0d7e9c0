#pragma once
// What the desktop knows of the programs that open documents.
#include <string>

namespace platform {

// True when the desktop names a default application for documents named like this one (a file
// name or a bare extension with its dot, UTF-8): the type the shared MIME database gives the name,
// and the application xdg-mime chooses for that type. A name whose type the database cannot tell
// has none.
bool HasDesktopApplicationFor(const std::string& fileName);

} // namespace platform
