#pragma once
// The private-profile reads of the trading program, with its buffer sizes.
#include <string>
#include <vector>

constexpr unsigned kProfileValueSize = 260;

std::string ReadProfileText(const std::string& section, const std::string& key, const std::string& fallback,
                            const std::string& file, unsigned bufferSize = kProfileValueSize);
// The key names of a section, read in one call into a buffer of bufferSize bytes (a longer list is
// cut where the buffer ends).
std::vector<std::string> ReadProfileKeys(const std::string& section, const std::string& file,
                                         unsigned bufferSize);
