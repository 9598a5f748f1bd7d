#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Someone who watches the line: every byte as the port delivered it, before
// anything decodes it, and every byte as it was handed to the port (keys,
// answers and pasted text alike), each with the platform's tick of that moment.
class LineObserver {
public:
    virtual ~LineObserver() = default;
    virtual void Received(std::string_view bytes, std::uint32_t tick) = 0;
    virtual void Sent(std::string_view bytes, std::uint32_t tick) = 0;
};

// The observers of one line, in the order they came. A line nobody watches
// costs one look at an empty list per read and per write. An observer may
// come or go while it is being told, even from inside its own call.
class LineTap {
public:
    void Attach(LineObserver& observer);
    void Detach(LineObserver& observer);

    bool Watched() const { return !Observers.empty(); }

    // The tick at which the line last opened, for watchers that time what
    // crosses it from there; none before the first open.
    void LineOpened(std::uint32_t tick) { OpenedAt = tick; }
    std::optional<std::uint32_t> LastOpened() const { return OpenedAt; }

    void Received(std::string_view bytes, std::uint32_t tick) { Tell(&LineObserver::Received, bytes, tick); }
    void Sent(std::string_view bytes, std::uint32_t tick) { Tell(&LineObserver::Sent, bytes, tick); }

private:
    void Tell(void (LineObserver::*event)(std::string_view, std::uint32_t), std::string_view bytes, std::uint32_t tick);

    // An observer that goes while the list is being told leaves a gap,
    // closed once the telling ends, so that nobody is skipped or told twice.
    std::vector<LineObserver*> Observers;
    bool Telling = false;
    std::optional<std::uint32_t> OpenedAt;
};
