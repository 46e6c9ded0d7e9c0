#pragma once
// The answers in which servers send whole files, and the requests that ask for them: where their
// names, lengths and data lie. Each answer begins with the 20-byte answer head (type at 0, request
// serial at 2, requester at 4), each request with the 20-byte request head.
#include "platform/base/win_types.h"

// A site's settings file (an INI text for a file of the settings folder): its path, the text's
// length and the text.
inline constexpr WORD kSiteSettingsAnswer = 0x0405;
inline constexpr int kSiteSettingsPathOffset = 20;
inline constexpr int kSiteSettingsPathWidth = 256;
inline constexpr int kSiteSettingsLengthOffset = 276;
inline constexpr int kSiteSettingsTextOffset = 280;

// A block list: its name, its data length and the data. The request names the block at 24.
inline constexpr WORD kBlockFileAnswer = 0x0408;
inline constexpr int kBlockNameOffset = 16;
inline constexpr int kBlockNameWidth = 32;
inline constexpr int kBlockLengthOffset = 48;
inline constexpr int kBlockDataOffset = 52;
inline constexpr int kBlockRequestNameOffset = 24;

// An extension library or formula package: file name, data length, data. The request (292 bytes)
// names the file at 36.
inline constexpr WORD kExtensionFileAnswer = 0x0708;
inline constexpr int kExtensionNameOffset = 24;
inline constexpr int kExtensionNameWidth = 256;
inline constexpr int kExtensionLengthOffset = 280;
inline constexpr int kExtensionDataOffset = 284;
inline constexpr int kExtensionRequestNameOffset = 36;

// The data sets: finance (0x0811) and ex-rights (0x0813) tables as whole files, the system blocks
// (0x0806) and the setting bundles (0x0808) as archives, finance figures (0x0801) and ex-rights
// events (0x0803) as records. The program asks for the finance and ex-rights sets with requests of
// the record types, which a server may answer with the whole file.
inline constexpr WORD kFinanceRecordsAnswer = 0x0801;
inline constexpr WORD kExRightsRecordsAnswer = 0x0803;
inline constexpr WORD kSystemBlocksAnswer = 0x0806;
inline constexpr WORD kArchiveAnswer = 0x0808;
inline constexpr WORD kFinanceFileAnswer = 0x0811;
inline constexpr WORD kExRightsFileAnswer = 0x0813;

// The whole-file layout (0x0808, 0x0811, 0x0813): a 32-bit value at 16, the folder kind (0x0808) at
// 28, the file name (0x0808) at 68, the data length at 416 and the data from 420.
inline constexpr int kArchiveStampOffset = 16;
inline constexpr int kArchiveKindOffset = 28;
inline constexpr int kArchiveNameOffset = 68;
inline constexpr int kArchiveNameWidth = 192;
inline constexpr int kDataFileLengthOffset = 416;
inline constexpr int kDataFileDataOffset = 420;

// The bundle request (284 bytes): the stamp of the copy held at 20, the bundle's file name at 24
// and its folder kind at 280.
inline constexpr int kBundleRequestSize = 284;
inline constexpr int kBundleRequestStampOffset = 20;
inline constexpr int kBundleRequestNameOffset = 24;
inline constexpr int kBundleRequestNameWidth = 256;
inline constexpr int kBundleRequestKindOffset = 280;

// The account service's text records, requests and answers alike; its answers name the window that
// asked at 4.
inline constexpr WORD kAccountServiceAnswer = 0x0C0A;

inline constexpr int kAnswerRequesterOffset = 4;
