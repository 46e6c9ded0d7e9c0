#pragma once
// Information texts and downloaded files: the local answers of the text requests (types 0x0501 to
// 0x0504) from the copies kept on disk, and the filing of every received information answer (types
// 0x0501 to 0x0505) into those copies, with the follow-up each downloaded file asks for.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUODisk;

// Answer offsets: descriptor text, item title, file path or name, text length, text bytes.
constexpr int kInfoAnswerStateAt = 16;
constexpr int kInfoAnswerDescriptorAt = 32;
constexpr int kInfoAnswerTitleAt = 160;
constexpr int kInfoAnswerPathAt = 224;
constexpr int kInfoAnswerLengthAt = 416;
constexpr int kInfoAnswerTextAt = 420;

// Sends nothing when the request, its information entry or its file is missing.
void AnswerInfoTextRequest(CUODisk& store, const BYTE* request, int length);
// Files a received answer of types 0x0501 to 0x0505; what cannot be placed is dropped.
void StoreInfoAnswer(const BYTE* answer, int length);
// The follow-up of a stored whole-file download; nonzero when it started the block update or told
// the main window.
int OnDownloadedFile(const BYTE* answer, int length);

// The text of a fixed-width field of a record, ended by a zero or by the record's end.
CString InfoRecordText(const BYTE* bytes, int length, int offset, int width);
// The cache folder of the information entry that the descriptor text at descriptorAt names, for the
// record's head code; the entry's key pattern comes back too. False when it does not resolve.
bool ResolveInfoCacheFolder(const BYTE* record, int length, int descriptorAt, CString* folder,
                            CString* pattern);
// The one component a server- or request-chosen name may become: its file-name part, cut before a
// character a name cannot hold; empty when that is no safe name.
CString CleanInfoFileName(const CString& text);
// The name a record of the information family is filed under: an item's content (0x0503) under
// its title joined to its file's name, every other under its file's name, both cleaned. bodyAt is
// where the record's body starts: the request head's size for a request, the answer head's for an
// answer. Empty when the record ends before its path does or names no file.
CString InfoFiledName(const BYTE* record, int length, int bodyAt);

// The window that asked for the simulated-trading code list; it alone is told where the list went.
// Null forgets it.
void SetSimulatedCodeListRequester(HWND window);
