// The hunting world in the window, judged on its screenshots: each region is chosen from where
// the probed camera puts a probed object (or from the layout rule for the UI over the world), and
// each check counts pixels of the world's art colours by hue, so lighting and fog may vary.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "window/screen_checks.h"
#include "window/window_run.h"
#include "window/world_shots.h"

namespace window_test {
namespace {

namespace palette = hunt::content::world_palette;

constexpr const char* kCamera = "Players/Hunter1/Camera";
constexpr const char* kRifle = "Players/Hunter1/Camera/Rifle";
constexpr const char* kHunter = "Players/Hunter1";
constexpr int kPractice = 1;
constexpr int kBirdHunt = 2;

// A level entered from the level selection, its brief and tutorial cards skipped, auto-fire off
// unless the test wants it, no servers.
Json LevelScenario(int level, double seconds, Json steps, Json save = Json::object(), Json resources = Json::object()) {
  Json record = {{"Tutorial", false}, {"Level", level}, {"AutoFire", false}};
  record.update(save);
  Json overrides = {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}};
  overrides.update(resources);
  return scenario_test::WithoutServers(
      {{"seconds", seconds},
       {"start_scene", "GamePlay"},
       {"save", record},
       {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", level}, {"CurrentGameMode", "LevelMode"}}},
       {"resources", overrides},
       {"steps", std::move(steps)}});
}

PixelRect Shrunk(const PixelRect& rect, double by) {
  double dx = (rect.x1 - rect.x0) * by / 2, dy = (rect.y1 - rect.y0) * by / 2;
  return {rect.x0 + dx, rect.y0 + dy, rect.x1 - dx, rect.y1 - dy};
}

PixelRect AroundPixel(double x, double y, double half) { return {x - half, y - half, x + half, y + half}; }

// High in the sky, below the HUD's top row and above the controls.
constexpr PixelRect kSkyRect{0.05 * kWidth, 0.16 * kHeight, 0.85 * kWidth, 0.3 * kHeight};

bool OnScreen(const PixelRect& rect) { return rect.x0 >= 0 && rect.y0 >= 0 && rect.x1 <= kWidth && rect.y1 <= kHeight; }

bool LooksTarget(Rgb pixel) {
  static const PixelTest red = LooksLike(palette::kTargetRed);
  return red(pixel) || LooksWhite(pixel);
}

double Luminance(Rgb pixel) { return 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b; }

double MeanLuminance(const Png& png, const PixelRect& rect) {
  Rgb mean = png.Mean(static_cast<int>(rect.x0), static_cast<int>(rect.y0), static_cast<int>(rect.x1),
                      static_cast<int>(rect.y1));
  return Luminance(mean);
}

// The UI over the world: the crosshair's four white strokes, and the move joystick's translucent
// disc lighter than the world just above it.
void ExpectHudOverTheWorld(const Png& shot, const Json& snapshot) {
  auto crosshair = LayoutRect(snapshot, PathOf(snapshot, "Crosshair"), kWidth, kHeight);
  ASSERT_TRUE(crosshair);
  double cx = crosshair->CentreX(), cy = crosshair->CentreY(), unit = (crosshair->x1 - crosshair->x0) / 64;
  auto bright = [](Rgb pixel) { return std::min({pixel.r, pixel.g, pixel.b}) >= 230; };
  // The strokes run from 6 to 26 texels out of the 64-texel sprite's centre.
  const PixelRect arms[] = {{cx + 9 * unit, cy - 2, cx + 23 * unit, cy + 2},
                            {cx - 23 * unit, cy - 2, cx - 9 * unit, cy + 2},
                            {cx - 2, cy + 9 * unit, cx + 2, cy + 23 * unit},
                            {cx - 2, cy - 23 * unit, cx + 2, cy - 9 * unit}};
  for (const auto& arm : arms) EXPECT_GE(CountWhere(shot, arm, bright), 4) << "a crosshair stroke is missing";

  auto joystick = LayoutRect(snapshot, PathOf(snapshot, "Move Joystick"), kWidth, kHeight);
  ASSERT_TRUE(joystick);
  PixelRect inside = Shrunk(*joystick, 0.6);
  PixelRect above{inside.x0, joystick->y0 - 18, inside.x1, joystick->y0 - 4};
  EXPECT_GT(MeanLuminance(shot, inside), MeanLuminance(shot, above) + 12) << "the move joystick is not drawn";
}

TEST(WorldShots, PracticeTargetUnderTheCrosshairWithSkyGroundAndControls) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  const std::string shot_path = ShotPath(data, "world-practice-target.png");
  // The hunter spawns facing the range; the middle target stands straight ahead.
  Json steps = {Step(2.5, "probe", kCamera), Step(2.5, "probe", "Target3"), Step(2.5, "screenshot", shot_path),
                Step(2.5, "snapshot", true)};
  auto run = RunInWindow(data, LevelScenario(kPractice, 3, steps), kWidth, kHeight);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  Png shot(shot_path);
  ASSERT_EQ(shot.width(), kWidth);

