#pragma once
// Sound files played as PlaySound and sndPlaySound play them: one sound at a time, by file name.
#include "platform/base/win_types.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_ALIAS 0x00010000
#define SND_FILENAME 0x00020000
#define SND_RESOURCE 0x00040004

// A null name (or SND_PURGE) stops the sound playing. Otherwise the name is a file (GBK, written as
// the Windows code writes paths); SND_LOOP plays it over and over until the next call (with
// SND_ASYNC, as it is always given). False when the file is not there or cannot be played, and for sounds in
// memory, resources and aliases, which our programs do not have.
BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);
BOOL sndPlaySound(LPCSTR sound, UINT flags);
