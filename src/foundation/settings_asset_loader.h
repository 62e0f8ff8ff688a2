#pragma once

#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"

namespace hunt {

// The access rule of a settings asset: the record in `slot`, loaded on first access from the
// resource at `path` by `read(asset_object, record)`. A missing resource, or one that is not a
// JSON object (logged), leaves the record at its constructor values. Lives until the slot resets.
template <class Settings, class Read>
Settings& LoadSettingsAsset(engine::RunLongInstance<Settings>& slot, std::string_view path, std::string_view name,
                            Read&& read) {
  if (slot) return *slot.Get();
  slot.Set(std::make_unique<Settings>());
  auto& settings = *slot.Get();
  auto asset = engine::Resources::LoadJson(path);
  if (!asset) return settings;
  if (!asset->is_object()) {
    engine::Debug::LogWarning(fmt::format("{}: the resource is not a JSON object; using the built-in defaults", name));
    return settings;
  }
  read(*asset, settings);
  return settings;
}

}  // namespace hunt
