#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

// Fixed-size blocks for the engine's most numerous allocations (game objects, transforms, life
// tokens). They sit side by side in large slabs and a freed block is the next one handed out, so a
// scene's objects stay close in memory however many scenes came and went before: tearing down a
// large scene walks dense memory instead of a heap scattered by earlier ones. Main thread only, like
// the rest of the engine. Under the address sanitizer every block comes from the global heap, so a
// use after free is still caught.
void* AllocateBlock(size_t size);
void FreeBlock(void* block, size_t size);

// For std::allocate_shared: one object per call goes to the pool, arrays to the global heap.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n == 1) return static_cast<T*>(AllocateBlock(sizeof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (n == 1) {
      FreeBlock(p, sizeof(T));
    } else {
      ::operator delete(p);
    }
  }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine::detail
