#pragma once
// Records through an archive over a real file, as panes, pages and formula files keep them: the
// bytes a record stores, and whether it loads given bytes without the archive raising an exception.
// For the tests of this folder and the ones above it.
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/testing/test_environment.h"

#include <string>

namespace archive_file_testing {

template <class Record> std::string StoreArchiveRecord(Record& record) {
    const std::string path = platform::testing::InProgramFolder("record.dat");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    record.Serialize(ar);
    ar.Close();
    file.Close();
    return platform::testing::ReadTestFile(path);
}

template <class Record> bool LoadArchiveRecord(Record& record, const std::string& bytes) {
    const std::string path = platform::testing::WriteTestFile("load.dat", bytes);
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    try {
        record.Serialize(ar);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
        return false;
    }
    return true;
}

} // namespace archive_file_testing
