#pragma once
// The program's main thread (the process's first) as the kernel reports it.
#include <string>
#include <vector>

// The fields of the main thread's /proc stat after its command's name: the state first, then the
// parent, ..., the user and system times 12th and 13th; empty when the file cannot be read.
std::vector<std::string> MainThreadStatFields();
