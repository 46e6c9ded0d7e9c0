#include "common/config/program_icon.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/config/bounded_file_read.h"
#include "common/config/run_and_close_file.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file.h"

namespace {

constexpr WORD kGroupIconType = 14;
constexpr WORD kIconImageType = 3;
constexpr size_t kSectionNameLength = 5;
constexpr size_t kSectionVirtualAddress = 12;
constexpr size_t kSectionRawOffset = 20;
constexpr size_t kDirectorySize = 16;
constexpr size_t kDirectoryEntrySize = 8;
constexpr size_t kDataEntrySize = 16;
constexpr uint32_t kSubdirectoryBit = 0x80000000u;
constexpr size_t kIconHeaderSize = 6;
constexpr size_t kGroupEntrySize = 14;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kEntryShapeSize = 12; // width to image size, shared by both entry forms
constexpr ULONGLONG kMaxFileSize = 256ull << 20;

bool readIconSource(LPCSTR lpszPath, std::string& data) {
    return lpszPath && ReadFileWhole(lpszPath, data, kMaxFileSize);
}

struct ResourceSection {
    size_t rawOffset;
    uint32_t virtualAddress;
};

// A directory's entries: (id or name, offset field) pairs, all within the data.
bool directoryEntries(std::string_view data, size_t directory,
                      std::vector<std::pair<uint32_t, uint32_t>>& entries) {
    WORD named = 0, numbered = 0;
    if (!ReadFieldInto(data, directory + 12, named) || !ReadFieldInto(data, directory + 14, numbered))
        return false;
    const size_t count = static_cast<size_t>(named) + numbered;
    for (size_t i = 0; i < count; ++i) {
        uint32_t name = 0, offset = 0;
        const size_t at = directory + kDirectorySize + i * kDirectoryEntrySize;
        if (!ReadFieldInto(data, at, name) || !ReadFieldInto(data, at + 4, offset))
            return false;
        entries.emplace_back(name, offset);
    }
    return true;
}

// Walks type, identifier and language levels below the root for one resource type.
bool collectType(std::string_view data, const ResourceSection& section, uint32_t typeOffset,
                 std::vector<IconResource>& out) {
    if (!(typeOffset & kSubdirectoryBit))
        return false;
    std::vector<std::pair<uint32_t, uint32_t>> ids;
    if (!directoryEntries(data, section.rawOffset + (typeOffset & ~kSubdirectoryBit), ids))
        return false;
    for (const auto& [id, idOffset] : ids) {
        if (!(idOffset & kSubdirectoryBit))
            continue;
        std::vector<std::pair<uint32_t, uint32_t>> languages;
        if (!directoryEntries(data, section.rawOffset + (idOffset & ~kSubdirectoryBit), languages) ||
            languages.empty() || (languages[0].second & kSubdirectoryBit))
            continue;
        uint32_t address = 0, size = 0;
        const size_t dataEntry = section.rawOffset + languages[0].second;
        if (!ReadFieldInto(data, dataEntry, address) || !ReadFieldInto(data, dataEntry + 4, size))
            continue;
        // The data address is a virtual address; it lies in the file at its distance from the
        // section's start.
        if (address < section.virtualAddress)
            continue;
        const size_t offset = section.rawOffset + (address - section.virtualAddress);
        if (offset > data.size() || data.size() - offset < size)
            continue;
        out.push_back({static_cast<WORD>(id), offset, size});
    }
    return true;
}

const IconResource* findResource(const std::vector<IconResource>& resources, WORD id) {
    for (const IconResource& resource : resources)
        if (resource.id == id)
            return &resource;
    return nullptr;
}

// The main group's header and entries, checked against the group resource's own size.
bool mainGroup(std::string_view data, const IconResource& group, WORD& type, WORD& count) {
    if (group.size < kIconHeaderSize || !ReadFieldInto(data, group.offset + 2, type) ||
        !ReadFieldInto(data, group.offset + 4, count))
        return false;
    return (group.size - kIconHeaderSize) / kGroupEntrySize >= count;
}

// Every "\" that does not follow ":" ends a folder to create.
void createFoldersOf(const CString& path) {
    const std::string& text = path.str();
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\\' && (i == 0 || text[i - 1] != ':'))
            CreateDirectories(CString(text.substr(0, i + 1)), FALSE);
}

} // namespace

