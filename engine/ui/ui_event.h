#pragma once
// UIEvent: a widget's event with run-time listeners (AddListener returns a token).
#include <functional>

#include "engine/core/signal.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    int AddListener(std::function<void(Args...)> listener) { return signal_.Connect(std::move(listener)); }
    // The listener ends by itself when `owner` is destroyed.
    int AddListener(Lifetime* owner, std::function<void(Args...)> listener) {
        return signal_.Connect(owner, std::move(listener));
    }
    void RemoveListener(int token) { signal_.Disconnect(token); }
    void RemoveAllListeners() { signal_.DisconnectAll(); }
    std::size_t listenerCount() const { return signal_.size(); }
    void Invoke(Args... args) { signal_.Emit(args...); }

private:
    Signal<Args...> signal_;
};

}  // namespace engine
