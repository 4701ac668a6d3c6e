// Recycled memory for what is made and destroyed outside the pools: scene objects and components (a start-up
// runner made for a late registration, an effect built in play). A freed block waits in a free list of its
// size class and the next request of that class takes it, so making one again, once one of its size has
// been destroyed, costs no heap call. The lists keep a bounded number of blocks; the rest go back to the
// heap.
#pragma once
#include <cstddef>

namespace Engine::Recycled {

// A block of at least `size` bytes, aligned as operator new aligns.
void* Allocate(std::size_t size);
// Gives back a block that Allocate returned for the same `size`.
void Release(void* block, std::size_t size) noexcept;
// Blocks of `size`'s class waiting to be taken again.
std::size_t Waiting(std::size_t size);

} // namespace Engine::Recycled
