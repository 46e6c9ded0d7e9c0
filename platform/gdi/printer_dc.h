#pragma once
// The printer: a DC whose pages are raster pictures at a fixed resolution on A4 paper, written
// one PDF page each through Cairo. Print preview draws the same pages on screen; printing leaves a
// PDF file the user can keep, view or send to a real printer.
#include "platform/gdi/gdi_objects.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32
struct DEVMODE {
    CHAR dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    CHAR dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};
typedef DEVMODE* LPDEVMODE;
#define DM_ORIENTATION 0x00000001
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

struct DOCINFO {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // the PDF file to write
    LPCSTR lpszDatatype;
    DWORD fwType;
};
#define SP_ERROR (-1)

#define TECHNOLOGY 2
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2

// Any device other than "DISPLAY" is the PDF printer; `output` names the PDF file when the
// document does not. A devMode may ask for landscape paper.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODE* devMode);
// Returns a positive job number, or SP_ERROR when the file cannot be created. Without a file name
// from the document or CreateDC the pages go to "Print.pdf" in the program folder.
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Drops the document and its file.
int AbortDoc(HDC dc);

namespace platform {

constexpr int kPrinterDpi = 150;
// A printer DC's device capability (resolution, paper and printable area), or false for other DCs.
bool PrinterDeviceCaps(HDC dc, int index, int* value);

} // namespace platform
