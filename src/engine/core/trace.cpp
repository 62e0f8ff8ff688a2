#include "engine/core/trace.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "engine/core/time.h"

namespace engine {
namespace {

std::unique_ptr<std::ofstream> owned_file;
std::ostream* sink = nullptr;
bool emitting = false;

}  // namespace

bool Trace::Open(const std::string& path) {
  Close();
  if (path == "-") {
    sink = &std::cout;
    return true;
  }
  owned_file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*owned_file) {
    owned_file.reset();
    std::cerr << "error: cannot open trace file " << path << "\n";
    return false;
  }
  sink = owned_file.get();
  return true;
}

void Trace::OpenStream(std::ostream& stream) {
  Close();
  sink = &stream;
}

void Trace::Close() {
  if (sink) sink->flush();
  sink = nullptr;
  owned_file.reset();
}

bool Trace::Enabled() { return sink != nullptr; }

void Trace::Emit(std::string_view kind, nlohmann::ordered_json fields) {
  if (!sink || emitting) return;
  emitting = true;
  nlohmann::ordered_json line;
  line["t"] = Time::timeAsDouble();
  line["rt"] = Time::realtimeAsDouble();
  line["f"] = Time::frameCount();
  line["ev"] = kind;
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  }
  *sink << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  emitting = false;
}

}  // namespace engine
