/*
 * Builds the holiday calendar's text for one date, zips it through a temporary file and returns
 * the archive's bytes. The zip library works on a path, so the file is made first, filled, read
 * back and then removed.
 */
#include "tools/demo_market/demo_holiday.h"

#include <minizip/zip.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// For 20240315 the section is "[ffff8100-2024]" with "03=15", and the contract's key is
// "2024.03.151".
std::string HolidayIni(LONG tradeDate) {
    const int year = static_cast<int>(tradeDate / 10000);
    const int month = static_cast<int>(tradeDate / 100 % 100);
    const int day = static_cast<int>(tradeDate % 100);
    char text[512];
    std::snprintf(text, sizeof text,
                  "[ffff8100-%d]\r\n%02d=%02d\r\n[交易所]\r\nffff8100=外汇市场\r\n"
                  "[换月]\r\n个数=1\r\n%04d.%02d.%02d1=沪铜主力合约今日换月至下月合约\r\n",
                  year, month, day, year, month, day);
    return text;
}

} // namespace

std::string DemoHolidayArchive(LONG tradeDate) {
    // A writable array, because mkstemp puts the chosen name over the X's.
    char path[] = "/tmp/demo-holiday-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    close(fd);
    const std::string ini = HolidayIni(tradeDate);
    bool written = false;
    if (zipFile zip = zipOpen64(path, APPEND_STATUS_CREATE)) {
        zip_fileinfo info{};
        written = zipOpenNewFileInZip(zip, "holiday.ini", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                  zipWriteInFileInZip(zip, ini.data(), static_cast<unsigned>(ini.size())) == ZIP_OK &&
                  zipCloseFileInZip(zip) == ZIP_OK;
        // zipClose stands first so that the archive is closed even after a failed step.
        written = zipClose(zip, nullptr) == ZIP_OK && written;
    }
    std::string bytes;
    if (written) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(path);
    return bytes;
}
