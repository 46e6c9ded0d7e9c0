#pragma once
// The reach check (make reach): reads the deliverables' link maps and the product's object files,
// prints the product functions no deliverable reaches by source file and class, and fails on one
// that neither list names and on a list entry that names nothing unreached any more.
#include "tools/reach/reach_lists.h"
#include "tools/reach/unreached_functions.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

struct ReachCheckOptions {
    ProductTree tree;
    std::vector<std::string> maps;
    std::string allowedList;
    std::string pendingList;
};

struct FolderCounts {
    size_t unreached = 0;
    size_t allowed = 0;
    size_t pending = 0;
};

struct ReachFindings {
    std::vector<UnreachedFunction> unreached;
    std::map<std::string, FolderCounts> byFolder; // by the folder of the source file
    std::vector<UnreachedFunction> unnamed;       // in neither list
    std::vector<AllowedEntry> staleAllowed;
    std::vector<PendingEntry> stalePending;
    std::vector<std::string> faults; // what could not be read, and the lists' own faults
    bool Passes() const {
        return unnamed.empty() && staleAllowed.empty() && stalePending.empty() && faults.empty();
    }
};

ReachFindings CheckReach(const ReachCheckOptions& options);

// The list by file and class, the counts by folder, then the findings.
void PrintReach(const ReachFindings& findings, const ReachCheckOptions& options, std::ostream& out);
