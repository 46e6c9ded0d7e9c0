/*
 * Looks for block.def anew on every read, so a system file that appears or goes away while the
 * program runs decides the very next read, without a restart.
 */
#include "lmr/tools/blocks/definition_files.h"

#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "platform/base/file_functions.h"

CString SystemDefinitionsFile() {
    return GetBlockFolder() + "block.def";
}

void ReadStandingDefinitions(const char* section, CStringArray* out) {
    const CString system = SystemDefinitionsFile();
    const bool standing = GetFileAttributes(system) != INVALID_FILE_ATTRIBUTES;
    GetPublicData()->ReadSettingSection(section, out, standing ? system : UserBlockDefinitionsFile(),
                                        CString());
}
