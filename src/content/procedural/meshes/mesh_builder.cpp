/*
 * Turns simple solids into flat-shaded, coloured triangles. Boxes, cylinders, balls and rings work
 * out their corners and pass them to AddTriangle, some by way of AddQuad, and AddTriangle alone
 * writes vertices and indices. The winding a shape passes therefore decides both which side is the
 * front and where the normal points. Shapes pile up in mesh_ until Finish gives that mesh away and
 * starts an empty one.
 */
#include "content/procedural/meshes/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace hunt::content {
namespace {

using engine::Vector3;

// Unlike Vector3::Normalized, a degenerate vector gives up, so a face never gets a zero normal.
Vector3 Normalized(Vector3 v) {
  float length = v.Magnitude();
  return length > 1e-12f ? v * (1 / length) : Vector3{0, 1, 0};
}

// Clamping comes before the cast, or a channel above 1 would wrap: 1.2 gives 306, which a byte
// holds as 50.
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// A hash of a corner's place, so shared corners of a ball move together.
float Jitter(Vector3 p, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  for (float c : {p.x, p.y, p.z}) {
    // Rounding to steps of 1/4096 drops most float noise, and the signed integer in between keeps
    // negative coordinates well defined when they become unsigned.
    auto bits = static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 4096)));
    h ^= bits + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
  }
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f * 2 - 1;
}

}  // namespace

engine::Color Shade(engine::Color color, float factor) {
  return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
          std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}

MeshBuilder::MeshBuilder(std::string name) : mesh_(std::make_shared<engine::Mesh>()) { mesh_->name = std::move(name); }

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, engine::Color color) {
  // Counter-clockwise from the front: in left-handed space the cross product points away from the
  // viewer.
  Vector3 normal = Normalized(-Vector3::Cross(b - a, c - a));
  // Taken before the push, so the indices point at the three corners added below. Corners are
  // never shared, since a neighbouring face needs its own normal and colour at the same place.
  auto first = static_cast<uint32_t>(mesh_->vertices.size());
  for (Vector3 p : {a, b, c}) {
    mesh_->vertices.push_back({p, normal, {}, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
  }
  mesh_->indices.insert(mesh_->indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, engine::Color color) {
  AddTriangle(a, b, c, color);
  AddTriangle(a, c, d, color);
}

void MeshBuilder::AddBox(Vector3 center, Vector3 size, engine::Color color, engine::Quaternion rotation) {
  Vector3 h = size * 0.5f;
  auto corner = [&](float sx, float sy, float sz) { return center + rotation * Vector3{sx * h.x, sy * h.y, sz * h.z}; };
  // Each face counter-clockwise seen from outside.
  AddQuad(corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), color);      // top
  AddQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, -1, -1), corner(-1, -1, -1), color);  // bottom
  AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1), color);  // front (-z)
  AddQuad(corner(1, -1, 1), corner(-1, -1, 1), corner(-1, 1, 1), corner(1, 1, 1), color);      // back (+z)
  AddQuad(corner(-1, -1, 1), corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), color);  // left (-x)
  AddQuad(corner(1, -1, -1), corner(1, -1, 1), corner(1, 1, 1), corner(1, 1, -1), color);      // right (+x)
}

void MeshBuilder::AddCylinder(Vector3 base, float height, float bottomRadius, float topRadius, int segments,
                              engine::Color color, engine::Quaternion rotation) {
  segments = std::clamp(segments, 3, 64);
  // The base is the pivot: rotation turns the offsets from it. At i = segments the angle comes
  // round to a full turn, so the last side closes on the first.
  auto ring = [&](int i, float radius, float y) {
    float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return base + rotation * Vector3{std::cos(angle) * radius, y, std::sin(angle) * radius};
  };
  Vector3 top_centre = base + rotation * Vector3{0, height, 0};
  for (int i = 0; i < segments; ++i) {
    Vector3 b0 = ring(i, bottomRadius, 0), b1 = ring(i + 1, bottomRadius, 0);
    Vector3 t0 = ring(i, topRadius, height), t1 = ring(i + 1, topRadius, height);
    // Angles grow from +x towards +z: seen from outside that runs left to right.
    if (topRadius > 0) {
      AddQuad(b1, t1, t0, b0, color);
      AddTriangle(top_centre, t0, t1, color);
    } else {
      // With no top radius t0 and t1 are the same point, so one triangle makes the side and no top
      // cap is needed.
      AddTriangle(b1, top_centre, b0, color);
    }
    if (bottomRadius > 0) AddTriangle(base, b1, b0, color);
  }
}

