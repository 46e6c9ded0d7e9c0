#pragma once
// The product's functions that no deliverable reaches: every function its object files define that
// no link map kept, by the source file the debug information names.
#include "tools/reach/defined_functions.h"
#include "tools/reach/function_name.h"
#include "tools/reach/link_map.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ProductTree {
    std::filesystem::path source;      // the source root
    std::filesystem::path build;       // the build tree of the linked deliverables
    std::vector<std::string> folders;  // the product's folders, relative to both roots
    std::vector<std::string> fixtures; // names of folders that hold test fixtures, not product
};

// The object files of the product's folders in the build tree, test programs' objects left out.
std::vector<std::string> ProductObjects(const ProductTree& tree);

// The source-relative name of a file of the product that the debug information names, or none.
std::optional<std::string> ProductFile(const ProductTree& tree, const std::string& debugFile);

struct UnreachedFunction {
    std::string file;
    int line = 0;
    FunctionName name;
};

// One entry per function (its copies in several objects and its constructor or destructor variants
// are one), in the order of file, scope and line. A function counts as reached when any link kept any of it.
std::vector<UnreachedFunction>
FindUnreached(const LinkMaps& maps, const std::vector<DefinedFunction>& defined, const ProductTree& tree);
