#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable, or removes it given nullptr, for as long as
// this lives; then puts back what was there.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : Name(name)
    {
        if (const char* previous = std::getenv(name))
            Previous = previous;
        Set(value);
    }
    ~ScopedEnvironmentVariable() { Set(Previous ? Previous->c_str() : nullptr); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Set(const char* value)
    {
        if (value != nullptr)
            ::setenv(Name.c_str(), value, 1);
        else
            ::unsetenv(Name.c_str());
    }

    std::string Name;
    std::optional<std::string> Previous;
};
