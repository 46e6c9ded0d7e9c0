#pragma once
// "HqVersion.dat" in the settings folder: every program and library of the installation with its
// version, its download address for the HTTP update mode and its name for the TCP one, to be pasted
// into the update configuration of a release.
#include "common/controls/module_version.h"
#include "platform/base/coll_types.h"

// Writes the file from the program folder's programs and libraries (the list collects them and is
// emptied again) and, with report, says where it went. The records left in the list.
int BuildVersionListFile(CArray<ZovFileVersion*, ZovFileVersion*>& versions, BOOL report);
