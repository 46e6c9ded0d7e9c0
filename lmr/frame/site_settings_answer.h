#pragma once
// A site's settings file as a server sends it (answer 0x0405): an INI text for a file of the
// settings folder. It replaces the local file when its "站点公共信息" says "强制使用服务器配置" is
// non-zero, keeping the old one beside it as the name + "Bak"; otherwise it is merged in key by
// key, sections the local file lacks appended. The file it names is taken as a plain name inside the
// settings folder, whatever folder the server's path gives, and never one of the program's own
// settings files (those that name servers, addresses and programs).
#include "common/store/file_answer_layouts.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// 1 after a replacement, 0 after a merge, -1 when the answer names no plain file, names one of the
// program's own settings files or its text runs past the answer.
int ApplySiteSettingsAnswer(const BYTE* answer, int length);

// Every key of the received text's section written into the local file; keys only the local file
// has stay.
void MergeSiteSettingsSection(LPCSTR section, LPCSTR localFile, LPCSTR text, int length);
