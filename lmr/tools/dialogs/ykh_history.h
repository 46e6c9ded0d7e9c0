#pragma once
// The calculator's history files (".ykh"): the capital, the tax rate and every position with its
// trade entries, written and read through the class library's archive. Reading stops at the end
// of the bytes, whatever a count or a text length announces; a short file is refused whole.
#include "lmr/tools/dialogs/yk_position.h"

#include <string>
#include <string_view>
#include <vector>

struct YkhHistory {
    double totalCapital = 0;
    double remainingCapital = 0;
    float taxRate = 10;
    std::vector<tagYkInfo> positions;
};

std::string WriteYkhHistory(const YkhHistory& history);
bool ReadYkhHistory(std::string_view bytes, YkhHistory* history);
// The file replaced whole through a temporary file renamed over it; false when it could not be.
bool SaveYkhFile(const CString& path, const YkhHistory& history);
// False when the file cannot be read or is no whole history; *history is then left empty.
bool LoadYkhFile(const CString& path, YkhHistory* history);
