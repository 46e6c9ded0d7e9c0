/*
 * Finds the product functions that no link kept and holds them against the two lists. CheckReach
 * first reads the link maps, the object files and the lists, collecting faults as it goes. Without
 * faults it matches the unreached functions with the entries, which gives the counts, the unnamed
 * functions and the stale entries. PrintReach writes these out and takes the same options, since
 * its messages name the lists' paths.
 */
#include "tools/reach/reach_check.h"

#include "tools/reach/defined_functions.h"
#include "tools/reach/link_map.h"

#include <algorithm>
#include <fstream>

namespace {

struct Lists {
    std::vector<AllowedEntry> allowed;
    std::vector<PendingEntry> pending;
};

// The lists' command entries are the menu walk's to check (lmr/runners). A missing pending list is an
// empty one: the check needs none once every function is wired.
Lists ReadLists(const ReachCheckOptions& options, std::vector<std::string>& faults) {
    Lists lists;
    const auto read = [&](const std::string& path, bool required, auto reader, auto& into) {
        if (path.empty())
            return;
        std::ifstream in(path);
        if (!in) {
            if (required)
                faults.push_back("cannot read " + path);
            return;
        }
        // The reader's faults start with a line number, so they are gathered apart and the path is
        // put before them: "3: ..." becomes "<path>:3: ...".
        std::vector<std::string> own;
        into = reader(in, own);
        for (const std::string& fault : own)
            faults.push_back(path + ":" + fault);
    };
    read(options.allowedList, true, ReadAllowedList, lists.allowed);
    read(options.pendingList, false, ReadPendingList, lists.pending);
    return lists;
}

std::string Folder(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// The name within its class: "Bar(int) const" of "CFoo::Bar(int) const".
std::string MemberName(const FunctionName& name) {
    // The 2 skips the "::" after the scope. This relies on the signature starting with the scope.
    return name.scope.empty() ? name.signature : name.signature.substr(name.scope.size() + 2);
}

} // namespace

ReachFindings CheckReach(const ReachCheckOptions& options) {
    ReachFindings findings;
    LinkMaps maps;
    for (const std::string& path : options.maps) {
        std::ifstream in(path);
        if (!in || !ReadLinkMap(in, maps))
            findings.faults.push_back(path + " is no link map");
    }
    if (options.maps.empty())
        findings.faults.push_back("no link maps: build the deliverables in a tree with LMR_REACH first");
    std::vector<DefinedFunction> defined;
    std::string error;
    if (!ListDefinedFunctions(ProductObjects(options.tree), defined, error))
        findings.faults.push_back(error);
    const Lists lists = ReadLists(options, findings.faults);
    // A map that was not read could hold functions that would then look unreached, so nothing is
    // compared while there is a fault. The empty result still does not pass, because Passes looks
    // at the faults too.
    if (!findings.faults.empty())
        return findings;

    findings.unreached = FindUnreached(maps, defined, options.tree);
    // One flag for each entry, at the entry's own index. The loops below do not stop at the first
    // match, so with both "CFoo::Bar" and "CFoo::*" listed, an unreached CFoo::Bar marks both as
    // used.
    std::vector<bool> allowedUsed(lists.allowed.size()), pendingUsed(lists.pending.size());
    for (const UnreachedFunction& function : findings.unreached) {
        bool allowed = false, pending = false;
        for (size_t i = 0; i < lists.allowed.size(); ++i)
            if (Matches(lists.allowed[i], function))
                allowed = allowedUsed[i] = true;
        for (size_t i = 0; i < lists.pending.size(); ++i)
            if (Matches(lists.pending[i], function))
                pending = pendingUsed[i] = true;
        FolderCounts& counts = findings.byFolder[Folder(function.file)];
        ++counts.unreached;
        counts.allowed += allowed ? 1 : 0;
        // A function in both lists counts as allowed, so the two counts never add up to more than
        // unreached; what remains is the number of unnamed functions in the folder.
        counts.pending += pending && !allowed ? 1 : 0;
        if (!allowed && !pending)
            findings.unnamed.push_back(function);
    }
    // A command entry matches no function and would be reported as stale in every run without the
    // test for 0.
    for (size_t i = 0; i < lists.allowed.size(); ++i)
        if (!allowedUsed[i] && lists.allowed[i].command == 0)
            findings.staleAllowed.push_back(lists.allowed[i]);
    for (size_t i = 0; i < lists.pending.size(); ++i)
        if (!pendingUsed[i] && lists.pending[i].command == 0)
            findings.stalePending.push_back(lists.pending[i]);
    return findings;
}

void PrintReach(const ReachFindings& findings, const ReachCheckOptions& options, std::ostream& out) {
    for (const std::string& fault : findings.faults)
        out << "reach: " << fault << "\n";
    // After faults there is neither a list nor a verdict line.
    if (!findings.faults.empty())
        return;

    out << "Product functions that no deliverable reaches (" << findings.unreached.size()
        << "), by source file and class:\n";
    // A heading is printed when the file or scope differs from the function before. The functions
    // must therefore come grouped by file and then by scope, or headings would repeat.
    std::string file;
    std::string scope;
    for (const UnreachedFunction& function : findings.unreached) {
        if (function.file != file) {
            file = function.file;
            // "-" is no function's scope, so the first function of a file prints its scope heading
            // even when it is in the global namespace, whose scope is empty, or in the same class
            // as the last function of the file before.
            scope = "-";
            out << file << "\n";
        }
        if (function.name.scope != scope) {
            scope = function.name.scope;
            out << "  " << (scope.empty() ? "(global namespace)" : scope) << "\n";
        }
        out << "    " << MemberName(function.name) << "\n";
    }
    out << "\nBy folder: unreached, of them allowed, pending\n";
    for (const auto& [folder, counts] : findings.byFolder)
        out << "  " << folder << "\t" << counts.unreached << "\t" << counts.allowed << "\t" << counts.pending
            << "\n";

    for (const UnreachedFunction& function : findings.unnamed)
        out << "unreached, in neither list: " << function.file << " | " << function.name.signature << "\n";
    for (const AllowedEntry& entry : findings.staleAllowed)
        out << options.allowedList << ":" << entry.line << ": " << entry.pattern
            << " names nothing unreached: take it out\n";
    for (const PendingEntry& entry : findings.stalePending)
        out << options.pendingList << ":" << entry.line << ": " << entry.signature
            << " is reached now or gone: take its line out\n";
    if (!findings.unnamed.empty())
        out << "Give each function above its caller in the program, or name it with its reason in "
            << options.allowedList << "\n";
    out << (findings.Passes() ? "reach: passed\n" : "reach: FAILED\n");
}
