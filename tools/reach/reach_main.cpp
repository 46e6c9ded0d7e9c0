// make reach: reach --source <root> --build <tree> --product <folder>... [--fixtures <name>...]
//                    --allowed <list> [--pending <list>] <link map>...
#include "tools/reach/reach_check.h"

#include <cstring>
#include <filesystem>
#include <iostream>

// Exits with 0 when the check passes, 1 on findings or faults, and 2 on an unknown option.
int main(int argc, char** argv) {
    ReachCheckOptions options;
    for (int i = 1; i < argc; ++i) {
        // Gives the argument after the option `name` and moves i on to it; null, with i unchanged,
        // when argv[i] is another argument or nothing follows it. The chain below stops at the
        // first match, so i moves at most once in a turn.
        const auto value = [&](const char* name) -> const char* {
            return std::strcmp(argv[i], name) == 0 && i + 1 < argc ? argv[++i] : nullptr;
        };
        if (const char* source = value("--source"))
            options.tree.source = std::filesystem::weakly_canonical(source);
        else if (const char* build = value("--build"))
            options.tree.build = std::filesystem::weakly_canonical(build);
        else if (const char* folder = value("--product"))
            options.tree.folders.push_back(folder);
        else if (const char* fixtures = value("--fixtures"))
            options.tree.fixtures.push_back(fixtures);
        else if (const char* allowed = value("--allowed"))
            options.allowedList = allowed;
        else if (const char* pending = value("--pending"))
            options.pendingList = pending;
        else if (argv[i][0] == '-') {
            // A known option that stands last, without its value, ends up here too.
            std::cerr << "reach: unknown option " << argv[i] << "\n";
            return 2;
        } else
            options.maps.push_back(argv[i]);
    }
    const ReachFindings findings = CheckReach(options);
    PrintReach(findings, options, std::cout);
    return findings.Passes() ? 0 : 1;
}
