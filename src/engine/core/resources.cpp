/*
 * Serves assets by path from one state built on first use: JSON is read from disk at each request,
 * while templates and textures come from registered functions. Overrides accumulate per path and
 * are merged into the freshly read JSON on each load, so neither the file nor the stored override
 * changes. Textures are cached after the first request; JSON and templates are produced anew each
 * time.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/texture.h"
#include "engine/core/world.h"

#ifndef HUNTGAME_ASSETS_DIR
#define HUNTGAME_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// An installed game finds its assets beside it (<prefix>/bin/huntgame reads
// <prefix>/share/huntgame/assets); one run from the build tree reads the source tree's.
std::string AssetsFolder() {
  const char* env = std::getenv("HUNTGAME_ASSETS");
  // An empty variable counts as unset.
  if (env && *env) return env;
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two steps up from the program: /usr/bin/huntgame gives /usr, then
    // /usr/share/huntgame/assets.
    auto installed = program.parent_path().parent_path() / "share" / "huntgame" / "assets";
    if (std::filesystem::is_directory(installed / "Resources", error)) return installed.string();
  }
  return HUNTGAME_ASSETS_DIR;
}

struct ResourceState {
  std::string root;
  std::map<std::string, nlohmann::ordered_json, std::less<>> overrides;
  std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
  std::map<std::string, Resources::TextureFactory, std::less<>> texture_factories;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
};

// The root is worked out once, on first use; after that only SetRoot changes it, not the
// environment.
ResourceState& ResourceData() {
  static ResourceState state = [] {
    ResourceState s;
    s.root = AssetsFolder() + "/Resources";
    return s;
  }();
  return state;
}

// Merges objects member by member and replaces anything else whole, arrays included. With
// {"a":{"x":1,"y":2}} as target and {"a":{"x":5}} as members, x becomes 5 and y stays 2. A null
// member is stored as null; it does not remove the key.
void MergeInto(nlohmann::ordered_json& target, const nlohmann::ordered_json& members) {
  if (!target.is_object() || !members.is_object()) {
    target = members;
    return;
  }
  for (auto& [key, value] : members.items()) {
    if (value.is_object() && target.contains(key) && target[key].is_object()) {
      MergeInto(target[key], value);
    } else {
      target[key] = value;
    }
  }
}

}  // namespace

void Resources::SetRoot(std::string root) { ResourceData().root = std::move(root); }

const std::string& Resources::Root() { return ResourceData().root; }

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
  auto& state = ResourceData();
  std::optional<nlohmann::ordered_json> asset;
  auto read = files::ReadBounded(files::Join(state.root, std::string(path) + ".json"));
  if (read) {
    std::string problem;
    asset = json::ParseBounded(read.bytes, problem);
    if (!asset) Debug::LogError(fmt::format("Resource '{}' is not valid JSON ({}); ignored.", path, problem));
  } else if (read.status != files::ReadStatus::Missing) {
    Debug::LogError(fmt::format("Resource '{}' cannot be read ({}); ignored.", path, read.error));
  }
  // Runs even when the file was missing or rejected, so an override alone still yields an asset.
  if (auto it = state.overrides.find(path); it != state.overrides.end()) {
    if (!asset) asset = nlohmann::ordered_json::object();
    MergeInto(*asset, it->second);
  }
  return asset;
}

void Resources::SetOverride(std::string path, nlohmann::ordered_json members) {
  // A new path starts as null, so the first call stores members whole; later calls merge into what
  // is there.
  MergeInto(ResourceData().overrides[std::move(path)], members);
}

void Resources::ClearOverrides() { ResourceData().overrides.clear(); }
const ResetHook kClearOverridesOnReset{"Resources overrides", &Resources::ClearOverrides};

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
  ResourceData().templates[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) { return ResourceData().templates.contains(path); }

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  auto& state = ResourceData();
  auto it = state.templates.find(path);
  if (it == state.templates.end()) {
    Debug::LogError(fmt::format("No template at resource path '{}'.", path));
    return nullptr;
  }
  World& world = World::Get();
  world.BeginBuild();
  // Stays null unless the builder returns an object.
  GameObject* made = nullptr;
  World::Guarded(nullptr, "template builder", [&] { made = it->second(parent); });
  world.EndBuild();
  return made;
}

void Resources::RegisterTexture(std::string path, TextureFactory factory) {
  auto& state = ResourceData();
  // Drops the cached texture so the next load uses the new factory; holders of the old one keep
  // it. Must come before path is moved from.
  state.textures.erase(path);
  state.texture_factories[std::move(path)] = std::move(factory);
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view path) {
  auto& state = ResourceData();
  if (auto it = state.textures.find(path); it != state.textures.end()) return it->second;
  auto factory = state.texture_factories.find(path);
  if (factory == state.texture_factories.end()) return nullptr;
  auto texture = factory->second();
  if (texture && texture->name.empty()) texture->name = std::string(path);
  // A null result is cached too, so a factory that made nothing is not called again until the path
  // is registered anew.
  state.textures.emplace(std::string(path), texture);
  return texture;
}

}  // namespace engine
