// A cancel key for asynchronous completions: capture the key when work starts, and run the completion
// only if the key is still current. Raising the key drops every completion still pending.
//
//   _callback.CancelAllCallbackNonProtect();
//   int key = _callback.CurrentKeyProtect();
//   StartWork([this, key] { _callback.CallNonProtect([this] { Apply(); }, key); });
#pragma once

#include <atomic>
#include <functional>

namespace QuorrinUlts {

class CallbackUlts {
public:
    /// The largest key; raising it from here wraps to 0.
    static constexpr int kMaxKeyProtect = 2147482648;

    /// Starts at key 0, or at `initialKey` when it lies within 0..kMaxKeyProtect (else 0).
    explicit CallbackUlts(int initialKey = 0)
        : _currentKeyProtect(initialKey >= 0 && initialKey <= kMaxKeyProtect ? initialKey : 0) {}
    CallbackUlts(const CallbackUlts&) = delete;
    CallbackUlts& operator=(const CallbackUlts&) = delete;

    /// The current key (safe to read from any thread).
    int CurrentKeyProtect() const { return _currentKeyProtect.load(); }
    /// Raises the key by one, wrapping to 0 after kMaxKeyProtect; safe from any thread.
    void CancelAllCallbackNonProtect();
    /// Calls `callback` when it is present and `keyProtect` is still the current key; otherwise nothing.
    void CallNonProtect(const std::function<void()>& callback, int keyProtect) const;

private:
    static int AddCheckProtect(int check) { return check < kMaxKeyProtect ? check + 1 : 0; }

    // Raised on the main thread and compared on whatever thread a completion arrives on.
    std::atomic<int> _currentKeyProtect;
};

}  // namespace QuorrinUlts
