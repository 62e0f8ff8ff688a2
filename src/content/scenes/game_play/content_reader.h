#pragma once

// Reading designer data (assets under "Content/") without trusting it: a member of the wrong kind
// is logged with the place it was found and leaves its target at the default, so a typo in a data
// file costs one value, never the scene.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "foundation/json_members.h"

namespace hunt::content {

class ContentReader {
 public:
  // `context` names the data in log lines: "Content/GamePlay/Levels: Levels[1].Objectives[0]".
  // The reader refers to `data`, which must outlive it and every reader made from it.
  ContentReader(const nlohmann::ordered_json& data, std::string context);

  const std::string& context() const { return context_; }
  // The context of member `name`, as its own reader's would be: "...: Levels[1].Deer".
  std::string MemberContext(std::string_view name) const;
  const nlohmann::ordered_json& raw() const { return data_; }

  // Scalars and enumerations by exact member name; true when the member was read.
  template <class T>
  bool Read(std::string_view name, T& out) const {
    MemberRead result = ReadMember(data_, name, out);
    if (result == MemberRead::WrongType) LogWrongKind(name, ExpectedKind(out));
    return result == MemberRead::Read;
  }
  // The same read without the log line, for callers that report a bad member their own way.
  template <class T>
  MemberRead ReadQuietly(std::string_view name, T& out) const {
    return ReadMember(data_, name, out);
  }
  // A number from `min` to `max`; one outside that range is logged and leaves `out` alone.
  template <class T>
  bool ReadInRange(std::string_view name, T& out, T min, T max) const {
    T value = out;
    if (!Read(name, value)) return false;
    if (value < min || value > max) {
      LogOutOfRange(name, static_cast<double>(min), static_cast<double>(max));
      return false;
    }
    out = value;
    return true;
  }
  // An array of three finite numbers.
  bool ReadVector3(std::string_view name, engine::Vector3& out) const;
  // An array of two finite numbers.
  bool ReadPair(std::string_view name, float& first, float& second) const;

  // The object member `name`; an absent member reads as an empty object, a wrong one is logged and
  // reads as empty too.
  ContentReader Child(std::string_view name) const;
  // The object member `name`, or nothing when it is absent or (logged) not an object.
  std::optional<ContentReader> OptionalChild(std::string_view name) const;
  // Calls `visit` for each element of the array member `name`, with the element's index. Elements
  // that are not objects are logged, then skipped or, with KeepAsEmpty, handed over as empty
  // objects so that later elements keep their numbers.
  enum class BadElements { Skip, KeepAsEmpty };
  void ForEach(std::string_view name, const std::function<void(const ContentReader&, int index)>& visit,
               BadElements bad = BadElements::Skip) const;

  void LogWrongKind(std::string_view name, std::string_view expected) const;
  void LogOutOfRange(std::string_view name, double min, double max) const;

 private:
  const nlohmann::ordered_json* Member(std::string_view name) const;

  // Children built from absent or bad members point here.
  static const nlohmann::ordered_json& Empty();

  const nlohmann::ordered_json& data_;
  std::string context_;
};

// The content asset at `path` as an object; a missing asset or one that is not a JSON object is
// logged as an error and reads as an empty object.
nlohmann::ordered_json LoadContentAsset(std::string_view path);

}  // namespace hunt::content
