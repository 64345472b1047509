// Replaces the global allocation functions with ones that count every allocation, so that a test
// or benchmark can tell that a stretch of play allocated nothing. Include it in exactly one source
// file of a program: it defines the replacements.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// How many allocations the program has made so far.
inline std::atomic<long> g_allocations{0};

// Counting replacements of the global allocation functions. The new ones allocate with malloc, so
// free is their match; GCC, seeing only the new expressions where it inlines them, warns of a
// mismatch the pairs below do not have.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's temporary buffers come from the no-throw form: it must take the same heap as the
// delete below, or a sanitizer sees a new freed by free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
