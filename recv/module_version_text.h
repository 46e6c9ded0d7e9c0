#pragma once
// The library's description and version, as its version record carries them.
constexpr char kRecvModuleDescription[] = "通讯管理动态库";
constexpr char kRecvModuleVersion[] = "D014.00.03.11";