void MeshBuilder::AddBall(Vector3 center, float radius, int subdivisions, engine::Color color, float roughness,
                          uint32_t seed, Vector3 stretch) {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : points) p = Normalized(p);
  // Counter-clockwise from outside in a right-handed reading; swapped below.
  std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                           {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                           {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                           {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each level cuts a triangle into four, so 20 faces become 80, 320 and 1280 at levels 1 to 3;
  // the clamp keeps that growth in bounds.
  for (int level = 0; level < std::clamp(subdivisions, 0, 3); ++level) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      // The smaller index goes first, so both faces at an edge find the same midpoint whichever
      // way they walk it. minmax returns references to a and b, which live until the lambda
      // returns.
      auto key = std::minmax(a, b);
      auto found = middles.find(key);
      if (found != middles.end()) return found->second;
      // Pushed back out to the unit sphere; a plain midpoint would lie inside it, and the ball
      // would gain faces without getting rounder.
      points.push_back(Normalized((points[static_cast<size_t>(a)] + points[static_cast<size_t>(b)]) * 0.5f));
      int index = static_cast<int>(points.size()) - 1;
      middles.emplace(key, index);
      return index;
    };
    std::vector<std::array<int, 3>> finer;
    for (auto [a, b, c] : faces) {
      int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      finer.push_back({a, ab, ca});
      finer.push_back({b, bc, ab});
      finer.push_back({c, ca, bc});
      finer.push_back({ab, bc, ca});
    }
    faces = std::move(finer);
  }
  auto place = [&](Vector3 unit) {
    // The hash takes the unit point, so a seed gives the same bumps at whatever size, place or
    // stretch. Radius 2 and roughness 0.2 give a reach of 1.6 to 2.4.
    float reach = radius * (1 + roughness * Jitter(unit, seed));
    return center + Vector3::Scale(unit * reach, stretch);
  };
  for (auto [a, b, c] : faces) {
    Vector3 pa = place(points[static_cast<size_t>(a)]);
    Vector3 pb = place(points[static_cast<size_t>(b)]);
    Vector3 pc = place(points[static_cast<size_t>(c)]);
    // Keep the front outward whichever way the table winds.
    Vector3 outward = (pa + pb + pc) * (1.0f / 3) - center;
    Vector3 facing = -Vector3::Cross(pb - pa, pc - pa);
    if (Vector3::Dot(facing, outward) < 0) std::swap(pb, pc);
    AddTriangle(pa, pb, pc, color);
  }
}

void MeshBuilder::AddRing(Vector3 center, float innerRadius, float outerRadius, int segments, engine::Color color,
                          engine::Quaternion rotation) {
  segments = std::clamp(segments, 3, 64);
  auto at = [&](int i, float radius) {
    float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return center + rotation * Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0};
  };
  // Angles grow from +x towards +y: counter-clockwise seen from -z.
  for (int i = 0; i < segments; ++i) {
    // An inner radius of 0 would put two of the quad's corners on the center, so a disc is made of
    // single triangles instead.
    if (innerRadius > 0) {
      AddQuad(at(i, innerRadius), at(i, outerRadius), at(i + 1, outerRadius), at(i + 1, innerRadius), color);
    } else {
      AddTriangle(center, at(i, outerRadius), at(i + 1, outerRadius), color);
    }
  }
}

std::shared_ptr<engine::Mesh> MeshBuilder::Finish() {
  auto done = std::move(mesh_);
  done->RecalculateBounds();
  // Without a new mesh mesh_ would stay null, and the Add methods and vertexCount use it
  // unchecked. Later calls also can't change the mesh handed out.
  mesh_ = std::make_shared<engine::Mesh>();
  mesh_->name = done->name;
  return done;
}

}  // namespace hunt::content
