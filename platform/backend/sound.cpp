/*
 * Vets a sound request and hands playable files to the current backend; sndPlaySound is PlaySound
 * with the name always taken as a file.
 */
#include "platform/backend/sound_api.h"

#include <sys/stat.h>

#include "platform/base/last_error.h"
#include "platform/base/native_path.h"
#include "platform/window/backend.h"

using namespace platform;

BOOL PlaySound(LPCSTR sound, HMODULE, DWORD flags) {
    if (!sound || (flags & SND_PURGE)) {
        CurrentBackend().StopSound();
        return TRUE;
    }
    // SND_MEMORY is part of SND_RESOURCE too.
    if ((flags & SND_MEMORY) || ((flags & SND_ALIAS) && !(flags & SND_FILENAME)))
        return FALSE;
    const std::string path = NativePath(sound);
    struct stat info {};
    // A folder passes stat too, so the file type has to be tested.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // The backend sees only these two flags; the others are dropped.
    return CurrentBackend().PlaySoundFile(path, flags & (SND_ASYNC | SND_LOOP)) ? TRUE : FALSE;
}

BOOL sndPlaySound(LPCSTR sound, UINT flags) {
    return PlaySound(sound, nullptr, (flags & ~SND_ALIAS) | SND_FILENAME);
}
