/*
 * Reads the whole file into memory, walks its section headers as 64-bit ELF and collects the
 * defined global and weak names of the dynamic symbol table.
 */
#include "platform/testing/shared_object_symbols.h"

#include <elf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform::testing {

std::vector<std::string> DefinedDynamicNames(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> names;
    // A file that cannot be opened leaves the image empty and ends here with an empty list.
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // A symbol table's sh_link is the index of its string table, and st_name is an offset into
        // that.
        const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
        for (size_t n = 0; n < sections[i].sh_size / sizeof(Elf64_Sym); ++n) {
            const int binding = ELF64_ST_BIND(symbols[n].st_info);
            // SHN_UNDEF marks names the module needs from others; local symbols cannot be bound
            // from outside.
            if (symbols[n].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.emplace_back(strings + symbols[n].st_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform::testing
