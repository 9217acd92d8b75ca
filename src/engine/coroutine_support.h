#pragma once
// The coroutine library types under their standard names. Every standard library we build
// with has <coroutine>, except the one of the WebAssembly toolchain (its clang 14 and
// libc++ keep them in std::experimental, where that compiler also looks for them): there
// the same names are brought into std, so the engine's code reads the same on both.
#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