  auto view = CameraView::FromProbe(ProbeAt(run, kCamera, 2.5), kWidth, kHeight);
  Json target = ProbeAt(run, "Target3", 2.5);
  ASSERT_EQ(target["components"]["DamageManager"]["isDead"], false) << "the target must still stand";
  // The target's board: its collider's 1.2 m square.
  auto board = view.Around(PositionOf(target), 0.6);
  ASSERT_TRUE(board);
  ASSERT_TRUE(board->x0 < kWidth / 2.0 && kWidth / 2.0 < board->x1 && board->y0 < kHeight / 2.0 &&
              kHeight / 2.0 < board->y1)
      << "the target is not under the crosshair: " << board->x0 << "," << board->y0 << " " << board->x1 << ","
      << board->y1;

  // Red and white rings fill the board, and show through the crosshair's open middle.
  PixelRect face = Shrunk(*board, 0.2);
  EXPECT_GE(ShareWhere(shot, face, LooksTarget), 0.5);
  EXPECT_GE(CountWhere(shot, face, LooksLike(palette::kTargetRed)), 8) << "no red on the target";
  EXPECT_GE(CountWhere(shot, face, LooksWhite), 8) << "no white on the target";
  EXPECT_GE(ShareWhere(shot, AroundPixel(kWidth / 2.0, kHeight / 2.0, 3), LooksTarget), 0.6);

  EXPECT_GE(ShareWhere(shot, kSkyRect, LooksSky), 0.8) << "the sky at the top";
  // Lower left, clear of the controls and the rifle: the ground a few metres ahead.
  PixelRect ground{0.22 * kWidth, 0.62 * kHeight, 0.45 * kWidth, 0.78 * kHeight};
  EXPECT_GE(ShareWhere(shot, ground, LooksGround), 0.7) << "the ground in the lower part";
  ExpectHudOverTheWorld(shot, LastSnapshot(run));
}

TEST(WorldShots, ZoomedBirdHuntShowsTheWorldInsideTheScopeOverlay) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  const std::string shot_path = ShotPath(data, "world-scope-zoomed.png");
  Json steps = {Step(1.5, "touch_down", "Scope"), Step(1.6, "touch_up", "Scope"), Step(2.5, "probe", kRifle),
                Step(2.5, "screenshot", shot_path), Step(2.5, "snapshot", true)};
  auto run = RunInWindow(data, LevelScenario(kBirdHunt, 3, steps), kWidth, kHeight);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ASSERT_EQ(ProbeAt(run, kRifle, 2.5)["components"]["Gun"]["Zooming"], true);
  Png shot(shot_path);
  ASSERT_EQ(shot.width(), kWidth);

  // (The frame counter sits in the top left corner.)
  for (auto [x, y] : {std::pair{0, 40}, {kWidth - 24, 0}, {0, kHeight - 24}, {kWidth - 24, kHeight - 24}}) {
    EXPECT_GE(ShareWhere(shot, {double(x), double(y), x + 24.0, y + 24.0}, LooksBlack), 0.95)
        << "the overlay's black in the corner at " << x << "," << y;
  }
  // The lens fills the window's height in the middle.
  double cx = kWidth / 2.0, cy = kHeight / 2.0, r = kHeight / 2.0;
  auto not_black = [](Rgb pixel) { return !LooksBlack(pixel); };
  EXPECT_GE(ShareWhere(shot, {cx - 0.6 * r, cy - 0.6 * r, cx + 0.6 * r, cy + 0.6 * r}, not_black), 0.9);
  // The world through it: sky above the horizon, ground below (left of the rifle's side).
  EXPECT_GE(ShareWhere(shot, {cx - 0.5 * r, cy - 0.7 * r, cx + 0.5 * r, cy - 0.3 * r}, LooksSky), 0.5);
  EXPECT_GE(ShareWhere(shot, {cx - 0.6 * r, cy + 0.2 * r, cx - 0.1 * r, cy + 0.6 * r}, LooksGround), 0.5)
      << "no ground seen through the scope";