int FindIconResources(const std::string& image, std::vector<IconResource>& groups,
                      std::vector<IconResource>& icons) {
    const size_t header = image.find(std::string_view(".rsrc", kSectionNameLength));
    uint32_t virtualAddress = 0, rawOffset = 0;
    if (header == std::string::npos ||
        !ReadFieldInto(image, header + kSectionVirtualAddress, virtualAddress) ||
        !ReadFieldInto(image, header + kSectionRawOffset, rawOffset) || rawOffset >= image.size())
        return kIconNoResourceSection;
    const ResourceSection section{rawOffset, virtualAddress};
    std::vector<std::pair<uint32_t, uint32_t>> types;
    if (!directoryEntries(image, section.rawOffset, types))
        return kIconNoResourceSection;
    bool hasGroups = false, hasImages = false;
    for (const auto& [type, offset] : types) {
        if (type == kGroupIconType)
            hasGroups = collectType(image, section, offset, groups) || hasGroups;
        else if (type == kIconImageType)
            hasImages = collectType(image, section, offset, icons) || hasImages;
    }
    if (!hasGroups || groups.empty())
        return kIconNoGroups;
    if (!hasImages || icons.empty())
        return kIconNoImages;
    return kIconDone;
}

int ExportProgramIcon(LPCSTR lpszProgram, LPCSTR lpszTarget) {
    if (!lpszTarget || !*lpszTarget)
        return 0;
    createFoldersOf(lpszTarget);
    std::string image;
    std::vector<IconResource> groups, icons;
    if (!readIconSource(lpszProgram, image) || FindIconResources(image, groups, icons) != kIconDone)
        return 0;
    const IconResource* group = findResource(groups, kMainIconGroup);
    WORD type = 0, count = 0;
    if (!group || !mainGroup(image, *group, type, count))
        return 0;
    std::string icon(image, group->offset, kIconHeaderSize);
    std::string images;
    uint32_t offset = static_cast<uint32_t>(kIconHeaderSize + kFileEntrySize * count);
    for (WORD i = 0; i < count; ++i) {
        const size_t entry = group->offset + kIconHeaderSize + i * kGroupEntrySize;
        uint32_t size = 0;
        WORD id = 0;
        ReadFieldInto(image, entry + 8, size);
        ReadFieldInto(image, entry + 12, id);
        const IconResource* picture = findResource(icons, id);
        if (!picture || picture->size < size)
            return 0;
        icon.append(image, entry, kEntryShapeSize);
        icon.append(reinterpret_cast<const char*>(&offset), sizeof(offset));
        images.append(image, picture->offset, size);
        offset += size;
    }
    CFile file;
    if (!file.Open(lpszTarget, CFile::modeCreate | CFile::modeWrite))
        return 0;
    const bool written = RunAndCloseFile(file, [&] {
        file.Write(icon.data(), static_cast<UINT>(icon.size()));
        file.Write(images.data(), static_cast<UINT>(images.size()));
    });
    return written ? 1 : 0;
}

int CompareIconShape(LPCSTR lpszReference, LPCSTR lpszIconFile) {
    std::string reference, icon;
    if (!readIconSource(lpszReference, reference))
        return kIconProgramUnreadable;
    if (!lpszIconFile || !*lpszIconFile || !readIconSource(lpszIconFile, icon))
        return kIconFileUnreadable;
    return CompareIconShapeBytes(reference, icon);
}

