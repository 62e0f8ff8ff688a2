#include "app/window_runner.h"

#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/runner.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/backend/frame_pacer.h"
#include "engine/backend/sdl_window.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/world_draw_builder.h"
#include "engine/web/web_request.h"
#include "services/settings/desktop_settings.h"

namespace hunt::app {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr const char* kIconTexture = "Varnel/BrandLogo/HollowpineGames";

void LogRate(std::string_view what, long frames, double seconds, double slept) {
  if (frames < 2 || seconds <= 0) return;
  double busy = seconds - slept;
  engine::Debug::Log(
      fmt::format("Window: {}{} frames in {:.2f} s, {:.1f} frames per second ({:.1f} without the frame-rate cap's "
                  "waits).",
                  what, frames, seconds, frames / seconds, busy > 0 ? frames / busy : 0.0));
}

// What the window's frames cost: the figure a person reads at the end of a window run, and one
// for each scene shown, so a measurement of a level can leave out the menus before it.
struct FrameFigures {
  long frames = 0;
  std::string scene;
  long scene_frames = 0;
  double scene_started = 0;
  double scene_slept = 0;

  void Count(const engine::backend::FramePacer& pacer) {
    ++frames;
    const std::string& now = engine::SceneManager::activeSceneName();
    if (now != scene) {
      LogScene(pacer);
      scene = now;
      scene_frames = 0;
      scene_started = engine::Time::realtimeAsDouble();
      scene_slept = pacer.sleptSeconds();
    }
    ++scene_frames;
  }

  void LogScene(const engine::backend::FramePacer& pacer) const {
    if (scene.empty()) return;
    LogRate(fmt::format("scene {}: ", scene), scene_frames, engine::Time::realtimeAsDouble() - scene_started,
            pacer.sleptSeconds() - scene_slept);
  }

  // Real time starts at 0 with the run's first frame.
  void Log(const engine::backend::FramePacer& pacer) const {
    LogScene(pacer);
    LogRate("", frames, engine::Time::realtimeAsDouble(), pacer.sleptSeconds());
  }
};

}  // namespace

std::optional<int> RunInWindow(const RunOptions& options, const Scenario& scenario, std::string& no_window) {
  engine::backend::WindowOptions window_options{engine::Application::productName(),
                                                options.width.value_or(kDefaultWidth),
                                                options.height.value_or(kDefaultHeight), options.fullscreen};
  auto window = engine::backend::SdlWindow::Open(window_options, no_window);
  if (!window) return std::nullopt;
  auto renderer = engine::render::GlRenderer::Create(no_window);
  if (!renderer) return std::nullopt;

  engine::Application::SetHeadless(false);
  RunSession session(options, scenario);
  if (auto status = session.Start()) return *status;
  // The brand logo the splash shows, as on the desktop launcher.
  if (auto icon = engine::Resources::LoadTexture(kIconTexture)) window->SetIcon(*icon);
  // The player's own desktop settings, read from the data folder the session set.
  hunt::DesktopSettings::Apply();
  if (hunt::DesktopSettings::Fullscreen()) engine::Screen::SetFullScreen(true);
  bool settings_fullscreen = hunt::DesktopSettings::Fullscreen();
  engine::InstallDeviceAudio();

  engine::SteadyClock steady;
  engine::VirtualClock stepped;
  engine::Clock& clock = options.frame_rate_given ? static_cast<engine::Clock&>(stepped) : steady;
  // On the stepped clock, as headless, a frame with a request in flight waits for the network.
  if (options.frame_rate_given) engine::WebRequest::SetNetworkWait(1.0 / options.frame_rate);
  auto& world = engine::World::Get();
  // Events come before the scenario's steps of the same frame, as a player's would.
  int pump = world.AddHook(engine::World::Phase::Input, [&] {
    // The settings panel's full-screen row (F11 switches the window alone).
    if (hunt::DesktopSettings::Fullscreen() != settings_fullscreen) {
      settings_fullscreen = hunt::DesktopSettings::Fullscreen();
      engine::Screen::SetFullScreen(settings_fullscreen);
    }
    window->PumpEvents();
  });
  bool screenshot_due = options.screenshot_file.has_value();
  engine::render::DrawList list;
  engine::render::WorldDrawList world_list;
  FrameFigures figures;
  engine::backend::FramePacer pacer;
  int draw = world.AddHook(engine::World::Phase::Render, [&] {
    if (screenshot_due && engine::Time::realtimeAsDouble() + 1e-9 >= *options.screenshot_seconds) {
      engine::render::ScreenshotRequests::Request(*options.screenshot_file);
      screenshot_due = false;
    }
    // The world first, seen through the scene's camera, then the UI over it.
    engine::render::BuildWorldDrawList(engine::FirstActiveCamera(), window->width(), window->height(), world_list);
    engine::render::BuildUiDrawList(window->width(), window->height(), list);
    renderer->DrawFrame(world_list, list);
    engine::render::ScreenshotRequests::TakeAll(*renderer);
    window->Swap();
    figures.Count(pacer);
  });
  session.Begin(clock);
  engine::Debug::Log(fmt::format("Window: {}x{} pixels, {}, vsync {}.", window->width(), window->height(),
                                 renderer->Description(), window->vsync() ? "on" : "off"));

  double seconds = options.seconds.value_or(scenario.seconds.value_or(std::numeric_limits<double>::infinity()));
  while (session.Running()) {
    world.Step();
    if (!session.FrameDone(seconds)) break;
    if (options.frame_rate_given) stepped.Advance(1.0 / options.frame_rate);
    double cap = hunt::DesktopSettings::FrameRateLimit();
    if (engine::backend::CapNeedsPacing(cap, window->vsync(), window->refreshRate())) pacer.Wait(cap);
  }
  figures.Log(pacer);
  world.RemoveHook(draw);
  world.RemoveHook(pump);
  return session.Finish();
}

}  // namespace hunt::app
