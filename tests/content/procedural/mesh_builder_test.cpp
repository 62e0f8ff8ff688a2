// The low-poly mesh maker: every shape faces outward, so back-face culling never hides a side
// that faces the player, and its bounds hold every corner.

#include "content/procedural/meshes/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hunt::content {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Puts each listed shape through the same geometry checks, then tests the triangle check itself on
// a quad damaged on purpose. A Shape pairs a name with a function that adds the shape to an empty
// builder; gtest runs the parameterised test once for each and puts the name in the test's title.
// Names must therefore be unique and hold only letters, digits and underscores.
struct Shape {
  std::string name;
  std::function<void(MeshBuilder&)> add;
};

class MeshBuilderShapes : public testing::TestWithParam<Shape> {};

TEST_P(MeshBuilderShapes, FaceOutwardAndLieInsideTheirBounds) {
  MeshBuilder builder(GetParam().name);
  GetParam().add(builder);
  auto mesh = builder.Finish();
  ASSERT_FALSE(mesh->indices.empty());
  EXPECT_EQ(mesh->BadTriangles(), 0);
  // The average of the vertices serves as a point inside the shape, from which outward is judged.
  Vector3 middle{};
  for (const auto& v : mesh->vertices) middle += v.position;
  middle = middle * (1.0f / static_cast<float>(mesh->vertices.size()));
  for (const auto& v : mesh->vertices) {
    EXPECT_LE(Vector3::Distance(v.position, mesh->boundsCenter), mesh->boundsRadius + 1e-4f);
  }
  // Outward: each face's normal points away from the shape's middle (all shapes are convex-ish).
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    // Only the first corner of each triangle is tested. The dot product is positive when its
    // normal points away from the middle: on a unit box about the origin, corner (0.5, 0.5, 0.5)
    // with normal (1, 0, 0) gives 0.5.
    const auto& a = mesh->vertices[mesh->indices[i]];
    Vector3 out = a.position - middle;
    EXPECT_GT(out.x * a.normal.x + out.y * a.normal.y + out.z * a.normal.z, -1e-4f)
        << GetParam().name << " face " << i / 3;
  }
  // Finish must leave the builder empty, or the next mesh would start with this one's corners.
  EXPECT_EQ(builder.vertexCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshBuilderShapes,
                         testing::Values(Shape{"Box",
                                               [](MeshBuilder& b) {
                                                 // Placed off the origin, so that facing outward has
                                                 // to hold about the shape's own middle.
                                                 b.AddBox({1, 2, 3}, {2, 1, 3}, {1, 0, 0, 1});
                                               }},
                                         Shape{"TurnedBox",
                                               [](MeshBuilder& b) {
                                                 b.AddBox({}, {1, 1, 1}, {1, 0, 0, 1}, Quaternion::Euler(30, 45, 10));
                                               }},
                                         Shape{"Cylinder",
                                               [](MeshBuilder& b) {
                                                 b.AddCylinder({0, -1, 0}, 2, 0.5f, 0.5f, 7, {1, 1, 1, 1});
                                               }},
                                         Shape{"Cone",
                                               [](MeshBuilder& b) {
                                                 // A radius of 0 at one end makes the cylinder's
                                                 // sides meet in a point.
                                                 b.AddCylinder({0, -1, 0}, 3, 1, 0, 6, {1, 1, 1, 1});
                                               }},
                                         Shape{"Ball",
                                               [](MeshBuilder& b) {
                                                 b.AddBall({}, 1, 2, {1, 1, 1, 1});
                                               }},
                                         Shape{"RoughStretchedBall",
                                               [](MeshBuilder& b) {
                                                 b.AddBall({0, 1, 0}, 1, 1, {1, 1, 1, 1}, 0.2f, 7, {1.5f, 0.7f, 1});
                                               }}),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST(MeshBuilder, ABadlyWoundTriangleIsCaught) {
  MeshBuilder builder("Flat");
  builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 1, 1});
  auto mesh = builder.Finish();
  // Counter-clockwise seen from above (x right, z up the page): the face looks up.
  EXPECT_GT(mesh->vertices[0].normal.y, 0.99f);
  EXPECT_EQ(mesh->BadTriangles(), 0);
  // Swapping two corners reverses the winding while the stored normals stay, so the two disagree.
  // Only the first of the quad's two triangles is touched, hence a count of 1.
  std::swap(mesh->indices[1], mesh->indices[2]);
  EXPECT_EQ(mesh->BadTriangles(), 1);
  // The index lies past the quad's vertices and leaves the list no longer a multiple of three. It
  // adds one to the count, beside the triangle swapped above.
  mesh->indices.push_back(99);
  EXPECT_EQ(mesh->BadTriangles(), 2);
}

}  // namespace
}  // namespace hunt::content
