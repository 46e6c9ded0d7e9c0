#pragma once
// What the targets that read stored archives share: the input read through a loading archive as
// the program's readers read a stored file, a broken file's exception taken and the archive
// aborted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

// Reads the bytes with read(ar), ar a loading archive over them.
template <class Read> void ReadArchive(const uint8_t* data, size_t size, Read read) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
    }
}
