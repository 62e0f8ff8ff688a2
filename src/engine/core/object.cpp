#include "engine/core/object.h"

namespace engine {
namespace {
uint64_t next_id = 1;
}  // namespace

Object::Object() : id_(next_id++), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
