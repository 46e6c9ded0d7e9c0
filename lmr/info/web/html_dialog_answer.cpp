#include "lmr/info/web/html_dialog_answer.h"

#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/page_trust.h"

#include "common/config/unique_file_name.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr int kTemporaryFolderKind = 7;

int ReadInt(const BYTE* at) {
    int value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

CString NameField(const BYTE* at) {
    const auto* text = reinterpret_cast<const char*>(at);
    return CString(text, static_cast<int>(strnlen(text, kAnswerNameSize)));
}

// The program's binaries and libraries: what a page must never replace, whatever its name says.
bool IsProgramCode(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    for (const char* code : {".so", ".exe", ".dll", ".sh"})
        if (EqualsNoCase(extension, code))
            return true;
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

// A name of the answer is a path of the program folder unless it says where it starts.
std::string NativeProgramPath(const CString& name) {
    const bool rooted = name.GetLength() > 1 && (name[1] == ':' || name[0] == '\\' || name[0] == '/');
    return platform::NativePath(static_cast<LPCSTR>(rooted ? name : GetAppPath() + name));
}

} // namespace

bool ReadHtmlDialogAnswer(const BYTE* packet, int length, HtmlDialogAnswer* answer) {
    if (packet == nullptr || answer == nullptr || length < kAnswerEntriesOffset)
        return false;
    WORD head = 0;
    std::memcpy(&head, packet, sizeof head);
    answer->type = head & 0x0F;
    answer->entries.clear();
    const int count = ReadInt(packet + kAnswerCountOffset);
    long long at = kAnswerEntriesOffset;
    for (int i = 0; i < count && at + kAnswerDataOffset <= length; ++i) {
        const int size = ReadInt(packet + at + kAnswerLengthOffset);
        if (size < 0 || at + kAnswerDataOffset + size > length)
            break;
        answer->entries.push_back({NameField(packet + at), packet + at + kAnswerDataOffset, size});
        at += static_cast<long long>(size) + kAnswerEntryOverhead;
    }
    return true;
}

bool IsWritableProgramFile(const std::string& nativePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string programFolder = platform::ProgramFolder();
    while (programFolder.size() > 1 && programFolder.back() == '/')
        programFolder.pop_back();
    const fs::path folder = fs::weakly_canonical(programFolder, error);
    const fs::path path = error ? fs::path() : fs::weakly_canonical(nativePath, error);
    if (error || path.empty() || folder.empty())
        return false;
    const fs::path inside = path.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == "." || !path.has_filename())
        return false;
    if (std::distance(inside.begin(), inside.end()) > 1 && IsTrustedPageFolder(inside.begin()->string()))
        return false;
    return !fs::is_directory(path, error) && !IsProgramCode(path);
}

bool ReplaceFileContent(const std::string& nativePath, const BYTE* data, int length) {
    std::string temporary = nativePath + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    bool written = true;
    for (int done = 0; written && done < length;) {
        const ssize_t part = ::write(descriptor, data + done, static_cast<size_t>(length - done));
        written = part > 0;
        done += written ? static_cast<int>(part) : 0;
    }
    written = ::close(descriptor) == 0 && written;
    if (written && ::rename(temporary.c_str(), nativePath.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

int WriteProgramFiles(const HtmlDialogAnswer& answer) {
    int written = 0;
    for (const HtmlDialogAnswerEntry& entry : answer.entries) {
        const std::string path = NativeProgramPath(entry.name);
        if (IsWritableProgramFile(path) && ReplaceFileContent(path, entry.data, entry.length))
            ++written;
    }
    return written;
}

CString WriteShownFiles(const HtmlDialogAnswer& answer) {
    const CString folder = GetUserPath(kTemporaryFolderKind, 0);
    CString first;
    for (const HtmlDialogAnswerEntry& entry : answer.entries) {
        const CString name = MakeUniqueFileName(entry.name, folder);
        if (name.IsEmpty())
            continue;
        const CString path = folder + name;
        if (ReplaceFileContent(platform::NativePath(static_cast<LPCSTR>(path)), entry.data, entry.length) &&
            first.IsEmpty())
            first = path;
    }
    return first;
}
