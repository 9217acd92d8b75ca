/*
 * Replaces the global operator new and delete with malloc and free, and counts what passes through
 * while counting is on. Requests without an alignment go through Allocate, those with one through
 * AllocateAligned; both call Note first. The flag and the two totals are shared by the whole
 * process, so allocations that other threads make during a stretch are counted too.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
std::atomic<long long> gBytes{0};

// Runs before the memory is obtained, so a request that then fails is counted as well. Nothing in
// here may use operator new: while counting is on, it would call Note again without end.
void Note(std::size_t size) {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  AllocationCounter::Counted(size);
}

void* Allocate(std::size_t size) {
  Note(size);
  // malloc(0) may return null, which would look like a failure here, while operator new must give
  // a real pointer even for size 0.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Note(size);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + a - 1) / a * a;
  // 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32. Size 0 rounds to 0 and takes one
  // alignment unit instead. Note has already counted the size asked for, not the rounded one.
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

void AllocationCounter::Start() {
  // The totals are cleared before the flag goes up, so the reset cannot wipe out counts of the new
  // stretch.
  gAllocations = 0;
  gBytes = 0;
  gCounting = true;
}

void AllocationCounter::Stop() { gCounting = false; }

AllocationCounter::Counts AllocationCounter::Read() { return {gAllocations.load(), gBytes.load()}; }

// Kept out of line so that a debugger can stop here.
__attribute__((noinline)) void AllocationCounter::Counted(std::size_t size) {
  // The empty asm takes the size as an input and clobbers memory, so the optimizer cannot drop the
  // body as having no effect.
  asm volatile("" : : "r"(size) : "memory");
}

}  // namespace bench

// ---------------------------------------------------------------- global replacements

void* operator new(std::size_t size) { return bench::Allocate(size); }
void* operator new[](std::size_t size) { return bench::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Allocate reports failure by throwing; let out of a noexcept function, that would end the
  // process, so it becomes the null that nothrow callers test for.
  try {
    return bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return bench::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return bench::AllocateAligned(size, align);
}

// Memory from aligned_alloc is also released with free, so the plain, sized and aligned forms can
// all do the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
