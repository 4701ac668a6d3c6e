/*
 * Adapts free functions and lambdas to the target-and-invoker pair that bound methods use.
 */
#include "core/CoreDelegate.h"

namespace Orvane {

CoreDelegate CoreDelegate::Function(std::function<void(const EventArgs*)> fn) {
    CoreDelegate d;
    d.function = std::make_shared<std::function<void(const EventArgs*)>>(std::move(fn));
    // Copies share this heap object, so its address survives copying and a copy still matches when
    // unsubscribing.
    d.target = d.function.get();
    d.invoker = [](void* t, const EventArgs* args) {
        (*static_cast<std::function<void(const EventArgs*)>*>(t))(args);
    };
    return d;
}

Action Action::Function(std::function<void()> fn) {
    Action a;
    a.function = std::make_shared<std::function<void()>>(std::move(fn));
    a.target = a.function.get();
    a.invoker = [](void* t) { (*static_cast<std::function<void()>*>(t))(); };
    return a;
}

} // namespace Orvane
