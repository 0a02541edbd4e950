// Included ahead of every source file when clang builds against libstdc++ (see Critterhold.cmake).
//
// libstdc++ 12 implements std::stable_sort and std::inplace_merge with std::get_temporary_buffer,
// which it marks deprecated since C++17, and calls it without silencing the warning. Clang 19
// reports that deprecation even though the call sits in a system header, so every stable_sort
// in the tree would fail -Werror. Diagnostic pragmas apply by source location, so reading the
// one header that makes the call under an "ignored" mapping silences exactly that call; every
// other deprecation, ours or the library's, is still reported.
#pragma once

#include <version> // defines __GLIBCXX__ and _GLIBCXX_RELEASE when the library is libstdc++

#if defined(__clang__) && defined(__GLIBCXX__) && _GLIBCXX_RELEASE <= 12
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <bits/stl_tempbuf.h>
#pragma clang diagnostic pop
#endif
