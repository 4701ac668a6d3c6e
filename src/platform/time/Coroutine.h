// The coroutine names the routines use. Toolchains whose standard library still ships coroutines under
// std::experimental (libc++ 13, as in the web toolchain) get the same names in std, so the routines' code
// reads the same everywhere.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
