// Baking: Recast voxelises the geometry tile by tile into polygon meshes, Detour joins the tiles
// into one navmesh. Tiles are independent, so they are baked side by side and added in tile order
// (the result does not depend on the number of threads).

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/navmesh_detour.h"

namespace engine {
namespace {

// Recast reports through its context; the first error names what failed.
class BakeContext : public rcContext {
 public:
  // Logging has to be enabled for Recast to call doLog at all.
  BakeContext() : rcContext(true) {}
  const std::string& firstError() const { return first_error_; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    // The length is passed along, so the copy does not depend on where the message ends in its
    // buffer.
    if (category == RC_LOG_ERROR && first_error_.empty()) first_error_.assign(message, length);
  }

 private:
  std::string first_error_;
};

// Recast objects must be released by Recast's own free functions; these deleters make that happen
// on the early returns of TileBaker::Bake too.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// One baked tile's Detour data (owned until the navmesh takes it).
struct TileData {
  // Null together with an empty error means the tile has nothing to walk on, which is not a
  // failure. There is no destructor: BakeTiles passes the pointer on, and NavMeshData::Bake either
  // hands it to the navmesh or frees it.
  unsigned char* data = nullptr;
  int size = 0;
  std::string error;
};

// The geometry as Recast reads it, with each triangle's Recast area decided by its slope.
struct BakeInput {
  std::vector<float> vertices;
  std::vector<int> triangles;
  // One entry per triangle, in the order of the index triples.
  std::vector<unsigned char> areas;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
};

BakeInput PrepareInput(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  BakeInput input;
  input.vertices.reserve(geometry.vertices.size() * 3);
  // Recast rounds each voxel column's top up to the next cell boundary, which lifts the navmesh by
  // up to a cell height; voxelising the geometry one cell lower puts the surface on it.
  float lower = settings.cellHeight;
  for (Vector3 v : geometry.vertices) input.vertices.insert(input.vertices.end(), {v.x, v.y - lower, v.z});
  input.triangles = geometry.indices;
  // Taken from the lowered vertices. This minimum is the origin for both the tile grid and the
  // Detour navmesh, and the two must agree.
  rcCalcBounds(input.vertices.data(), static_cast<int>(geometry.vertices.size()), input.bmin, input.bmax);
  // The y part of a unit normal is the cosine of the slope, so a limit of 45 degrees demands more
  // than about 0.707.
  float min_up = std::cos(settings.agentMaxSlope * 3.14159265f / 180.0f);
  input.areas.resize(geometry.areas.size());
  for (size_t t = 0; t < geometry.areas.size(); ++t) {
    const float* a = &input.vertices[input.triangles[t * 3] * 3];
    const float* b = &input.vertices[input.triangles[t * 3 + 1] * 3];
    const float* c = &input.vertices[input.triangles[t * 3 + 2] * 3];
    float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of two edges. A triangle without area gives length 0, which the test below
    // checks before dividing by it.
    float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Either winding counts: content need not know Recast's convention.
    bool walkable = length > 0 && std::abs(n[1]) / length > min_up;
    uint8_t area = geometry.areas[t];
    // Triangles that are too steep or marked as not walkable stay in the input with the null area,
    // so they still take up space as obstacles.
    input.areas[t] = walkable && area != NavArea::kNotWalkable ? navdetail::RecastArea(area) : RC_NULL_AREA;
  }
  return input;
}

// Recast's configuration for one tile of the settings.
rcConfig TileConfig(const NavMeshBuildSettings& s, const BakeInput& input) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants whole cells, so each limit is rounded to the stricter side. With cells 0.3 high
  // and 0.2 wide, a height of 2 becomes 7 cells, a climb of 0.4 becomes 1 and a radius of 0.5
  // becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // Converts a length of 12 world units to cells, so the limit stays about the same at other cell
  // sizes.
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  float cell_area = s.cellSize * s.cellSize;
  // Converts square metres to a number of cells: 2 m² with cells of 0.5 is 2 / 0.25 = 8.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / cell_area);
  cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f * 0.09f / cell_area);  // ~36 m² at any cell size
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // Each tile also voxelises a margin of its neighbours' ground, so eroding by the agent radius
  // sees the same surroundings on both sides of a seam. A radius of 3 cells gives a border of 6,
  // and a tile of 64 cells becomes a grid of 76.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cellSize * 3;
  cfg.detailSampleMaxError = s.cellHeight * 1.0f;
  // These are the bounds of the whole geometry; TileBaker::Bake replaces x and z for its tile and
  // keeps the height range.
  rcVcopy(cfg.bmin, input.bmin);
  rcVcopy(cfg.bmax, input.bmax);
  return cfg;
}

