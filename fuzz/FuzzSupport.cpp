/*
 * Gives the fuzz targets their checks, a timer for each input and a scratch log path. A broken
 * rule is printed and ends in abort, which the fuzzer takes as a crash and so keeps the input.
 * Each InputClock measures its own scope and feeds the shared Slowest record, which is printed at
 * a normal exit.
 */
#include "FuzzSupport.h"

#include "support/TempDirectory.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The per-input limit, read once; 0 when none is set.
long long InputLimitMs()
{
    // Unset, zero or non-numeric text all give 0, which the clock treats as no limit.
    static const long long limit = [] {
        const char* text = std::getenv("QUILL_FUZZ_INPUT_LIMIT_MS");
        return text == nullptr ? 0LL : std::atoll(text);
    }();
    return limit;
}

// Tells the slowest input (or step) when the fuzzer exits, so a run's report can give it.
struct SlowestInput {
    double Ms = 0;
    const char* What = "input";
    ~SlowestInput()
    {
        if (Ms > 0)
            std::fprintf(stderr, "quill: slowest %s took %.2f ms\n", What, Ms);
    }
};

SlowestInput Slowest;

} // namespace

void RequireNoFault(const std::string& fault)
{
    if (fault.empty())
        return;
    std::fprintf(stderr, "quill: invariant broken: %s\n", fault.c_str());
    std::abort();
}

void Require(bool holds, const char* what)
{
    if (!holds)
        RequireNoFault(what);
}

// Matches out backwards against the end of consumed. With "a\nbc" consumed and "abc" out, c and b
// match, the LF uses up one droppable LF, and a matches; with droppableLfs at 0 the same input is
// a fault. An empty out passes.
std::string HandedOnFault(std::string_view consumed, std::string_view out, int droppableLfs)
{
    std::size_t at = consumed.size();
    for (std::size_t k = out.size(); k-- > 0;) {
        for (;;) {
            if (at == 0)
                return "handed on more than it was given";
            --at;
            if (consumed[at] == out[k])
                break;
            // Only a swallowed LF may be missing, and only after the byte just given.
            if (consumed[at] != '\n' || droppableLfs-- == 0 || k + 1 == out.size())
                return "handed on bytes it was not given, or not in their order";
        }
    }
    return {};
}

// Only the pointer is kept, and Slowest may print it at exit, so what has to outlive the clock, as
// a string literal does.
InputClock::InputClock(const char* what) : What(what), Start(std::clock()) {}

InputClock::~InputClock()
{
    // std::clock counts processor time of the whole process, so time spent sleeping does not add
    // to an input.
    const double ms = 1000.0 * static_cast<double>(std::clock() - Start) / CLOCKS_PER_SEC;
    if (ms > Slowest.Ms) {
        Slowest.Ms = ms;
        Slowest.What = What;
    }
    const long long limit = InputLimitMs();
    if (limit > 0 && ms > static_cast<double>(limit)) {
        std::fprintf(stderr, "quill: %s took %.2f ms, over the limit of %lld ms\n", What, ms, limit);
        std::abort();
    }
}

const std::string& ScratchLogPath()
{
    static const TempDirectory folder;
    static const std::string path = folder.File("fuzz.log").string();
    return path;
}
