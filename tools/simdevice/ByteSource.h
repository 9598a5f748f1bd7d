#pragma once

#include <cstddef>
#include <string>

// Output that a command produces a piece at a time, as fast as the line takes
// it, so that a long transfer never sits in memory whole and can be cut short.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The next at most maxBytes bytes; a piece ends at a line end where the
    // text allows, so that cutting the output short never splits a command.
    virtual std::string Next(std::size_t maxBytes) = 0;
    virtual bool Done() const = 0;
};

// Hands out a text held whole, such as the demo drawing or a script file.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::string text) : Text(std::move(text)) {}

    std::string Next(std::size_t maxBytes) override;
    bool Done() const override { return Position == Text.size(); }

private:
    std::string Text;
    std::size_t Position = 0;
};