// Splits the geometry into a grid of tiles and bakes them one at a time. The bins are filled in
// the constructor and only read afterwards, so several threads may call Bake on the same object.
class TileBaker {
 public:
  TileBaker(const BakeInput& input, const NavMeshBuildSettings& settings)
      : input_(input), settings_(settings), base_(TileConfig(settings, input)) {
    int grid_w = 0, grid_h = 0;
    rcCalcGridSize(input.bmin, input.bmax, settings.cellSize, &grid_w, &grid_h);
    // Rounds up, so a partly filled last tile counts: 130 cells with tiles of 64 give (130 + 63) /
    // 64 = 3. The minimum of 1 covers geometry without extent along an axis.
    tiles_x_ = std::max(1, (grid_w + settings.tileSize - 1) / settings.tileSize);
    tiles_z_ = std::max(1, (grid_h + settings.tileSize - 1) / settings.tileSize);
    BinTriangles();
  }

  int tilesX() const { return tiles_x_; }
  int tilesZ() const { return tiles_z_; }
  float tileWorldSize() const { return settings_.tileSize * settings_.cellSize; }

  // Runs Recast's steps from voxels to regions, contours and polygons, then packs the result as a
  // Detour tile. Each step feeds on the one before, so the first failure ends the tile with an
  // error naming that step.
  TileData Bake(int tx, int tz) const {
    TileData out;
    const std::vector<int>& triangles = bins_[tz * tiles_x_ + tx];
    if (triangles.empty()) return out;
    rcConfig cfg = base_;
    float tile = tileWorldSize();
    float border = cfg.borderSize * cfg.cs;
    // Grows the tile by the border on all four sides: for tile 1 of width 10 with a border of 1, x
    // runs from 9 to 21 past the origin.
    cfg.bmin[0] = input_.bmin[0] + tx * tile - border;
    cfg.bmin[2] = input_.bmin[2] + tz * tile - border;
    cfg.bmax[0] = input_.bmin[0] + (tx + 1) * tile + border;
    cfg.bmax[2] = input_.bmin[2] + (tz + 1) * tile + border;

    BakeContext ctx;
    auto fail = [&](const char* step) {
      out.error = fmt::format("tile ({}, {}): {} failed{}{}", tx, tz, step, ctx.firstError().empty() ? "" : ": ",
                              ctx.firstError());
      return out;
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
      return fail("the heightfield");
    }
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    for (int t : triangles) {
      // Only the triangles are filtered by tile. Their indices still point into the full vertex
      // array, which is why that whole array is passed below.
      indices.insert(indices.end(), &input_.triangles[t * 3], &input_.triangles[t * 3] + 3);
      areas.push_back(input_.areas[t]);
    }
    if (!rcRasterizeTriangles(&ctx, input_.vertices.data(), static_cast<int>(input_.vertices.size() / 3),
                              indices.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
      return fail("rasterising");
    }
    // This filter has to run first: it makes low steps walkable again, which would undo the
    // rejections of the two filters after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
      return fail("the compact heightfield");
    }
    // The compact heightfield has its own copy of what is needed, so the voxels are freed early;
    // several tiles may be in memory at once.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so the agent can
    // later be treated as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    // The region step partitions the area by this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
      return fail("the regions");
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
      return fail("the contours");
    }
    // No contours means nothing walkable was left, so the tile is returned empty and without an
    // error.
    if (contours->nconts == 0) return out;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return fail("the polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
      return fail("the detail mesh");
    }
    if (polys->npolys == 0) return out;
    // Polygons store their vertex indices in 16 bits; checking here gives an error that names the
    // cause.
    if (polys->nverts >= 0xffff) return fail("the polygon vertex count");

    std::vector<unsigned short> flags(polys->npolys);
    for (int i = 0; i < polys->npolys; ++i) {
      int area = navdetail::AreaOfRecast(polys->areas[i]);
      // One bit per area, such as 8 for area 3, because Detour filters accept or reject polygons
      // by flag bits.
      flags[i] = polys->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << area);
    }
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = flags.data();
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.tileX = tx;
    // Detour's tile grid is two-dimensional, so its y is the world's z.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // Detour takes these in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success Detour has allocated out.data, and whoever receives the TileData must pass it on
    // or release it with dtFree.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("the Detour tile");
    return out;
  }

 private:
  // Each triangle goes to every tile its bounds touch, borders included.
  void BinTriangles() {
    bins_.resize(static_cast<size_t>(tiles_x_) * tiles_z_);
    float tile = tileWorldSize();
    float border = base_.borderSize * base_.cs;
    auto tile_of = [&](float world, float origin, int count) {
      // The border can push a bound outside the grid, so the index is clamped to the first or last
      // tile.
      return std::clamp(static_cast<int>(std::floor((world - origin) / tile)), 0, count - 1);
    };
    int count = static_cast<int>(input_.areas.size());
    for (int t = 0; t < count; ++t) {
      float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
      for (int k = 0; k < 3; ++k) {
        const float* v = &input_.vertices[input_.triangles[t * 3 + k] * 3];
        lo[0] = std::min(lo[0], v[0]);
        hi[0] = std::max(hi[0], v[0]);
        lo[1] = std::min(lo[1], v[2]);
        hi[1] = std::max(hi[1], v[2]);
      }
      // With tiles of 10 and a border of 1, a triangle from x = 8 to 9.5 reaches from 7 to 10.5
      // and lands in tiles 0 and 1.
      int x0 = tile_of(lo[0] - border, input_.bmin[0], tiles_x_),
          x1 = tile_of(hi[0] + border, input_.bmin[0], tiles_x_);
      int z0 = tile_of(lo[1] - border, input_.bmin[2], tiles_z_),
          z1 = tile_of(hi[1] + border, input_.bmin[2], tiles_z_);
      for (int z = z0; z <= z1; ++z) {
        // Triangles are visited in input order, so each bin is sorted the same way on every run.
        for (int x = x0; x <= x1; ++x) bins_[z * tiles_x_ + x].push_back(t);
      }
    }
  }

  // Held by reference, so the input and the settings must outlive the baker.
  const BakeInput& input_;
  const NavMeshBuildSettings& settings_;
  rcConfig base_;
  int tiles_x_ = 1, tiles_z_ = 1;
  std::vector<std::vector<int>> bins_;
};

