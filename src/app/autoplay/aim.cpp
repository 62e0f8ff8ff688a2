/*
 * Turns directions, positions and velocities into the angles and distances the bot aims by,
 * keeping no state between calls. The functions that take a direction divide out its length and
 * return early for a zero one, so no division by zero reaches the angle maths.
 */
#include "app/autoplay/aim.h"

#include <algorithm>
#include <cmath>

namespace hunt::app::autoplay {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

float Wrap(float degrees) {
  // fmod keeps the sign of its input, so a negative remainder needs a full turn added: -190 gives
  // -10, then 350, and comes out as 170.
  float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped - 180.0f;
}

}  // namespace

ViewAngles AnglesOf(engine::Vector3 direction) {
  float length = direction.Magnitude();
  if (!(length > 0)) return {};
  float up = std::clamp(direction.y / length, -1.0f, 1.0f);
  return {std::atan2(direction.x, direction.z) * kDegrees, std::asin(up) * kDegrees};
}

ViewAngles AngleBetween(ViewAngles from, ViewAngles to) { return {Wrap(to.yaw - from.yaw), to.pitch - from.pitch}; }

float DegreesBetween(engine::Vector3 a, engine::Vector3 b) {
  float lengths = a.Magnitude() * b.Magnitude();
  if (!(lengths > 0)) return 180;
  return std::acos(std::clamp(engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * kDegrees;
}

engine::Vector3 LeadPoint(engine::Vector3 eye, engine::Vector3 position, engine::Vector3 velocity, float round_speed,
                          float lead_time) {
  engine::Vector3 aim = position;
  // Two rounds of refinement settle the flight time to well under a frame.
  for (int i = 0; i < 2; ++i) {
    float flight = engine::Vector3::Distance(eye, aim) / round_speed;
    // At 40 m and 400 m/s the flight takes 0.1 s, so with a lead time of 0.035 s a mover crossing
    // at 10 m/s is led by about 1.35 m.
    aim = position + velocity * (lead_time + flight);
  }
  return aim;
}

float MissDistance(engine::Vector3 from, engine::Vector3 direction, engine::Vector3 point) {
  float length = direction.Magnitude();
  if (!(length > 0)) return engine::Vector3::Distance(from, point);
  engine::Vector3 unit = direction * (1 / length);
  float along = std::max(0.0f, engine::Vector3::Dot(point - from, unit));
  return engine::Vector3::Distance(from + unit * along, point);
}

}  // namespace hunt::app::autoplay
