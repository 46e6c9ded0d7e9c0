#include "lmr/frame/received_answer_files.h"

#include "lmr/frame/received_data.h"

#include "common/config/program_logs.h"
#include "common/store/info_answers.h"
#include "platform/base/byte_fields.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <algorithm>
#include <cstring>
#include <string>

CString NormaliseReceivedFileName(const CString& name) {
    const int underscore = name.Find('_');
    const int dot = name.Find('.');
    if (underscore <= 0 || dot <= 0)
        return name;
    return name.Left(underscore) + name.Mid(dot);
}

CString ReceivedFileName(const BYTE* answer, int length, int offset, int width) {
    if (answer == nullptr || offset < 0 || width <= 0 || length < offset + 1)
        return CString();
    return CleanInfoFileName(InfoRecordText(answer, length, offset, width));
}

bool ReceivedFileData(const BYTE* answer, int length, int lengthOffset, int dataOffset,
                      std::string_view* data) {
    *data = {};
    if (answer == nullptr || length < dataOffset || lengthOffset + 4 > dataOffset)
        return false;
    const std::optional<LONG> size =
        ReadFieldWithin<LONG>(answer, static_cast<size_t>(length), static_cast<size_t>(lengthOffset));
    if (!size || *size < 0 || *size > length - dataOffset)
        return false;
    *data = std::string_view(reinterpret_cast<const char*>(answer + dataOffset), static_cast<size_t>(*size));
    return true;
}

std::vector<BYTE> MakeDllFileImage(const BYTE* answer, std::string_view data) {
    std::vector<BYTE> image(kDllFileHeaderSize + data.size(), 0);
    std::memcpy(image.data(), "DllFile", 7);
    std::memcpy(image.data() + kDllFileTagSize, answer, kExtensionDataOffset);
    std::memcpy(image.data() + kDllFileHeaderSize, data.data(), data.size());
    return image;
}

bool WriteReceivedFile(const CString& path, std::string_view data) {
    const bool written = platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                                     [&](std::string& content) {
                                                         content.assign(data);
                                                         return true;
                                                     });
    if (!written)
        WriteRunLog(CString("服务器文件不能保存:") + path);
    return written;
}

const BYTE* NormaliseNamedFileAnswer(const BYTE* answer, CommNotifyRecord* record, UnpackedAnswer* renamed) {
    const auto length = static_cast<int>(record->dwDataLength);
    if (length < kNamedFileNameOffset + kNamedFileNameWidth)
        return answer;
    const CString name = ReceivedFileName(answer, length, kNamedFileNameOffset, kNamedFileNameWidth);
    const CString normalised = NormaliseReceivedFileName(name);
    if (normalised == InfoRecordText(answer, length, kNamedFileNameOffset, kNamedFileNameWidth))
        return answer;
    std::vector<BYTE> copy(answer, answer + length);
    std::memset(copy.data() + kNamedFileNameOffset, 0, kNamedFileNameWidth);
    std::memcpy(copy.data() + kNamedFileNameOffset, normalised.GetString(),
                std::min<size_t>(static_cast<size_t>(normalised.GetLength()), kNamedFileNameWidth - 1));
    renamed->Take(record, std::move(copy));
    return static_cast<const BYTE*>(record->pData);
}
