#pragma once
// Day bars of other programs' data files: ".dad" files and ".dfx" files (the form the data merger
// writes). Opening a file indexes its blocks by market and code; each instrument's bars are then
// read as bar records. A block serves only instruments of its own exchange.
#include "common/store/data_manager_base.h"
#include "common/store/source_file_reader.h"

#include <map>
#include <string>

constexpr LONG kDfxMagic = 12344321;
constexpr int kDfxFileHeader = 20;
constexpr int kDfxBlockHeader = 28;
constexpr int kDfxRecord = 30;
constexpr int kDadBlockHeader = 32;
constexpr int kDadRecord = 36;

// Where a block's marker stands and how many bytes its records take.
struct TavNewStockPosition {
    ULONGLONG offset;
    LONG length;
};

class CTAVFile : public CDataManagerBase {
public:
    CTAVFile() : CTAVFile(kDadBlockHeader, kDadRecord) {}
    ~CTAVFile() override = default;

    int OpenSource(LPCSTR path, const InstallContinueFlag* continueFlag) override;
    CHqDataBuffer* ReadStockBars(const BYTE* request, int unit) override;

    // The records of the instrument's block; false without one.
    bool ReadBlockData(const CodeInfo& code, std::vector<BYTE>& records);
    // The instrument of the block whose marker is at offset; false when it names none.
    virtual bool ReadBlockCode(ULONGLONG offset, CodeInfo& code);
    // The bytes of the records of the block at offset (0 without a marker there); moves offset on
    // to where the next block starts. -1 for a length that cannot be.
    virtual LONGLONG MeasureBlock(ULONGLONG& offset);

    int BlockCount() const { return static_cast<int>(m_index.size()); }

protected:
    CTAVFile(int blockHeader, int recordSize) : m_blockHeader(blockHeader), m_recordSize(recordSize) {}
    virtual const char* Extension() const { return ".dad"; }
    // Where the search for the first block starts.
    virtual ULONGLONG FirstSearchOffset() { return 0; }
    virtual bool CheckHeader() { return true; }
    virtual void ConvertRecords(const std::vector<BYTE>& records, WORD market, int unit);

    SourceFileReader m_file;
    CHqDataBuffer m_bars;

private:
    void IndexBlocks(const CString& path, const InstallContinueFlag* continueFlag);

    int m_blockHeader;
    int m_recordSize;
    std::map<std::string, TavNewStockPosition> m_index;
};

class CDfxFile : public CTAVFile {
public:
    CDfxFile() : CTAVFile(kDfxBlockHeader, kDfxRecord) {}

    bool ReadBlockCode(ULONGLONG offset, CodeInfo& code) override;
    LONGLONG MeasureBlock(ULONGLONG& offset) override;

protected:
    const char* Extension() const override { return ".dfx"; }
    ULONGLONG FirstSearchOffset() override { return kDfxFileHeader; }
    bool CheckHeader() override;
    void ConvertRecords(const std::vector<BYTE>& records, WORD market, int unit) override;
};
