/*
 * Numbers objects from 1 and clears the shared life flag on destruction, which empties their Refs.
 */
#include "engine/core/object.h"

#include "engine/core/block_pool.h"

namespace engine {
namespace {
uint64_t next_id = 1;
}  // namespace

Object::Object() : id_(next_id++), life_(std::allocate_shared<detail::Life>(detail::BlockAllocator<detail::Life>{})) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
