// Reading a data block sizes the caller's ByteBuffer, a settings-library type, so this operation of
// the stock position index lives with the store.
#include "common/config/byte_buffer.h"
#include "common/stock/new_stock_position.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"

ByteBuffer* NewStockPosition::ReadData(CFile* file, ByteBuffer* buffer, void* head, int length) {
    if (!file || !buffer)
        return nullptr;
    try {
        file->Seek(dataPos, CFile::begin);
        if (!buffer->Alloc(dataPos == 0 ? 0 : dataLen) || !buffer->HasData())
            return nullptr;
        if (file->Read(buffer->m_pData, static_cast<UINT>(buffer->m_nLength)) !=
            static_cast<UINT>(buffer->m_nLength))
            return nullptr;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    ReadHeadRecord(file, head, length);
    return buffer;
}
