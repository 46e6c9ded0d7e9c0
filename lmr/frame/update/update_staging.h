#pragma once
// The files of a release, fetched and checked before the program hands over to the configuration
// updater. The release list gives each file its SHA-256; a file that is missing here or of another
// version is fetched from beside the list (the list's address with its last step replaced by the
// file's name; verified https only) into the staging folder "Setting\UpdateFiles\" and stays there
// only when its digest is the list's. The updater the hand-over starts is a file of the release as
// well: the list must name it, and the copy started (the program folder's, or the staged one when
// the release brings a new one) must be the list's. One file that cannot be fetched or does not
// match refuses the whole release: the staging folder is emptied and nothing is started.
#include "platform/base/cstring.h"

struct UpdateFileLists;

// The staging folder, with its trailing separator.
CString UpdateStagingFolder();
// The path of the checked updater to start; empty when the release is refused.
CString StageVerifiedRelease(const UpdateFileLists& lists, const CString& listAddress,
                             const CString& updaterName);
