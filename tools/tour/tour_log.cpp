/*
 * Points descriptor 2 at a file, then uses the file's size as a position: a Mark taken before a
 * step and passed to Since afterwards yields the bytes added between. The progress file is written
 * separately.
 */
#include "tools/tour/tour_log.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

bool ErrorLog::Open(const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // Text still buffered belongs to the old stream, so it leaves before the descriptor changes.
    std::fflush(stderr);
    const bool moved = dup2(file, STDERR_FILENO) >= 0;
    close(file);
    if (moved)
        path_ = path;
    return moved;
}

long ErrorLog::Mark() const {
    std::fflush(stderr);
    struct stat status {};
    return !path_.empty() && stat(path_.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

std::string ErrorLog::Since(long mark) const {
    const long end = Mark();
    if (end <= mark)
        return {};
    std::ifstream file(path_, std::ios::binary);
    file.seekg(mark);
    std::string text(static_cast<size_t>(end - mark), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read must not leave trailing zero bytes.
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

std::string ProgressFileIn(const std::string& folder) {
    return folder + "/progress.txt";
}

void WriteProgressLine(const std::string& path, const std::string& line) {
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << line << '\n';
    }
    // The stream is closed by now, and the rename swaps the complete file in, so a reader never
    // meets a half-written line.
    std::rename(temporary.c_str(), path.c_str());
}
