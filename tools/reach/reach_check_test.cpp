// The check over a tiny product linked as the deliverables are: its library has a function the
// program calls and one it does not, a class the program builds and one it does not.
#include "tools/reach/reach_check.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::WriteTestFile;

// What the check must find unreached in the tiny product. The class that is never built accounts
// for two of the three. The order here is not alphabetical, so the tests compare it through
// Sorted.
const std::vector<std::string> kUnreached = {"TinyUncalled(int)", "TinyTriangle::~TinyTriangle()",
                                             "TinyTriangle::Corners() const"};

// Sets up a check of the tiny product with the given texts as its lists. CheckReach takes paths,
// so the texts are written to files first. An empty pending text leaves that path empty, and no
// pending list is read.
ReachCheckOptions TinyProduct(const std::string& allowed, const std::string& pending = {}) {
    ReachCheckOptions options;
    options.tree.source = REACH_SOURCE_DIR;
    options.tree.build = REACH_BUILD_DIR;
    options.tree.folders = {"tools/reach/testdata"};
    options.maps = {REACH_TINY_MAP};
    options.allowedList = WriteTestFile("allowed.txt", allowed);
    if (!pending.empty())
        options.pendingList = WriteTestFile("pending.txt", pending);
    return options;
}

// Duplicates are kept, so a function reported twice makes a comparison with the expected list
// fail.
std::vector<std::string> Signatures(const std::vector<UnreachedFunction>& functions) {
    std::vector<std::string> signatures;
    for (const UnreachedFunction& function : functions)
        signatures.push_back(function.name.signature);
    std::sort(signatures.begin(), signatures.end());
    return signatures;
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(ReachCheckTest, TheListNamesOnlyWhatTheProgramDoesNotReach) {
    // The allowed list has to exist, but a comment line adds no entry and no fault.
    const ReachCheckOptions options = TinyProduct("# nothing allowed\n");
    const ReachFindings findings = CheckReach(options);
    ASSERT_TRUE(findings.faults.empty()) << findings.faults.front();
    EXPECT_EQ(Signatures(findings.unreached), Sorted(kUnreached));
    // With no entries in the lists, the unnamed functions are the same as the unreached ones.
    EXPECT_EQ(Signatures(findings.unnamed), Sorted(kUnreached));
    EXPECT_FALSE(findings.Passes());
    for (const UnreachedFunction& function : findings.unreached)
        EXPECT_TRUE(function.file == "tools/reach/testdata/tiny_product.cpp" ||
                    function.file == "tools/reach/testdata/tiny_product.h")
            << function.file;

    std::ostringstream out;
    PrintReach(findings, options, out);
    // The text is searched as one piece, so the file, the scope and the function must follow each
    // other directly, with no other class of that file in between.
    EXPECT_NE(out.str().find(
                  "tools/reach/testdata/tiny_product.cpp\n  (global namespace)\n    TinyUncalled(int)\n"),
              std::string::npos)
        << out.str();
    // The class name stands in the heading and is cut from the member's line below it.
    EXPECT_NE(out.str().find("  TinyTriangle\n    Corners() const\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("reach: FAILED"), std::string::npos);
}

TEST(ReachCheckTest, EntriesSilenceTheirFunctionsAndAnEntryThatNamesNothingUnreachedFails) {
    const std::string cpp = "tools/reach/testdata/tiny_product.cpp | ";
    const struct Case {
        const char* name;
        std::string allowed;
        std::string pending;
        // Unnamed functions also fail the check, so a row can expect false with both stale counts
        // at 0, as "one left out" does.
        bool passes;
        size_t staleAllowed;
        // A pending entry matches by file and signature together. Under another file it is stale
        // although TinyUncalled is unreached, and the function itself counts as unnamed.
        size_t stalePending;
    } cases[] = {
        {"allowed by function and class",
         "TinyUncalled | the program's entry point for a tool\nTinyTriangle::* | kept for the interface\n",
         "", true, 0, 0},
        {"allowed by exact signature",
         "TinyUncalled(int) | a fuzz entry point\nTinyTriangle::* | kept for the interface\n", "", true, 0,
         0},
        {"pending", "TinyTriangle::* | kept for the interface\n", cpp + "TinyUncalled(int)\n", true, 0, 0},
        {"one left out", "TinyTriangle::* | kept for the interface\n", "", false, 0, 0},
        {"a reached function allowed",
         "TinyUncalled | a\nTinyTriangle::* | b\nTinyCalled | the program calls it\n", "", false, 1, 0},
        {"a class the program builds allowed", "TinyUncalled | a\nTinyTriangle::* | b\nTinySquare::* | c\n",
         "", false, 1, 0},
        {"a function that is gone allowed", "TinyUncalled | a\nTinyTriangle::* | b\nTinyGone | c\n", "",
         false, 1, 0},
        {"a reached function pending", "TinyUncalled | a\nTinyTriangle::* | b\n", cpp + "TinyCalled(int)\n",
         false, 0, 1},
        {"pending under another file", "TinyTriangle::* | b\n",
         "tools/reach/testdata/tiny_program.cpp | TinyUncalled(int)\n", false, 0, 1},
        {"commands are the menu walk's", "TinyUncalled | a\nTinyTriangle::* | b\ncommand 30045 | c\n",
         "command 30066 | d\n", true, 0, 0},
    };
    for (const Case& c : cases) {
        const ReachFindings findings = CheckReach(TinyProduct(c.allowed, c.pending));
        // With faults the check returns before matching, and the stale counts below would be 0
        // whatever the lists say.
        ASSERT_TRUE(findings.faults.empty()) << c.name << ": " << findings.faults.front();
        EXPECT_EQ(findings.Passes(), c.passes) << c.name;
        EXPECT_EQ(findings.staleAllowed.size(), c.staleAllowed) << c.name;
        EXPECT_EQ(findings.stalePending.size(), c.stalePending) << c.name;
    }
    // The counts by folder tell what the lists hold.
    const ReachFindings findings =
        CheckReach(TinyProduct("TinyTriangle::* | kept for the interface\n", cpp + "TinyUncalled(int)\n"));
    const FolderCounts counts = findings.byFolder.at("tools/reach/testdata");
    // TinyTriangle::* covers the destructor and Corners, which makes 2 allowed; TinyUncalled is
    // the 1 pending. Source and header lie in the same folder, so the three are counted together.
    EXPECT_EQ(counts.unreached, 3u);
    EXPECT_EQ(counts.allowed, 2u);
    EXPECT_EQ(counts.pending, 1u);
}

TEST(ReachCheckTest, AListThatCannotBeReadFailsTheCheck) {
    // These entries cover the three unreached functions, so the check would pass if the map were
    // not replaced below.
    ReachCheckOptions options = TinyProduct("TinyUncalled | a\nTinyTriangle::* | b\n");
    // The list has neither of the headings ReadLinkMap looks for, so it is refused as a map.
    options.maps = {options.allowedList};
    EXPECT_FALSE(CheckReach(options).Passes()) << "a list is no link map";
    options = TinyProduct("TinyUncalled\n");
    EXPECT_FALSE(CheckReach(options).Passes()) << "an entry without its reason";
    options = TinyProduct("");
    // The path now names a file this test has not written. An allowed list that cannot be opened
    // is a fault, whereas a pending list would be passed over.
    options.allowedList += ".missing";
    EXPECT_FALSE(CheckReach(options).Passes());
}

} // namespace
