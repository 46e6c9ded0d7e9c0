#pragma once
// The built-in function library object and the process-wide default data source beside it: the last
// place an evaluation looks for market data when neither its record nor its formula names one.
#include "platform/base/runtime_class.h"

class CUODataSource;

class CSystemFun : public CObject {
public:
    CSystemFun() = default;
    // Installs source as the default data source, as SetDefaultDataSource does.
    explicit CSystemFun(CUODataSource* source);
    ~CSystemFun() override = default;
};

// The one library object.
CSystemFun* GetSystemFun();
// Stores source as the default and returns the library object.
CSystemFun* SetDefaultDataSource(CUODataSource* source);
// Stores source as the default and returns the previous one.
CUODataSource* SwapDefaultDataSource(CUODataSource* source);
CUODataSource* GetDefaultDataSource();
