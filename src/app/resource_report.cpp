/*
 * Measures live objects, process memory and open descriptors, and traces the figures during a run.
 * MeasureResources gathers them from the object tree, /proc and malloc's counters, and Emit turns
 * them into one trace line for Start, AfterFrame and End alike. Start must come before AfterFrame,
 * because it sets the first due time from the run's clock. Elapsed wall time is counted from
 * construction on a steady clock, apart from the run's clock.
 */
#include "app/resource_report.h"

#include <malloc.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace hunt::app {
namespace {

// /proc/self/status is a few KiB; a longer one is not what we expect to parse.
constexpr std::streamsize kMaxStatusBytes = 64 * 1024;
// Far above any sane count: stops the walk should /proc misbehave.
constexpr int64_t kMaxCountedFds = 1 << 20;

std::optional<int64_t> ResidentKilobytes() {
  std::ifstream status("/proc/self/status", std::ios::binary);
  if (!status) return std::nullopt;
  std::string text(static_cast<size_t>(kMaxStatusBytes), '\0');
  status.read(text.data(), kMaxStatusBytes);
  // A file shorter than the buffer sets the stream's fail bit, which is expected here; gcount
  // tells how much arrived.
  text.resize(static_cast<size_t>(status.gcount()));
  // The leading newline ties the key to the start of a line.
  constexpr std::string_view kKey = "\nVmRSS:";
  size_t at = text.find(kKey);
  if (at == std::string::npos) return std::nullopt;
  // Skips the padding, which from_chars would not accept. It then stops at the first non-digit, so
  // "5120 kB" gives 5120.
  size_t digits = text.find_first_of("0123456789", at + kKey.size());
  if (digits == std::string::npos) return std::nullopt;
  int64_t kilobytes = 0;
  auto [end, error] = std::from_chars(text.data() + digits, text.data() + text.size(), kilobytes);
  if (error != std::errc()) return std::nullopt;
  return kilobytes;
}

std::optional<int64_t> OpenDescriptors() {
  std::error_code error;
  std::filesystem::directory_iterator entries("/proc/self/fd", error);
  if (error) return std::nullopt;
  int64_t count = 0;
  for (auto end = std::filesystem::directory_iterator(); entries != end && count < kMaxCountedFds;
       entries.increment(error)) {
    if (error) return std::nullopt;
    ++count;
  }
  // The walk's own descriptor on the folder is not the game's.
  return count > 0 ? count - 1 : count;
}

}  // namespace

ResourceFigures MeasureResources() {
  ResourceFigures figures;
  engine::ForEachObject(
      [&](engine::GameObject& object) {
        ++figures.objects;
        for (auto& component : object.components()) {
          if (component->IsAlive()) ++figures.components;
        }
      },
      true);
  figures.behaviours = static_cast<int64_t>(engine::World::Get().behaviourCount());
  figures.rss_kb = ResidentKilobytes();
  struct mallinfo2 heap = mallinfo2();
  // uordblks counts the bytes in use inside the arenas and hblkhd those in blocks mapped on their
  // own, so large allocations are included. The division rounds down.
  figures.heap_kb = static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024);
  figures.fds = OpenDescriptors();
  return figures;
}

ResourceReport::ResourceReport(double period_seconds)
    : period_seconds_(period_seconds), next_due_(period_seconds), wall_start_(std::chrono::steady_clock::now()) {}

void ResourceReport::Start() {
  next_due_ = engine::Time::realtimeAsDouble() + period_seconds_;
  Emit("start");
}

void ResourceReport::AfterFrame() {
  // The small allowance keeps rounding in a clock summed from frame times from delaying the line
  // by a frame.
  if (engine::Time::realtimeAsDouble() + 1e-9 < next_due_) return;
  // Steps from the due time, not from now, so lateness does not add up: with a period of 600, a
  // line due at 600 but traced at 600.4 is followed by one due at 1200.
  next_due_ += period_seconds_;
  Emit("periodic");
}

void ResourceReport::End() { Emit("end"); }

void ResourceReport::Emit(std::string_view moment) {
  ResourceFigures figures = MeasureResources();
  std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start_;
  nlohmann::ordered_json fields = {{"moment", moment},
                                   {"objects", figures.objects},
                                   {"components", figures.components},
                                   {"behaviours", figures.behaviours}};
  // A figure that could not be read is written as null, so the member is still there.
  fields["rss_kb"] = figures.rss_kb ? nlohmann::ordered_json(*figures.rss_kb) : nlohmann::ordered_json();
  fields["heap_kb"] = figures.heap_kb;
  fields["fds"] = figures.fds ? nlohmann::ordered_json(*figures.fds) : nlohmann::ordered_json();
  fields["wall_seconds"] = wall.count();
  engine::Trace::Emit("resources", std::move(fields));
}

}  // namespace hunt::app
