// write_shipped_formulas: writes the formula files a fresh installation carries.
//   write_shipped_formulas LISTING FOLDER
// FOLDER stands for the program folder: the files go to FOLDER/Setting/Indicators.
#include "tools/shipped_formulas/formula_listing.h"
#include "tools/shipped_formulas/shipped_formula_writer.h"

#include "platform/base/program_folder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_shipped_formulas LISTING FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ListedKind> kinds;
    std::string error;
    if (!ParseFormulaListing(text.str(), kinds, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::string folder = argv[2];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    platform::SetProgramFolderOverride(folder);
    if (!WriteShippedFormulas(kinds, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
