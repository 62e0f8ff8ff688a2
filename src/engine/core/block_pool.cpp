#include "engine/core/block_pool.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define HUNT_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUNT_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace engine::detail {
namespace {

#ifdef HUNT_BLOCKS_FROM_HEAP
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr size_t kGranule = alignof(std::max_align_t);
// Blocks up to this size are pooled, one pool per granule multiple.
constexpr size_t kLargestPooled = 512;
constexpr size_t kBlocksPerSlab = 1024;

struct FreeBlockNode {
  FreeBlockNode* next;
};

class Pool {
 public:
  void* Take(size_t block_size) {
    if (!free_) Grow(block_size);
    FreeBlockNode* block = free_;
    free_ = block->next;
    return block;
  }
  void Give(void* block) {
    auto* node = static_cast<FreeBlockNode*>(block);
    node->next = free_;
    free_ = node;
  }

 private:
  // A new slab's blocks are handed out in address order. Slabs are never given back.
  void Grow(size_t block_size) {
    auto* slab = static_cast<std::byte*>(::operator new(block_size* kBlocksPerSlab, std::align_val_t(kGranule)));
    for (size_t i = kBlocksPerSlab; i-- > 0;) Give(slab + i * block_size);
  }

  FreeBlockNode* free_ = nullptr;
};

size_t RoundedSize(size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

Pool& PoolFor(size_t rounded) {
  // Never destroyed: blocks may be freed by other statics' destructors at exit.
  static auto* pools = new std::array<Pool, kLargestPooled / kGranule + 1>();
  return (*pools)[rounded / kGranule];
}

}  // namespace

void* AllocateBlock(size_t size) {
  size_t rounded = RoundedSize(size);
  if (kPooled && rounded <= kLargestPooled) return PoolFor(rounded).Take(rounded);
  return ::operator new(rounded, std::align_val_t(kGranule));
}

void FreeBlock(void* block, size_t size) {
  if (!block) return;
  size_t rounded = RoundedSize(size);
  if (kPooled && rounded <= kLargestPooled) {
    PoolFor(rounded).Give(block);
    return;
  }
  ::operator delete(block, std::align_val_t(kGranule));
}

}  // namespace engine::detail
