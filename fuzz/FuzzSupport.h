#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

// What the fuzz targets share: aborting on a broken invariant (libFuzzer then
// keeps the input), the check on what a decoder hands on, and a clock per input.

void RequireNoFault(const std::string& fault);
void Require(bool holds, const char* what);

// What a decoder just handed on (out) must be the last bytes it was given
// (consumed), or, for the graphics decoder, those bytes with up to
// `droppableLfs` LFs left out: a rejected sequence goes on raw, nothing else
// is made up, reordered or lost. Empty when that holds.
std::string HandedOnFault(std::string_view consumed, std::string_view out, int droppableLfs);

// A regular file in a scratch folder that lives as long as the process, for
// sessions that log (the log takes only regular files).
const std::string& ScratchLogPath();

// Times one input, or one step of one (`what` names it), in processor time,
// so that other load on the machine does not count. With
// QUILL_FUZZ_INPUT_LIMIT_MS set, one that takes longer aborts; the slowest of
// the run is told when the process ends.
class InputClock {
public:
    explicit InputClock(const char* what = "input");
    ~InputClock();
    InputClock(const InputClock&) = delete;
    InputClock& operator=(const InputClock&) = delete;

private:
    const char* What;
    std::clock_t Start;
};
