#pragma once
// Heap allocations made through operator new since the program began (main thread only, like the game).
// The benchmark program replaces the global operator new to count them; a case reads the count before
// and after the part it measures.
#include <cstddef>

namespace Bench {
std::size_t AllocationCount();
}  // namespace Bench
