#pragma once

// Counts the bytes the program holds through operator new, and the most it
// held since the last reset: linking heap_counter.cc into a benchmark replaces
// the global operator new and delete. Memory that C libraries take with
// malloc (zlib's state) is not counted.

#include <cstddef>

namespace bench_support {

std::size_t heap_in_use();
std::size_t heap_peak();
// Starts a new peak from what is in use now.
void reset_heap_peak();

}  // namespace bench_support
