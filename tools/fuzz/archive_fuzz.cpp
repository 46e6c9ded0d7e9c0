// Stored archives: strings, counts and numbers read in the order the input's first byte chooses,
// until the archive ends or reports a broken file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/cstring.h"
#include "platform/base/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    const BYTE order = data[0];
    try {
        for (int step = 0; step < 64; ++step) {
            switch ((order >> (step % 4 * 2)) & 3) {
            case 0: {
                CString text;
                ar >> text;
                break;
            }
            case 1:
                ar.ReadCount();
                break;
            case 2: {
                CString line;
                if (!ar.ReadString(line))
                    return 0;
                break;
            }
            default: {
                DWORD value = 0;
                ar >> value;
                break;
            }
            }
        }
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
