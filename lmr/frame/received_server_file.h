#pragma once
// The files a server delivers to the main window ("ZOV_GET_ZOVMAIN" sub-code 113), by their name:
// the extended code list replaces "CodeListExtend.ini" of the settings folder, and the lines "name=value"
// of "DavudiRarEvir.ini" go into the settings' name list. Any other file is not the frame's.
#include "common/messages/received_file_record.h"

void StoreReceivedServerFile(const ReceivedFileRecord* record);
