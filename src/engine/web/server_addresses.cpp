/*
 * Finds the base address for a service and joins paths to it. An override set through SetOverride
 * wins for every service; otherwise Base looks the name up in the config resource on each call and
 * checks the entry. override_ and unset_logged_ are shared static state that ResetForRun clears.
 */
#include "engine/web/server_addresses.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

// An address we are willing to send requests to: http or https, printable, bounded.
bool IsServerBase(std::string_view base) {
  if (base.size() > 2048) return false;
  if (!base.starts_with("http://") && !base.starts_with("https://")) return false;
  for (char c : base) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string WithoutTrailingSlash(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base);
}

}  // namespace

std::string ServerAddresses::Base(std::string_view service) {
  if (!override_.empty()) return override_;
  auto servers = Resources::LoadJson("Config/Servers");
  if (servers && servers->is_object()) {
    auto found = servers->find(service);
    if (found != servers->end() && found->is_string() && IsServerBase(found->get_ref<const std::string&>())) {
      return WithoutTrailingSlash(found->get_ref<const std::string&>());
    }
  }
  if (unset_logged_.insert(std::string(service)).second) {
    Debug::LogWarning(fmt::format("No valid server address for \"{}\" in Config/Servers.", service));
  }
  return {};
}

std::string ServerAddresses::Url(std::string_view service, std::string_view path) {
  std::string base = Base(service);
  // Keeps a bare path from passing as an address. No slash is added below, so path brings its own.
  if (base.empty()) return {};
  return base + std::string(path);
}

bool ServerAddresses::SetOverride(std::string_view base) {
  if (base.empty()) {
    override_.clear();
    return true;
  }
  if (!IsServerBase(base)) return false;
  override_ = WithoutTrailingSlash(base);
  return true;
}

void ServerAddresses::ResetForRun() {
  override_.clear();
  unset_logged_.clear();
}

}  // namespace engine
