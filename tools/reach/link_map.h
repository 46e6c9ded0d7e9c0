#pragma once
// What the deliverables' links kept: gold's link maps, read into the function sections of each input
// object that an output holds and those its link left out.
#include <istream>
#include <string>
#include <unordered_map>
#include <unordered_set>

// An input object as the build names it, "<target>/<object file>", whether the link took it as a
// file of its target's folder or as a member of its target's archive.
std::string ObjectKey(const std::string& linkedFile);

// The function that a section of its own holds: "_ZN3Foo3barEv" of ".text._ZN3Foo3barEv" (also of
// the cold, start-up and exit variants); empty for a section that holds no one function.
std::string FunctionOfSection(const std::string& section);

struct ObjectSections {
    std::unordered_set<std::string> kept; // by FunctionOfSection
    std::unordered_set<std::string> left;
};

// The maps of several links together: a section counts as kept when any of them kept it.
struct LinkMaps {
    std::unordered_map<std::string, ObjectSections> objects; // by ObjectKey
    // Every function kept by some link, whichever object it came from.
    std::unordered_set<std::string> keptFunctions;
};

// Adds the function sections of one map; false when the text is no gold link map.
bool ReadLinkMap(std::istream& in, LinkMaps& into);
