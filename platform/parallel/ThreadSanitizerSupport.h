#pragma once

// The task pool hands work between threads inside a library the thread sanitizer cannot see into,
// so it would miss that a task's start follows the code that made it, and that the caller's return
// follows every task. These marks tell it; outside sanitizer builds they are nothing.

#if defined(__SANITIZE_THREAD__)
#define VELOR_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELOR_TSAN 1
#endif
#endif

#include <type_traits>

#ifdef VELOR_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

#ifdef VELOR_TSAN
#define VELOR_UNOBSERVED __attribute__((no_sanitize("thread"), noinline))
#else
#define VELOR_UNOBSERVED
#endif

namespace velor {

/// A copy of a value the task pool handed to this thread (a task's range or body), made where the
/// sanitizer does not look: the pool's hand-over is what orders it, and the sanitizer cannot see
/// it.
template <class T> VELOR_UNOBSERVED T Unobserved(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return value;
}

inline void HandOver(void* token) {
#ifdef VELOR_TSAN
    __tsan_release(token);
#else
    (void)token;
#endif
}

inline void TakeOver(void* token) {
#ifdef VELOR_TSAN
    __tsan_acquire(token);
#else
    (void)token;
#endif
}

} // namespace velor
