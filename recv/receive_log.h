#pragma once
// "ReceiveLog.txt" in the settings folder: one line for every packet the library had to drop.
#include <string>

void AppendReceiveLog(const std::string& line);
