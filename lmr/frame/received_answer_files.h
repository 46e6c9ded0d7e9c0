#pragma once
// The files that servers send inside answers, as the page frame files them: a block list (0x0408)
// into the Block folder, an extension library or formula package (0x0708) into the extension
// folder, and the name a file answer (0x0505) travels under. Answers are outside bytes: names are
// cut to their field and to one plain file name, lengths checked against the bytes that came, and a
// file is only ever written as data (never loaded or made executable).
#include "common/store/file_answer_layouts.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <string_view>
#include <vector>

// Only the block requests of this requester are written.
inline constexpr DWORD kBlockFileRequester = 27290;
// The block that requester asks the server for: its stock pool.
inline constexpr char kSystemStockPoolName[] = "系统股票池";

// The "DllFile" copy of an extension answer keeps the answer's head.
inline constexpr int kDllFileTagSize = 10;
inline constexpr int kDllFileHeaderSize = kDllFileTagSize + kExtensionDataOffset;
// The folder kind of extension libraries.
inline constexpr int kUserPathExtensions = 23;
// The formula library's request that takes a function package, and the flags it always gets.
inline constexpr int kFormulaPackageRequest = 0x910;
inline constexpr int kFormulaPackageFlags = 0x11;
inline constexpr int kDispatchedPackageFlags = 0x8000;

// File answer: the name field at 224.
inline constexpr WORD kNamedFileAnswer = 0x0505;
inline constexpr int kNamedFileNameOffset = 224;
inline constexpr int kNamedFileNameWidth = 192;
inline constexpr int kNamedFileLengthOffset = 416;
inline constexpr int kNamedFileDataOffset = 420;

// A dated name loses the part from its first "_" up to its first ".": "hkstatic_0315.dat" is
// "hkstatic.dat". A name whose "_" or "." comes first, or that lacks either, stays.
CString NormaliseReceivedFileName(const CString& name);

// The text of a fixed-width name field as one plain file name (its last path component, with the
// characters no name may hold removed); empty when the field lies past the answer or names nothing
// safe.
CString ReceivedFileName(const BYTE* answer, int length, int offset, int width);

// The data a length field at lengthOffset announces from dataOffset; empty view (and false) when
// the length is negative or runs past the answer.
bool ReceivedFileData(const BYTE* answer, int length, int lengthOffset, int dataOffset,
                      std::string_view* data);

// The "DllFile" copy of an extension answer: the tag padded to ten bytes, the answer's first 284
// bytes, then the data.
std::vector<BYTE> MakeDllFileImage(const BYTE* answer, std::string_view data);

// Writes the bytes as the whole file (beside it, then renamed over it); false when it cannot.
bool WriteReceivedFile(const CString& path, std::string_view data);

class UnpackedAnswer;
struct CommNotifyRecord;

// A file answer whose name field, taken without its folder, normalises to another name: the answer
// as a copy with the new name in its field (held by renamed, which points the notification at it
// while it lives), so the local store and the pages see the file under that name. Otherwise the
// answer unchanged.
const BYTE* NormaliseNamedFileAnswer(const BYTE* answer, CommNotifyRecord* record, UnpackedAnswer* renamed);
