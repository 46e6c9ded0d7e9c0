#include "platform/base/modules.h"

#include "platform/base/last_error.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/base/program_folder.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <sys/auxv.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// The library each code or table address asked about lies in. Asking the dynamic linker walks every
// loaded library and its symbols, and the same addresses ask again and again (each caller of
// AfxGetApp, in every idle update of every tool bar): the answers are kept while no library has come
// or gone since, which the linker's own counts of loads and unloads tell.
struct AddressBases {
    std::mutex mutex;
    std::unordered_map<const void*, const void*> bases;
    unsigned long long loads = 0;
    unsigned long long unloads = 0;
};

AddressBases& addressBases() {
    static auto* known = new AddressBases;
    return *known;
}

// The linker's counts of libraries loaded and unloaded so far, from the first library it lists.
std::pair<unsigned long long, unsigned long long> libraryCounts() {
    std::pair<unsigned long long, unsigned long long> counts{};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            *static_cast<std::pair<unsigned long long, unsigned long long>*>(data) = {info->dlpi_adds,
                                                                                      info->dlpi_subs};
            return 1;
        },
        &counts);
    return counts;
}

// Fixed handles for the running program and the built-in system modules; loaded libraries count
// up from kFirstLoaded.
constexpr uintptr_t kMainModule = 1;
constexpr uintptr_t kKernel32 = 2;
constexpr uintptr_t kPsapi = 3;
constexpr uintptr_t kRichEdit20 = 4; // the rich edit control is part of the window layer
constexpr uintptr_t kFirstLoaded = 16;

struct SystemModule {
    uintptr_t handle;
    const char* name;
    std::map<std::string, FARPROC> exports;
};

const std::vector<SystemModule>& systemModules() {
    static const auto* modules = new std::vector<SystemModule>{
        {kKernel32,
         "kernel32",
         {{"CreateToolhelp32Snapshot", reinterpret_cast<FARPROC>(&CreateToolhelp32Snapshot)},
          {"Process32First", reinterpret_cast<FARPROC>(&Process32First)},
          {"Process32Next", reinterpret_cast<FARPROC>(&Process32Next)}}},
        {kPsapi,
         "psapi",
         {{"EnumProcesses", reinterpret_cast<FARPROC>(&EnumProcesses)},
          {"EnumProcessModules", reinterpret_cast<FARPROC>(&EnumProcessModules)},
          {"GetModuleFileNameExA", reinterpret_cast<FARPROC>(&GetModuleFileNameEx)},
          {"GetProcessImageFileNameA", reinterpret_cast<FARPROC>(&GetProcessImageFileName)}}},
        {kRichEdit20, "riched20", {}},
    };
    return *modules;
}

struct LoadedModule {
    void* library;
    int references;
    std::string path;
};

struct ModuleTable {
    std::mutex mutex;
    std::map<uintptr_t, LoadedModule> loaded;
    uintptr_t next = kFirstLoaded;
};

ModuleTable& moduleTable() {
    static auto* table = new ModuleTable;
    return *table;
}

