#pragma once
// What the program writes to its standard error while the tour walks it (a layout the skin cannot
// read, a sanitizer's report): the stream goes to a file in the tour's folder, and each step learns
// what was written during it.
#include <string>

class ErrorLog {
public:
    // Sends the standard error to the file; false when it cannot be opened.
    bool Open(const std::string& path);
    // Where the log stands now; what was written since a mark.
    long Mark() const;
    std::string Since(long mark) const;

private:
    std::string path_;
};

// The progress file of a drive's folder, naming the step the drive is in.
std::string ProgressFileIn(const std::string& folder);

// Rewrites the file with the line, so that a tour ended by a crash leaves the step it was in.
void WriteProgressLine(const std::string& path, const std::string& line);
