#pragma once

#include <functional>

class Desktop;

// Runs one event handler: an error it raises ends it and is shown in the error box, and the
// program carries on. No exception ever reaches Qt's event loop. False when it ended in an error.
bool runGuarded(Desktop& desktop, const std::function<void()>& handler);

// A slot for connect() that runs `handler` guarded.
template <typename Handler> auto guarded(Desktop& desktop, Handler handler)
{
    return [&desktop, handler](auto&&...) { runGuarded(desktop, handler); };
}
