/*
 * Provides a printer as a device context: drawing goes to a white off-screen bitmap, and each
 * finished bitmap is painted into a PDF surface as one page. The exported functions look up the
 * handle, refuse DCs that are not printers and forward to the object. A document runs from
 * StartDoc through StartPage and EndPage for each page to EndDoc or AbortDoc. The PDF surface
 * pointer alone records whether a document is open, and outside one these calls, StartDoc apart,
 * return SP_ERROR.
 */
#include "platform/gdi/printer_dc.h"

#include <cairo-pdf.h>
#include <strings.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"

namespace {

// A4 in millimetres.
constexpr int kPaperWidthMm = 210, kPaperHeightMm = 297;

class PrinterContext : public platform::DeviceContext {
public:
    PrinterContext(bool landscape, std::string output)
        : DeviceContext(false), landscape_(landscape), defaultOutput_(std::move(output)) {
        // A bitmap is in place from construction on, so the DC has something to draw on before any
        // document starts.
        NewPage();
    }
    ~PrinterContext() override { Close(); }

    int WidthMm() const { return landscape_ ? kPaperHeightMm : kPaperWidthMm; }
    int HeightMm() const { return landscape_ ? kPaperWidthMm : kPaperHeightMm; }
    // Portrait gives 210 * 150 * 10 / 254 = 1240 pixels; multiplying first keeps the rounding loss
    // below one pixel.
    int WidthPx() const { return WidthMm() * platform::kPrinterDpi * 10 / 254; }
    int HeightPx() const { return HeightMm() * platform::kPrinterDpi * 10 / 254; }

    int Start(const DOCINFO* info) {
        if (pdf_)
            return SP_ERROR;
        // The document's file name wins over the one from CreateDC. If the chosen name is empty,
        // the Print.pdf fallback applies.
        std::string windowsPath = info && info->lpszOutput ? info->lpszOutput : defaultOutput_;
        if (windowsPath.empty())
            windowsPath = platform::WindowsPathFromNative(platform::ProgramFolder()) + "Print.pdf";
        path_ = platform::NativePath(windowsPath);
        // Cairo measures PDF pages in points, 72 to the inch, so 210 mm becomes about 595.3.
        pdf_ = cairo_pdf_surface_create(path_.c_str(), WidthMm() * 72.0 / 25.4, HeightMm() * 72.0 / 25.4);
        // Cairo reports failure through an error surface, not a null pointer. Close resets the
        // pointer so that a later StartDoc can try again.
        if (cairo_surface_status(pdf_) != CAIRO_STATUS_SUCCESS) {
            Close();
            return SP_ERROR;
        }
        // Version 1.4 keeps every object readable in the file, without object streams.
        cairo_pdf_surface_restrict_to_version(pdf_, CAIRO_PDF_VERSION_1_4);
        // Shared by all printer DCs, so job numbers are unique within the process and start at 1.
        static std::atomic<int> jobs{0};
        return ++jobs;
    }

    int BeginPage() {
        if (!pdf_)
            return SP_ERROR;
        NewPage();
        return 1;
    }

