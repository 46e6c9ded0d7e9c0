// Loads an arbitrary translation file over the forms' texts.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "inkpane/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps parallel runs off each other's file; being static, the name is built
    // once and reused for every input.
    static const std::string file = "/tmp/inkpane_translation_fuzz_" + std::to_string(getpid()) + ".ini";
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    // Built afresh for each input, so texts loaded from one file do not carry over.
    inkpane::FormTexts texts = {{"ToolForm.StartText", "Start"},
                                {"ToolForm.BlattBtn.Hint", "Leeres Blatt..."}};
    inkpane::UebersetzungLaden(file, texts);
    return 0;
}
