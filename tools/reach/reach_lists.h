#pragma once
// The two lists the reach check reads. allowed.txt names what stays unreached and why, a line each:
//   <pattern> | <reason>
// where the pattern is one function ("CFoo::Bar", every overload; "CFoo::Bar(int) const", one), every
// function of one class ("CFoo::*"), or a menu command that does nothing or that nothing sends
// ("command 30045"). pending.txt names, a line each, a function left for later, exactly:
//   <source file> | <signature>
// or a command left for later with its way in ("command 30066 | <what will send it>").
// Lines starting with '#' and empty lines are comments.
#include "tools/reach/unreached_functions.h"

#include <istream>
#include <string>
#include <vector>

struct AllowedEntry {
    int line = 0;
    std::string pattern;
    std::string reason;
    unsigned command = 0; // a command's entry; 0 for a function pattern
};

struct PendingEntry {
    int line = 0;
    std::string file;
    std::string signature;
    unsigned command = 0; // a command's entry (signature then tells its way in); 0 for a function
};

// Each list's faults ("<line>: <what>") go to `faults`: an entry without a reason, a pattern wider
// than one class, a command entry without a number, a line of neither form.
std::vector<AllowedEntry> ReadAllowedList(std::istream& in, std::vector<std::string>& faults);
std::vector<PendingEntry> ReadPendingList(std::istream& in, std::vector<std::string>& faults);

bool Matches(const AllowedEntry& entry, const UnreachedFunction& function);
bool Matches(const PendingEntry& entry, const UnreachedFunction& function);