  Screen screen(shot_path, LastSnapshot(run), kWidth, kHeight);
  screen.ExpectDrawn("ZoomSlider");
}

// A screenshot's frame lies between two probes: those of its own frame, taken before that frame's
// input turned the camera and moved the bodies, and those a few frames later. What it shows of a
// body lies about the span of the two projections.
struct Bracket {
  CameraView before, after;
  Point3 body_before, body_after;

  // The span widened by `metres` round the body (eight pixels at the least); nullopt when the
  // body is behind the eye in either.
  std::optional<PixelRect> Span(double metres) const {
    auto a = before.Project(body_before), b = after.Project(body_after);
    if (!a || !b) return std::nullopt;
    double reach =
        std::max(8.0, metres * std::max(before.PixelsPerMetre(body_before), after.PixelsPerMetre(body_after)));
    return PixelRect{std::min(a->first, b->first) - reach, std::min(a->second, b->second) - reach,
                     std::max(a->first, b->first) + reach, std::max(a->second, b->second) + reach};
  }
  // How far the two projections lie apart, in pixels.
  double Spread() const {
    auto a = before.Project(body_before), b = after.Project(body_after);
    return a && b ? std::hypot(a->first - b->first, a->second - b->second) : 1e9;
  }
};

// Dark brown: the navigation markers' orange over the sky has the hue but not the darkness.
bool LooksBird(Rgb pixel) {
  static const PixelTest brown = LooksLike(palette::kBirdBody, 24), wing = LooksLike(palette::kBirdWing, 24);
  return ToHsv(pixel).v < 0.5 && (brown(pixel) || wing(pixel));
}

// The hunter's probe shows the camera still kicked up by more than half a degree of a shot's
// recoil, which moves it from frame to frame.
bool Kicked(const Json& hunter_probe) {
  return std::abs(hunter_probe["components"]["FPSController"].value("Recoil", 0.0)) > 0.5;
}

