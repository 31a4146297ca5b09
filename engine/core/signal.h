#pragma once
// A typed event with connection tokens. Handlers may connect or disconnect (themselves or others)
// while the signal is being emitted; a handler removed during an emit is not called afterwards.
// A connection can be tied to an owner handle: it ends by itself when the owner is destroyed.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Lifetime;

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    int Connect(Handler handler) { return Add(std::move(handler), Ref<Lifetime>(), false); }
    // The handler is dropped once `owner` is destroyed.
    int Connect(Lifetime* owner, Handler handler) {
        return Add(std::move(handler), Ref<Lifetime>(owner), true);
    }
    void Disconnect(int token) {
        for (auto& s : slots_) {
            if (s.token == token) s.removed = true;
        }
        if (emitting_ == 0) Compact();
    }
    void DisconnectAll() {
        for (auto& s : slots_) s.removed = true;
        if (emitting_ == 0) Compact();
    }
    bool IsConnected(int token) const {
        for (auto& s : slots_) {
            if (s.token == token && !s.removed && (!s.owned || s.owner)) return true;
        }
        return false;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (auto& s : slots_) n += (!s.removed && (!s.owned || s.owner)) ? 1 : 0;
        return n;
    }

    void Emit(Args... args) {
        ++emitting_;
        // Index loop: handlers connected during the emit are appended and not called this time.
        std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].removed) continue;
            if (slots_[i].owned && !slots_[i].owner) {
                slots_[i].removed = true;
                continue;
            }
            Handler h = slots_[i].handler;  // copy: the vector may grow during the call
            h(args...);
        }
        if (--emitting_ == 0) Compact();
    }

private:
    struct Slot {
        int token;
        Handler handler;
        Ref<Lifetime> owner;
        bool owned;
        bool removed = false;
    };
    int Add(Handler handler, Ref<Lifetime> owner, bool owned) {
        int token = nextToken_++;
        slots_.push_back(Slot{token, std::move(handler), std::move(owner), owned});
        return token;
    }
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.removed || (s.owned && !s.owner); });
    }

    std::vector<Slot> slots_;
    int nextToken_ = 1;
    int emitting_ = 0;
};

}  // namespace engine
