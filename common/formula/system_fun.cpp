#include "common/formula/system_fun.h"

#include <memory>

namespace {

CUODataSource* defaultDataSource = nullptr;

} // namespace

CSystemFun::CSystemFun(CUODataSource* source) {
    defaultDataSource = source;
}

// Made on first use, so the settings object may install its source from any static initialiser,
// and deleted at exit.
CSystemFun* GetSystemFun() {
    static std::unique_ptr<CSystemFun> systemFun(new CSystemFun);
    return systemFun.get();
}

CSystemFun* SetDefaultDataSource(CUODataSource* source) {
    defaultDataSource = source;
    return GetSystemFun();
}

CUODataSource* SwapDefaultDataSource(CUODataSource* source) {
    CUODataSource* previous = defaultDataSource;
    defaultDataSource = source;
    return previous;
}

CUODataSource* GetDefaultDataSource() {
    return defaultDataSource;
}