TEST(WorldShots, AShotBirdFallsWithItsPixelsWhereItsBodyIs) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  // The bot hunts the flock (the rifle fires by itself when a bird crosses the crosshair) on the
  // stepped clock, so it plays the same frames however slowly the machine draws them; every
  // 0.4 s the window is taken, with the camera and each bird's body probed in its frame and
  // again a few frames later (steps run in list order, so each follows its screenshot).
  constexpr double kLater = 0.05;
  std::vector<double> times;
  for (double t = 1.6; t < 7.7; t += 0.4) times.push_back(t);
  auto body = [](int bird) { return "Level2/Crows/Bird" + std::to_string(bird) + "/Body"; };
  auto shot_name = [&](size_t i) { return ShotPath(data, "world-bird-fall-" + std::to_string(i) + ".png"); };
  Json steps = Json::array();
  auto probe_all = [&](double at) {
    steps.push_back(Step(at, "probe", kCamera));
    steps.push_back(Step(at, "probe", kHunter));
    for (int bird = 1; bird <= 5; ++bird) steps.push_back(Step(at, "probe", body(bird)));
  };
  for (size_t i = 0; i < times.size(); ++i) {
    probe_all(times[i]);
    steps.push_back(Step(times[i], "screenshot", shot_name(i)));
    probe_all(times[i] + kLater);
  }
  auto run = RunInWindow(data, LevelScenario(kBirdHunt, 8, steps, {{"AutoFire", true}}), kWidth, kHeight,
                         {"--autoplay", "--seed", "1", "--frame-rate", "60"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  auto bracket = [&](double t, int bird) {
    return Bracket{CameraView::FromProbe(ProbeAt(run, kCamera, t), kWidth, kHeight),
                   CameraView::FromProbe(ProbeAt(run, kCamera, t + kLater), kWidth, kHeight),
                   PositionOf(ProbeAt(run, body(bird), t)), PositionOf(ProbeAt(run, body(bird), t + kLater))};
  };
  int seen = 0;
  for (size_t i = 0; i + 1 < times.size(); ++i) {
    Png earlier(shot_name(i)), later(shot_name(i + 1));
    ASSERT_EQ(earlier.width(), kWidth);
    ASSERT_EQ(later.width(), kWidth);
    // A shot's recoil kicks the camera between the probes: no telling where it looked.
    bool kicked = false;
    for (double t : {times[i], times[i] + kLater, times[i + 1], times[i + 1] + kLater}) {
      kicked = kicked || Kicked(ProbeAt(run, kHunter, t));
    }
    if (kicked) continue;
    for (int bird = 1; bird <= 5; ++bird) {
      if (ProbeAt(run, body(bird), times[i])["components"]["Rigidbody"]["isKinematic"] != false) continue;
      Bracket from = bracket(times[i], bird), to = bracket(times[i + 1], bird);
      // Falling through open sky in both frames, clear of the window's edges, the camera steady
      // enough to say where.
      if (from.body_before.y - to.body_before.y < 1 || to.body_after.y < 2) continue;
      if (from.Spread() > 60 || to.Spread() > 60) continue;
      auto box_earlier = from.Span(1.0), box_later = to.Span(1.0);
      if (!box_earlier || !box_later || !OnScreen(*box_earlier) || !OnScreen(*box_later)) continue;
      if (ShareWhere(earlier, *from.Span(3.0), LooksSky) < 0.6 || ShareWhere(later, *to.Span(3.0), LooksSky) < 0.6)
        continue;
      ++seen;
      EXPECT_GE(CountWhere(earlier, *box_earlier, LooksBird), 4)
          << "bird " << bird << " at " << times[i] << " is not drawn where its body falls, about (" << box_earlier->x0
          << ", " << box_earlier->y0 << ") to (" << box_earlier->x1 << ", " << box_earlier->y1 << ")";
      EXPECT_GE(CountWhere(later, *box_later, LooksBird), 4)
          << "bird " << bird << " at " << times[i + 1] << " is not drawn where its body falls, about (" << box_later->x0
          << ", " << box_later->y0 << ") to (" << box_later->x1 << ", " << box_later->y1 << ")";
    }
  }
  EXPECT_GE(seen, 1) << "no bird was seen falling through the sky between two screenshots";
}

TEST(WorldShots, AFrightenedDeerRunsAcrossTheView) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  constexpr const char* kDeer = "Level2/Deer1";
  const double kFirst = 1.4, kSecond = 1.9;
  const std::string first = ShotPath(data, "world-deer-run-1.png"), second = ShotPath(data, "world-deer-run-2.png");
  // One deer a few metres ahead of the hunter flees at once to a waypoint ahead, left or right.
  Json world = {{"Content/GamePlay/World", {{"Level2", {{"Deer", {{2, -19}}}, {"Waypoints", {{-18, 8}, {18, 8}}}}}}}};
  Json steps = Json::array();
  for (auto [at, path] : {std::pair{kFirst, first}, {kSecond, second}}) {
    steps.push_back(Step(at, "probe", kCamera));
    steps.push_back(Step(at, "probe", kDeer));
    steps.push_back(Step(at, "screenshot", path));
  }
  // Frames step the clock by a fixed period, so a slow machine sees the deer at the same point of its run.
  auto run = RunInWindow(data, LevelScenario(kBirdHunt, 2.3, steps, Json::object(), world), kWidth, kHeight,
                         {"--frame-rate", "30"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  Png shot_a(first), shot_b(second);
  ASSERT_EQ(shot_a.width(), kWidth);
  ASSERT_EQ(shot_b.width(), kWidth);

  Json deer_a = ProbeAt(run, kDeer, kFirst), deer_b = ProbeAt(run, kDeer, kSecond);
  ASSERT_EQ(deer_a["components"]["Animals"]["isRunningAway"], true) << "the deer should be running";
  auto view_a = CameraView::FromProbe(ProbeAt(run, kCamera, kFirst), kWidth, kHeight);
  auto view_b = CameraView::FromProbe(ProbeAt(run, kCamera, kSecond), kWidth, kHeight);
  // The trunk stands about a metre over the deer's feet.
  auto body_of = [](const Json& probe) {
    Point3 at = PositionOf(probe);
    at.y += 1.05;
    return at;
  };
  auto box_a = view_a.Around(body_of(deer_a), 0.7), box_b = view_b.Around(body_of(deer_b), 0.7);
  ASSERT_TRUE(box_a && box_b && OnScreen(*box_a) && OnScreen(*box_b)) << "the deer ran out of view";
  double moved_x = box_b->CentreX() - box_a->CentreX(), moved_y = box_b->CentreY() - box_a->CentreY();
  ASSERT_GT(std::hypot(moved_x, moved_y), 30) << "the deer hardly moved on the screen";

  auto coat = LooksLike(palette::kDeerCoat, 14);
  EXPECT_GE(ShareWhere(shot_a, *box_a, coat), 0.12) << "no deer where it runs in the first frame";
  EXPECT_GE(ShareWhere(shot_b, *box_b, coat), 0.12) << "no deer where it runs in the second frame";
  // Its coat's pixels went with it: their middle moved the way its body did.
  PixelRect both{std::min(box_a->x0, box_b->x0), std::min(box_a->y0, box_b->y0), std::max(box_a->x1, box_b->x1),
                 std::max(box_a->y1, box_b->y1)};
  auto centre_a = CentroidWhere(shot_a, both, coat), centre_b = CentroidWhere(shot_b, both, coat);
  ASSERT_TRUE(centre_a && centre_b);
  double seen_x = centre_b->first - centre_a->first, seen_y = centre_b->second - centre_a->second;
  EXPECT_GT(seen_x * moved_x + seen_y * moved_y, 0.5 * (moved_x * moved_x + moved_y * moved_y))
      << "the coat's pixels moved (" << seen_x << ", " << seen_y << "), the deer (" << moved_x << ", " << moved_y
      << ")";
}

// How sharp the edges in a rect are: the mean step between horizontal neighbours, each step
// weighted by its own size. A blurred edge spreads the same contrast over more, smaller steps, so
// the figure falls with the blur whatever the number of edges in view, and flat areas add nothing.
double EdgeSharpness(const Png& png, const PixelRect& rect) {
  double sum = 0, sum_of_squares = 0;
  for (int y = std::max(0, int(rect.y0)); y < std::min(png.height(), int(rect.y1)); ++y) {
    for (int x = std::max(1, int(rect.x0)); x < std::min(png.width(), int(rect.x1)); ++x) {
      double step = Distance(png.At(x, y), png.At(x - 1, y));
      sum += step;
      sum_of_squares += step * step;
    }
  }
  return sum > 0 ? sum_of_squares / sum : 0;
}

TEST(WorldShots, LowAndHighQualityDifferInShadowsVegetationAndSharpnessNotInTheSky) {
  SKIP_WITHOUT_DISPLAY();
  struct Taken {
    TempFolder data;
    RunResult run;
    std::string path;
  };
  // A plank hangs over the grass a few metres ahead, the nearest caster of a shadow.
  constexpr const char* kPlank = "MovingPlatform";
  Json plank = {{"PointA", {-4, 2.5, -12}}, {"PointB", {-4, 2.5, -12}}, {"Speed", 0}};
  Json world = {{"Content/GamePlay/World", {{"Level1", {{"Platform", plank}}}}}};
  auto take = [&](int quality, const std::string& name, Taken& taken) {
    taken.path = ShotPath(taken.data, name);
    Json steps = {Step(2.5, "probe", kCamera), Step(2.5, "probe", kPlank), Step(2.5, "probe", "Target3"),
                  Step(2.5, "screenshot", taken.path)};
    taken.run = RunInWindow(taken.data, LevelScenario(kPractice, 3, steps, {{"GraphicsQuality", quality}}, world),
                            kWidth, kHeight);
    ASSERT_EQ(taken.run.exit_status, 0) << taken.run.stderr_text;
  };
  Taken low, high;
  take(0, "world-quality-low.png", low);
  take(2, "world-quality-high.png", high);
  ASSERT_TRUE(low.run.HasLog("info", "QualitySettings: quality level 0 (Low)")) << "the run stayed at High";
  Png low_shot(low.path), high_shot(high.path);
  ASSERT_EQ(low_shot.width(), kWidth);
  ASSERT_EQ(high_shot.width(), kWidth);

  // The same start frame: the camera did not move between the runs.
  auto view = CameraView::FromProbe(ProbeAt(high.run, kCamera, 2.5), kWidth, kHeight);
  auto low_view = CameraView::FromProbe(ProbeAt(low.run, kCamera, 2.5), kWidth, kHeight);
  ASSERT_NEAR(view.eye.y, low_view.eye.y, 0.05);
  ASSERT_NEAR(view.qx, low_view.qx, 0.01);

  // The sky is the same colour.
  const PixelRect& sky = kSkyRect;
  auto mean = [&](const Png& png) { return png.Mean(int(sky.x0), int(sky.y0), int(sky.x1), int(sky.y1)); };
  EXPECT_LE(Distance(mean(low_shot), mean(high_shot)), 6);
  EXPECT_GE(ShareWhere(low_shot, sky, LooksSky), 0.8);

  // Shadows: patches of grass in both frames that High draws markedly darker (the sun's shadow
  // map), many on the ground about the plank's footprint, and hardly any darker the other way
  // round. Patches, not pixels: the grass texture's grain differs pixel by pixel between the two
  // resolutions.
  Point3 footprint = PositionOf(ProbeAt(high.run, kPlank, 2.5));
  footprint.y = view.eye.y - 1.7;  // the ground under the hunter's eyes
  auto about_plank = view.Around(footprint, 3.5);
  ASSERT_TRUE(about_plank);
  constexpr int kPatch = 4;
  auto grass = LooksLike(palette::kGrass, 20);
  int darker_high = 0, darker_low = 0, by_plank = 0;
  for (int y = kHeight / 2; y + kPatch <= kHeight; y += kPatch) {
    for (int x = 0; x + kPatch <= kWidth; x += kPatch) {
      Rgb l = low_shot.Mean(x, y, x + kPatch, y + kPatch), h = high_shot.Mean(x, y, x + kPatch, y + kPatch);
      if (!grass(l) || !grass(h)) continue;
      bool shadow = Luminance(h) < 0.85 * Luminance(l);
      darker_high += shadow;
      by_plank += shadow && about_plank->x0 <= x && x < about_plank->x1 && about_plank->y0 <= y && y < about_plank->y1;
      darker_low += Luminance(l) < 0.85 * Luminance(h);
    }
  }
  EXPECT_GE(by_plank, 300) << "no shadow of the plank on the grass at High";
  EXPECT_LE(darker_low, darker_high / 10) << "Low darker in " << darker_low << " patches, High in " << darker_high;

  // Vegetation: the woods about the horizon (below the HUD's green buttons) are sparser at Low.
  auto pine = LooksLike(palette::kPine, 14);
  PixelRect woods = Band(high_shot, 0.25, 0.62);
  int woods_high = CountWhere(high_shot, woods, pine), woods_low = CountWhere(low_shot, woods, pine);
  EXPECT_GE(woods_high, 300) << "no woods in view";
  EXPECT_LT(woods_low, 0.85 * woods_high)
      << "the woods are as dense at Low: " << woods_low << " pixels, High " << woods_high;

  // Resolution scale: the target's ring edges are blurred at Low, scaled up from fewer pixels.
  auto board = view.Around(PositionOf(ProbeAt(high.run, "Target3", 2.5)), 1.0);
  ASSERT_TRUE(board);
  double sharp_high = EdgeSharpness(high_shot, *board), sharp_low = EdgeSharpness(low_shot, *board);
  EXPECT_GE(sharp_high, 60) << "no sharp edges on the target at High";
  EXPECT_LT(sharp_low, 0.8 * sharp_high) << "Low is as sharp as High: " << sharp_low << ", High " << sharp_high;
}

}  // namespace
}  // namespace window_test
