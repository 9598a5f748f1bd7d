#include "serial/LineTap.h"

#include <algorithm>

void LineTap::Attach(LineObserver& observer)
{
    if (std::find(Observers.begin(), Observers.end(), &observer) == Observers.end())
        Observers.push_back(&observer);
}

void LineTap::Detach(LineObserver& observer)
{
    const auto found = std::find(Observers.begin(), Observers.end(), &observer);
    if (found == Observers.end())
        return;
    if (Telling)
        *found = nullptr;
    else
        Observers.erase(found);
}

void LineTap::Tell(void (LineObserver::*event)(std::string_view, std::uint32_t), std::string_view bytes,
                   std::uint32_t tick)
{
    // A notification from inside one (an observer that writes to the line)
    // is told as any other; only the outermost closes the gaps.
    const bool outermost = !Telling;
    Telling = true;
    // One that comes meanwhile hears from the next event on.
    const std::size_t told = Observers.size();
    for (std::size_t i = 0; i < told; ++i) {
        if (Observers[i] != nullptr)
            (Observers[i]->*event)(bytes, tick);
    }
    if (outermost) {
        Telling = false;
        std::erase(Observers, nullptr);
    }
}
