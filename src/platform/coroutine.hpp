#pragma once

// C++20 coroutines wherever the standard library has them. The browser build's libc++ 13 keeps
// them in <experimental/coroutine>; the names the routines use are mapped onto it here, so that
// nothing else in the game knows the difference.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
