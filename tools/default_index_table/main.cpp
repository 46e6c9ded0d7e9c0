// write_default_index_table: writes the status bar's index table a fresh installation carries.
//   write_default_index_table FOLDER
// FOLDER stands for the program folder: the file goes to FOLDER/UserDefineIndex/UserDefineIndex.dat.
// Without it a new user's status bar would show no index at all until one is picked by hand.
#include "common/config/user_path.h"
#include "common/stock/blank_padded_code.h"
#include "lmr/ui/status_index_table.h"
#include "platform/base/program_folder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct DefaultIndex {
    WORD market;
    const char* code;
    const char* name;
    const char* abbreviation;
};

// The first column: the two exchanges' leading indexes first, as the first two tickers show them.
constexpr DefaultIndex kDefaultIndexes[StatusIndexTable::kRows] = {
    {0x1100, "1A0001", "上证指数", "SZZS"},
    {0x1200, "2A01", "深证成指", "SZCZ"},
    {0x1200, "2C01", "深证综指", "SZZZ"},
    {0x1100, "1A0002", "A股指数", "AGZS"},
};

void FillSlot(StatusIndexSlot& slot, const DefaultIndex& index) {
    slot = StatusIndexSlot{};
    slot.stock.code = MakeBlankPaddedCode(index.market, index.code);
    std::strncpy(slot.stock.name, index.name, sizeof(slot.stock.name) - 1);
    std::strncpy(slot.stock.abbreviation, index.abbreviation, sizeof(slot.stock.abbreviation) - 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_default_index_table FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    platform::SetProgramFolderOverride(folder);
    StatusIndexTable table;
    for (int row = 0; row < StatusIndexTable::kRows; ++row)
        FillSlot(table.slots[row][0], kDefaultIndexes[row]);
    if (!table.Save()) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(GetUserPath(17, 0)));
        return 1;
    }
    return 0;
}
