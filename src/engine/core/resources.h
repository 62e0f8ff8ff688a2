#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;
struct Texture2D;

// Assets by path without extension, relative to `assets/Resources/`: JSON data assets read from
// disk, and templates and textures registered by path by the content layer.
class Resources {
 public:
  // The folder that holds the Resources tree. Defaults to the source tree's assets folder, or
  // $HUNTGAME_ASSETS when set.
  static void SetRoot(std::string root);
  static const std::string& Root();

  // The JSON asset at `path` ("Varnel/Quennet/QNTSettings"), with any override merged over it;
  // nullopt when there is neither a file nor an override. The file is read through the bounded
  // reader; one that cannot be read or is not valid JSON (nested too deep included) is logged and
  // treated as missing.
  static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);

  // Members merged over the shipped asset of that path (scenarios, tests). An override for a path
  // without a file stands alone.
  static void SetOverride(std::string path, nlohmann::ordered_json members);
  static void ClearOverrides();

  using TemplateBuilder = std::function<GameObject*(Transform* parent)>;
  static void RegisterTemplate(std::string path, TemplateBuilder builder);
  static bool HasTemplate(std::string_view path);
  // Builds a fresh copy of the template under `parent` (null for a root object); null, with a log
  // line, when no template has that path.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

  using TextureFactory = std::function<std::shared_ptr<Texture2D>()>;
  static void RegisterTexture(std::string path, TextureFactory factory);
  // The texture at `path`, made once and shared; null when the path holds no texture.
  static std::shared_ptr<Texture2D> LoadTexture(std::string_view path);
};

}  // namespace engine