// The number of bits needed to number `value` things: 1 gives 0, 5 gives 3 and 8 gives 3.
int Log2Ceil(unsigned int value) {
  int bits = 0;
  while ((1u << bits) < value) ++bits;
  return bits;
}

// Workers draw tile numbers from a shared counter, so a slow tile does not hold up the rest. Each
// number is drawn once and its result goes to its own slot in a vector that is never resized, so
// no lock is needed.
std::vector<TileData> BakeTiles(const TileBaker& baker, int threads) {
  int count = baker.tilesX() * baker.tilesZ();
  std::vector<TileData> tiles(count);
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++) tiles[i] = baker.Bake(i % baker.tilesX(), i / baker.tilesX());
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works as well; with one thread no worker is created.
  for (int t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so all of them must finish before it
  // returns.
  for (auto& worker : workers) worker.join();
  return tiles;
}

}  // namespace

// Validates the input, bakes the tiles in parallel, then adds them to one navmesh on the calling
// thread. Returns null on failure, with the reason in `error` if the caller passed one.
std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                               std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<NavMeshData> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::string reason;
  if (!settings.Validate(&reason)) return fail("settings: " + reason);
  if (!geometry.Validate(&reason)) return fail("geometry: " + reason);

  std::unique_ptr<NavMeshData> data(new NavMeshData());
  Impl& impl = *data->impl_;
  impl.settings = settings;
  // Empty geometry is a success without mesh or query, so users of the data have to check the
  // query before using it.
  if (geometry.empty()) return data;

  BakeInput input = PrepareInput(geometry, settings);
  TileBaker baker(input, settings);
  int tile_count = baker.tilesX() * baker.tilesZ();
  int tile_bits = Log2Ceil(static_cast<unsigned int>(tile_count));
  // Detour packs tile, polygon and a reuse counter into a 32-bit reference and wants at least 10
  // bits for the counter, leaving 22 to share. 100 tiles take 7 bits, so 15 remain for up to 32768
  // polygons per tile.
  int poly_bits = std::min(16, 22 - tile_bits);
  // Beyond 14 tile bits fewer than 8 would remain, which is less than 256 polygons per tile.
  if (tile_bits > 14) return fail(fmt::format("{} tiles: the geometry is too large for the tile size", tile_count));

  impl.mesh.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  rcVcopy(params.orig, input.bmin);
  params.tileWidth = baker.tileWorldSize();
  params.tileHeight = baker.tileWorldSize();
  params.maxTiles = 1 << tile_bits;
  params.maxPolys = 1 << poly_bits;
  if (!impl.mesh || dtStatusFailed(impl.mesh->init(&params))) return fail("Detour could not set up the navmesh");

  // hardware_concurrency may return 0 when the number is unknown.
  unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  // The limit of 8 applies only to the automatic choice; a configured number is used as given, up
  // to one thread per tile.
  int threads = settings.buildThreads > 0 ? settings.buildThreads : static_cast<int>(std::min(hardware, 8u));
  std::vector<TileData> tiles = BakeTiles(baker, std::min(threads, tile_count));
  std::string first_error;
  for (TileData& tile : tiles) {
    if (!tile.error.empty() && first_error.empty()) first_error = tile.error;
    if (!tile.data) continue;
    // With DT_TILE_FREE_DATA the navmesh owns the data only once addTile succeeds. After any error
    // the loop therefore keeps going, to free the tiles that were not handed over.
    if (!first_error.empty() ||
        dtStatusFailed(impl.mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      if (first_error.empty()) first_error = "Detour refused a tile";
      continue;
    }
    ++impl.tiles;
  }
  if (!first_error.empty()) return fail(first_error);
  for (int i = 0; i < impl.mesh->getMaxTiles(); ++i) {
    // The cast selects the const overload of getTile, the one Detour makes public. Slots without a
    // header hold no tile and are skipped.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*impl.mesh).getTile(i);
    if (tile && tile->header) impl.polygons += tile->header->polyCount;
  }
  impl.query.reset(dtAllocNavMeshQuery());
  // The query keeps a pointer to the mesh, which therefore has to outlive it. The number caps the
  // nodes a single search may use.
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), 8192))) {
    return fail("Detour could not set up the navmesh query");
  }
  return data;
}

}  // namespace engine
