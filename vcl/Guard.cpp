/*
 * RunGuarded passes each handler to the one static guard, made on first use, or runs it directly
 * while that is empty.
 */
#include "vcl/Guard.h"

namespace {

HandlerGuard& Installed() {
    static HandlerGuard guard;
    return guard;
}

}  // namespace

void SetHandlerGuard(HandlerGuard guard) { Installed() = std::move(guard); }

void RunGuarded(const std::function<void()>& handler) {
    if (Installed())
        Installed()(handler);
    else
        handler();
}
