#pragma once
// The program's main icon (group 10111) in the icon resources of a Windows-format program file:
// exported as an icon file, or replaced by the images of an icon file of the same shape. Every
// offset and size read from either file is checked against the file before it is used.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

constexpr WORD kMainIconGroup = 10111;

// ReplaceProgramIcon results.
constexpr int kIconDone = 1;
constexpr int kIconMissingArgument = 0;
constexpr int kIconProgramUnreadable = -1;
constexpr int kIconFileUnreadable = -2;
constexpr int kIconNoResourceSection = -3;
constexpr int kIconNoGroups = -4;
constexpr int kIconOutOfMemory = -5;
constexpr int kIconNoImages = -6;
constexpr int kIconNoMainGroup = -7;
constexpr int kIconShapeDiffers = -8;
constexpr int kIconImageTooLarge = -9;

// One resource of a type: its identifier and where its data lies in the file.
struct IconResource {
    WORD id;
    size_t offset;
    size_t size;
};

// The group-icon (14) and icon-image (3) resources of a program image, or a negative result of
// the table above.
int FindIconResources(const std::string& image, std::vector<IconResource>& groups,
                      std::vector<IconResource>& icons);

// The same for a given program file.
int ExportProgramIcon(LPCSTR lpszProgram, LPCSTR lpszTarget);
// Writes the icon file's images over the program's main icon; a result of the table above.
int ReplaceProgramIcon(LPCSTR lpszProgram, LPCSTR lpszIconFile);
// Whether an icon file keeps the shape of the reference icon file: the same kind and number of
// images, each of the same size and colours and no longer than the reference's, lying inside the
// file. kIconDone, kIconProgramUnreadable (the reference), kIconFileUnreadable, kIconShapeDiffers or
// kIconImageTooLarge.
int CompareIconShape(LPCSTR lpszReference, LPCSTR lpszIconFile);
// The same for the bytes of two icon files: kIconDone, kIconShapeDiffers or kIconImageTooLarge.
int CompareIconShapeBytes(const std::string& reference, const std::string& icon);