    int FinishPage() {
        if (!pdf_)
            return SP_ERROR;
        platform::BitmapObject* page = Target();
        page->BeginAccess(); // brings the surface up to date
        page->EndAccess();
        cairo_t* cr = cairo_create(pdf_);
        // Maps bitmap pixels to points: at 150 dpi one pixel is 0.48 point, so 1240 pixels cover
        // 595.2 points.
        cairo_scale(cr, 72.0 / platform::kPrinterDpi, 72.0 / platform::kPrinterDpi);
        cairo_set_source_surface(cr, page->Surface(), 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
        // The document keeps a snapshot of the finished page; drawing goes on a fresh one.
        NewPage();
        return cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
    }

    int Finish() {
        if (!pdf_)
            return SP_ERROR;
        // Finishing writes the rest of the file, so the status is read after it and before Close
        // gives up the surface.
        cairo_surface_finish(pdf_);
        const bool ok = cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
        Close();
        return ok ? 1 : SP_ERROR;
    }

    int Abort() {
        if (!pdf_)
            return SP_ERROR;
        // Destroying the surface completes and closes the file, so the removal has to come
        // afterwards.
        Close();
        std::remove(path_.c_str());
        return 1;
    }

private:
    void NewPage() {
        auto page = std::make_shared<platform::BitmapObject>(WidthPx(), HeightPx(), 32);
        page->BeginAccess();
        for (int y = 0; y < page->Height(); ++y)
            std::fill(page->Row(y), page->Row(y) + page->Width(), 0xFFFFFFu);
        page->EndAccess();
        SetTarget(std::move(page), POINT{0, 0}, std::nullopt);
    }

    void Close() {
        if (pdf_)
            cairo_surface_destroy(pdf_);
        pdf_ = nullptr;
    }

    bool landscape_;
    std::string defaultOutput_;
    std::string path_;
    cairo_surface_t* pdf_ = nullptr;
};

std::shared_ptr<PrinterContext> FindPrinter(HDC dc) {
    return std::dynamic_pointer_cast<PrinterContext>(platform::FindDC(dc));
}

// The shared pointer held here keeps the printer alive until the action returns.
template <typename Do> int WithPrinter(HDC dc, Do action) {
    auto printer = FindPrinter(dc);
    if (!printer) {
        SetLastError(ERROR_INVALID_HANDLE);
        return SP_ERROR;
    }
    return action(*printer);
}

} // namespace

namespace platform {

// When the result is false, for another kind of DC or an unlisted index, *value is left untouched.
bool PrinterDeviceCaps(HDC dc, int index, int* value) {
    auto printer = FindPrinter(dc);
    if (!printer)
        return false;
    switch (index) {
    case TECHNOLOGY:
        *value = DT_RASPRINTER;
        break;
    case HORZRES:
    case PHYSICALWIDTH:
        *value = printer->WidthPx();
        break;
    case VERTRES:
    case PHYSICALHEIGHT:
        *value = printer->HeightPx();
        break;
    case HORZSIZE:
        *value = printer->WidthMm();
        break;
    case VERTSIZE:
        *value = printer->HeightMm();
        break;
    case LOGPIXELSX:
    case LOGPIXELSY:
        *value = kPrinterDpi;
        break;
    // The page has no unprintable margin, which is why physical and printable sizes are equal
    // above.
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        *value = 0;
        break;
    default:
        return false;
    }
    return true;
}

} // namespace platform

HDC CreateDC(LPCSTR, LPCSTR device, LPCSTR output, const DEVMODE* devMode) {
    if (device && strcasecmp(device, "DISPLAY") == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The orientation counts only when dmFields marks it as set; otherwise the paper is portrait.
    const bool landscape =
        devMode && (devMode->dmFields & DM_ORIENTATION) && devMode->dmOrientation == DMORIENT_LANDSCAPE;
    auto printer = std::make_shared<PrinterContext>(landscape, output ? output : "");
    return static_cast<HDC>(platform::AddGdiObject(std::move(printer)));
}

int StartDoc(HDC dc, const DOCINFO* info) {
    return WithPrinter(dc, [&](PrinterContext& p) { return p.Start(info); });
}

int StartPage(HDC dc) {
    return WithPrinter(dc, [](PrinterContext& p) { return p.BeginPage(); });
}

int EndPage(HDC dc) {
    return WithPrinter(dc, [](PrinterContext& p) { return p.FinishPage(); });
}

int EndDoc(HDC dc) {
    return WithPrinter(dc, [](PrinterContext& p) { return p.Finish(); });
}

int AbortDoc(HDC dc) {
    return WithPrinter(dc, [](PrinterContext& p) { return p.Abort(); });
}
