#include "rorovozi/request_text.h"

#include "common/config/text_scrambler.h"

std::string EncodeRequestText(const std::string& text) {
    return ScrambleText(CString(text)).str();
}

std::string DecodeRequestText(const std::string& text) {
    return UnscrambleText(CString(text)).str();
}