// The loaded module of a handle, with the table's lock held by the caller; null, with the error
// noted, for a handle of none.
LoadedModule* loadedOrFail(ModuleTable& table, uintptr_t handle) {
    auto it = table.loaded.find(handle);
    if (it != table.loaded.end())
        return &it->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

size_t fileNameStart(std::string_view path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// A module name without an extension means the ".dll" of that name, as on Windows.
std::string withDefaultExtension(std::string_view name) {
    std::string result(name);
    if (result.find('.', fileNameStart(result)) == std::string::npos)
        result += ".dll";
    return result;
}

const SystemModule* systemModuleNamed(std::string_view name) {
    std::string file = withDefaultExtension(name.substr(fileNameStart(name)));
    for (auto& module : systemModules())
        if (strcasecmp(file.c_str(), (std::string(module.name) + ".dll").c_str()) == 0)
            return &module;
    return nullptr;
}

HMODULE toHandle(uintptr_t value) {
    return reinterpret_cast<HMODULE>(value);
}

} // namespace

namespace platform {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           strncasecmp(text.data() + text.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

std::string ProgramFilePath(std::string_view windowsName, std::string_view windowsSuffix,
                            std::string_view nativeSuffix) {
    std::string name(windowsName);
    if (EndsWithNoCase(name, windowsSuffix))
        name = name.substr(0, name.size() - windowsSuffix.size()) + std::string(nativeSuffix);
    if (fileNameStart(name) == 0)
        name = GbkNameFromNative(ProgramFolder()) + name;
    return NativePath(name);
}

bool ProgramFileExists(std::string_view windowsName, std::string_view windowsSuffix,
                       std::string_view nativeSuffix) {
    struct stat info {};
    return stat(ProgramFilePath(windowsName, windowsSuffix, nativeSuffix).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

std::string ModulePath(HMODULE module) {
    auto value = reinterpret_cast<uintptr_t>(module);
    if (value == 0 || value == kMainModule)
        return ProgramPath();
    auto& table = moduleTable();
    std::lock_guard lock(table.mutex);
    auto it = table.loaded.find(value);
    return it == table.loaded.end() ? std::string() : it->second.path;
}

const void* LibraryOfAddress(const void* address) {
    // The program's own image: the one its program headers lie in.
    static const void* programBase = [] {
        Dl_info info{};
        const auto* headers = reinterpret_cast<const void*>(getauxval(AT_PHDR));
        return headers && dladdr(headers, &info) ? info.dli_fbase : nullptr;
    }();
    if (!address)
        return nullptr;
    AddressBases& known = addressBases();
    const auto [loads, unloads] = libraryCounts();
    {
        std::lock_guard lock(known.mutex);
        if (loads != known.loads || unloads != known.unloads) {
            known.bases.clear();
            known.loads = loads;
            known.unloads = unloads;
        } else if (auto it = known.bases.find(address); it != known.bases.end()) {
            return it->second;
        }
    }
    Dl_info info{};
    const void* base = dladdr(address, &info) && info.dli_fbase != programBase ? info.dli_fbase : nullptr;
    std::lock_guard lock(known.mutex);
    known.bases[address] = base;
    return base;
}

const void* LibraryOfObject(const void* polymorphicObject) {
    return polymorphicObject ? LibraryOfAddress(*static_cast<const void* const*>(polymorphicObject))
                             : nullptr;
}

std::vector<std::string> LoadedModulePaths() {
    auto& table = moduleTable();
    std::lock_guard lock(table.mutex);
    std::vector<std::string> paths;
    for (const auto& [handle, module] : table.loaded)
        paths.push_back(module.path);
    return paths;
}

} // namespace platform

HMODULE LoadLibrary(LPCSTR lpLibFileName) {
    return LoadLibraryEx(lpLibFileName, nullptr, 0);
}

HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE, DWORD) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (auto* system = systemModuleNamed(lpLibFileName))
        return toHandle(system->handle);
    std::string path = platform::ProgramFilePath(withDefaultExtension(lpLibFileName), ".dll", ".so");
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    auto& table = moduleTable();
    std::lock_guard lock(table.mutex);
    for (auto& [handle, module] : table.loaded) {
        if (module.library == library) {
            // dlopen counted this load too; FreeLibrary undoes one count at a time.
            ++module.references;
            return toHandle(handle);
        }
    }
    uintptr_t handle = table.next++;
    table.loaded[handle] = LoadedModule{library, 1, path};
    return toHandle(handle);
}

BOOL FreeLibrary(HMODULE hLibModule) {
    auto value = reinterpret_cast<uintptr_t>(hLibModule);
    if (value != 0 && value < kFirstLoaded)
        return TRUE;
    auto& table = moduleTable();
    std::lock_guard lock(table.mutex);
    LoadedModule* module = loadedOrFail(table, value);
    if (!module)
        return FALSE;
    dlclose(module->library);
    if (--module->references == 0)
        table.loaded.erase(value);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    // Names below 0x10000 are ordinals, which our modules do not have.
    if (reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    auto value = reinterpret_cast<uintptr_t>(hModule);
    for (auto& system : systemModules()) {
        if (system.handle != value)
            continue;
        auto it = system.exports.find(lpProcName);
        if (it != system.exports.end())
            return it->second;
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* library = RTLD_DEFAULT;
    if (value != kMainModule) {
        auto& table = moduleTable();
        std::lock_guard lock(table.mutex);
        const LoadedModule* module = loadedOrFail(table, value);
        if (!module)
            return nullptr;
        library = module->library;
    }
    void* symbol = dlsym(library, lpProcName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandle(LPCSTR lpModuleName) {
    if (!lpModuleName)
        return toHandle(kMainModule);
    if (auto* system = systemModuleNamed(lpModuleName))
        return toHandle(system->handle);
    std::string wanted = withDefaultExtension(lpModuleName);
    wanted = wanted.substr(fileNameStart(wanted));
    if (platform::EndsWithNoCase(wanted, ".dll"))
        wanted = wanted.substr(0, wanted.size() - 4) + ".so";
    auto& table = moduleTable();
    std::lock_guard lock(table.mutex);
    for (auto& [handle, module] : table.loaded) {
        std::string file = platform::GbkNameFromNative(module.path.substr(fileNameStart(module.path)));
        if (strcasecmp(file.c_str(), wanted.c_str()) == 0)
            return toHandle(handle);
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
