/*
 * Replaces the global operator new and delete so that each allocation goes through malloc and is
 * counted in atomic totals, with a running peak. A benchmark calls reset_heap_peak, reads
 * heap_in_use, does its work, then subtracts that reading from heap_peak.
 */
#include "heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
namespace {

std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size) {
  // A zero-byte request asks malloc for one byte, so a non-null pointer comes back.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  // Counts the usable size rather than the requested one, so give subtracts exactly what take
  // added.
  std::size_t now = in_use.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  std::size_t high = peak.load();
  // Raises the peak only while it is below now; a failed exchange reloads high, so concurrent
  // threads keep the largest value.
  while (now > high && !peak.compare_exchange_weak(high, now)) {
  }
  return block;
}

void give(void* block) {
  if (!block) return;
  in_use.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

std::size_t heap_in_use() { return in_use.load(); }
std::size_t heap_peak() { return peak.load(); }
void reset_heap_peak() { peak.store(in_use.load()); }

}  // namespace bench_support

void* operator new(std::size_t size) { return bench_support::take(size); }
void* operator new[](std::size_t size) { return bench_support::take(size); }
void operator delete(void* block) noexcept { bench_support::give(block); }
void operator delete[](void* block) noexcept { bench_support::give(block); }
void operator delete(void* block, std::size_t) noexcept { bench_support::give(block); }
void operator delete[](void* block, std::size_t) noexcept { bench_support::give(block); }
