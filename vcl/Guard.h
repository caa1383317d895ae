// How controls run their event handlers. The application installs its guard
// at start, which shows whatever escapes a handler in the error box; the
// controls reach it only through here, not through the application itself.
#pragma once

#include <functional>

using HandlerGuard = std::function<void(const std::function<void()>& handler)>;

// Installs the guard; an empty one makes handlers run bare.
void SetHandlerGuard(HandlerGuard guard);

// Runs `handler` through the installed guard.
void RunGuarded(const std::function<void()>& handler);