int CompareIconShapeBytes(const std::string& reference, const std::string& icon) {
    WORD type = 0, count = 0, iconType = 0, iconCount = 0;
    if (!ReadFieldInto(reference, 2, type) || !ReadFieldInto(reference, 4, count) ||
        !ReadFieldInto(icon, 2, iconType) || !ReadFieldInto(icon, 4, iconCount) || iconType != type ||
        iconCount != count || icon.size() < kIconHeaderSize + kFileEntrySize * count ||
        reference.size() < kIconHeaderSize + kFileEntrySize * count)
        return kIconShapeDiffers;
    for (WORD i = 0; i < count; ++i) {
        const size_t entry = kIconHeaderSize + i * kFileEntrySize;
        // Width, height, colour count, reserved byte, planes and bit count.
        if (std::memcmp(reference.data() + entry, icon.data() + entry, 8) != 0)
            return kIconShapeDiffers;
    }
    for (WORD i = 0; i < count; ++i) {
        const size_t entry = kIconHeaderSize + i * kFileEntrySize;
        uint32_t size = 0, referenceSize = 0, offset = 0;
        ReadFieldInto(icon, entry + 8, size);
        ReadFieldInto(icon, entry + 12, offset);
        ReadFieldInto(reference, entry + 8, referenceSize);
        if (size > referenceSize || offset > icon.size() || icon.size() - offset < size)
            return kIconImageTooLarge;
    }
    return kIconDone;
}

int ReplaceProgramIcon(LPCSTR lpszProgram, LPCSTR lpszIconFile) {
    if (!lpszProgram || !*lpszProgram || !lpszIconFile || !*lpszIconFile)
        return kIconMissingArgument;
    CFile program;
    if (!program.Open(lpszProgram, CFile::modeReadWrite | CFile::shareExclusive))
        return kIconProgramUnreadable;
    std::string image;
    if (!ReadOpenFileWhole(program, image, kMaxFileSize))
        return kIconProgramUnreadable;
    std::vector<IconResource> groups, icons;
    const int found = FindIconResources(image, groups, icons);
    if (found != kIconDone)
        return found;
    const IconResource* group = findResource(groups, kMainIconGroup);
    WORD type = 0, count = 0;
    if (!group || !mainGroup(image, *group, type, count))
        return kIconNoMainGroup;

    std::string icon;
    if (!readIconSource(lpszIconFile, icon))
        return kIconFileUnreadable;
    WORD iconType = 0, iconCount = 0;
    if (!ReadFieldInto(icon, 2, iconType) || !ReadFieldInto(icon, 4, iconCount) || iconType != type ||
        iconCount != count)
        return kIconShapeDiffers;
    const size_t imagesStart = kIconHeaderSize + kFileEntrySize * count;
    if (icon.size() < imagesStart)
        return kIconShapeDiffers;
    // Every image must fit the one it replaces and lie in the icon file before anything changes.
    size_t next = imagesStart;
    for (WORD i = 0; i < count; ++i) {
        uint32_t newSize = 0, oldSize = 0;
        WORD id = 0;
        const size_t entry = group->offset + kIconHeaderSize + i * kGroupEntrySize;
        ReadFieldInto(icon, kIconHeaderSize + i * kFileEntrySize + 8, newSize);
        ReadFieldInto(image, entry + 8, oldSize);
        ReadFieldInto(image, entry + 12, id);
        const IconResource* picture = findResource(icons, id);
        if (newSize > oldSize || !picture || picture->size < newSize || icon.size() - next < newSize)
            return kIconImageTooLarge;
        next += newSize;
    }
    memcpy(image.data() + group->offset, icon.data(), kIconHeaderSize);
    next = imagesStart;
    for (WORD i = 0; i < count; ++i) {
        const size_t entry = group->offset + kIconHeaderSize + i * kGroupEntrySize;
        const size_t iconEntry = kIconHeaderSize + i * kFileEntrySize;
        uint32_t newSize = 0;
        WORD id = 0;
        ReadFieldInto(icon, iconEntry + 8, newSize);
        ReadFieldInto(image, entry + 12, id);
        // Width, height, colour count and reserved byte, then the size.
        memcpy(image.data() + entry, icon.data() + iconEntry, 4);
        WriteField(image.data(), entry + 8, newSize);
        memcpy(image.data() + findResource(icons, id)->offset, icon.data() + next, newSize);
        next += newSize;
    }
    const bool written = RunAndCloseFile(program, [&] {
        program.SeekToBegin();
        program.Write(image.data(), static_cast<UINT>(image.size()));
    });
    return written ? kIconDone : kIconProgramUnreadable;
}
