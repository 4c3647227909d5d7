// What every fuzz target shares: a console that shows nothing and takes its
// keys from the target, a run that ends by an exception instead of ending the
// process, a scratch directory mapped as drive C and made current, and the
// input cut into parts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Thrown where a program would end (a fatal error, EndProgram, keys used up).
struct RunEnded {};

// Runs a routine with these keys waiting; a routine that ends the program
// returns here instead.
void RunRoutine(const std::function<void()>& routine, const std::vector<std::string>& keys = {});

// The scratch directory (created at the first call): the current directory,
// and drive C.
const std::string& ScratchDirectory();
// Writes bytes to a file of the scratch directory, replacing it.
void WriteScratchFile(const std::string& name, std::string_view bytes);
void RemoveScratchFile(const std::string& name);

// The input as text.
std::string_view InputText(const uint8_t* data, size_t size);
// The text cut at every `mark`; the last part runs to the end.
std::vector<std::string_view> InputParts(std::string_view text, char mark);

// A broken property: names it and aborts, so that the fuzzer keeps the input.
void Require(bool holds, const char* property);
