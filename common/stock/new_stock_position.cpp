#include "common/stock/new_stock_position.h"

#include "platform/base/exception.h"
#include "platform/base/file.h"

#include <cstring>

void NewStockPositionBase::StoreHead(StockPositionRecord& record) const {
    record.reserved = 0;
    record.headPos = headPos;
    record.dataPos = dataPos;
    record.dataLen = dataLen;
}

void NewStockPositionBase::LoadHead(const StockPositionRecord& record) {
    headPos = record.headPos;
    dataPos = record.dataPos;
    dataLen = record.dataLen;
}

int NewStockPositionBase::WriteRecordBytes(CFile* file, const void* bytes, UINT size, BOOL onlyIfPlaced,
                                           BOOL appendAtEnd) {
    if (!file)
        return 0;
    try {
        if (headPos != 0) {
            file->Seek(headPos, CFile::begin);
        } else {
            if (onlyIfPlaced)
                return 0;
            if (appendAtEnd)
                file->SeekToEnd();
            headPos = static_cast<LONG>(file->GetPosition());
        }
        // The record holds headPos, so a record placed just now is written with its own offset.
        StockPositionRecord record{};
        std::memcpy(&record, bytes, size);
        StoreHead(record);
        file->Write(&record, size);
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int NewStockPositionBase::WriteRecord(CFile* file, BOOL onlyIfPlaced, BOOL appendAtEnd) {
    StockPositionRecord record{};
    return WriteRecordBytes(file, &record, kPositionHeadSize, onlyIfPlaced, appendAtEnd);
}

int NewStockPositionBase::ReadRecord(CFile* file) {
    if (!file)
        return 0;
    try {
        StockPositionRecord record{};
        if (file->Read(&record, kPositionHeadSize) != kPositionHeadSize)
            return 0;
        LoadHead(record);
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

NewStockPositionEx::NewStockPositionEx() {
    std::memset(snapshot, 0, sizeof(snapshot));
}

int NewStockPositionEx::WriteRecord(CFile* file, BOOL onlyIfPlaced, BOOL appendAtEnd) {
    StockPositionRecord record{};
    std::memcpy(record.snapshot, snapshot, sizeof(snapshot));
    return WriteRecordBytes(file, &record, sizeof(record), onlyIfPlaced, appendAtEnd);
}

int NewStockPositionEx::ReadRecord(CFile* file) {
    if (!file)
        return 0;
    try {
        StockPositionRecord record{};
        if (file->Read(&record, sizeof(record)) != sizeof(record))
            return 0;
        LoadHead(record);
        std::memcpy(snapshot, record.snapshot, sizeof(snapshot));
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int NewStockPosition::WriteSnapshot(CFile* file, const void* source, int offset, int length) {
    if (!file || !source || offset < 0 || length <= 0 || length > kPositionSnapshotSize - offset)
        return 0;
    try {
        file->Seek(static_cast<LONGLONG>(headPos) + kPositionHeadSize + offset, CFile::begin);
        file->Write(source, static_cast<UINT>(length));
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int NewStockPosition::ReadHeadRecord(CFile* file, void* target, int length) {
    if (!file || !target || length <= 0)
        return 0;
    try {
        file->Seek(headPos, CFile::begin);
        file->Read(target, static_cast<UINT>(length));
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int NewStockPosition::WriteData(CFile* file, const void* source, int length, int reserve) {
    if (!file || !source || length <= 0)
        return 0;
    const auto* bytes = static_cast<const BYTE*>(source);
    try {
        if (dataPos == 0) {
            // The source holds the whole reserved block.
            if (reserve <= 0 || reserve < length)
                return 0;
            dataPos = static_cast<LONG>(file->SeekToEnd());
            dataLen = length;
            dataCapacity = reserve;
            file->Write(bytes, static_cast<UINT>(reserve));
        } else {
            // The block never moves, so a longer write would run into the next instrument's block.
            if (length > dataCapacity)
                return 0;
            if (length <= kDataBlockLeadSize) {
                file->Seek(dataPos, CFile::begin);
                file->Write(bytes, static_cast<UINT>(length));
            } else {
                dataLen = length;
                file->Seek(static_cast<LONGLONG>(dataPos) + kDataBlockLeadSize, CFile::begin);
                file->Write(bytes + kDataBlockLeadSize, static_cast<UINT>(length - kDataBlockLeadSize));
            }
        }
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    return WriteRecord(file, TRUE, TRUE);
}
