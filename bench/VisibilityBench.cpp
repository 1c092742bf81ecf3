// What a guard sees, side by side on the same generated maps: our visibility query (the partition tree
// walked front to back, VisibilityChecker::GetVisibility), CGAL's triangular expansion and rotational
// sweep (Triangular_expansion_visibility_2, Rotational_sweep_visibility_2, on an arrangement of the
// same segments), and a naive test that answers the same question target by target: every corner of
// the map is tested for a line of sight against every wall segment.
//
// Maps, each inside its enclosing rectangle, from about 100 to 4,000 wall segments:
//   Maze   a perfect grid maze carved by a seeded walk; walls are thin boxes that overlap at the joints
//   Boxes  turned boxes of random size that touch nothing
//   Comb   a long spine crossed by a row of teeth, every crossing cutting segments
// The same 64 eyes in the open are queried round robin by every method. CGAL is handed each eye's face
// and a reused output arrangement; finding the face is not timed. The triangular expansion runs on
// CGAL's fast kernel (exact predicates, inexact constructions); an eye it throws on is left out of every
// method's set (counter "refused"). The rotational sweep intersects rays with walls, which on the fast
// kernel can miss a wall that is not axis-parallel and crash (it does on the boxes), so it runs on the
// exact kernel. Before timing, the area each method sees from every eye is compared (counter
// "mismatches": eyes whose areas differ by more than 1e-6 of the map's); heap allocations per query
// after warm-up are counted ("allocs").
//
// BM_PartitionBuild times building the tree (AddPolygon of every outline and SetupFinalize) and counts
// its pieces after splitting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Rotational_sweep_visibility_2.h>
#include <CGAL/Triangular_expansion_visibility_2.h>

#include "AllocationCounter.h"
#include "GridMaze.h"
#include "framework/helpers/MathUtils.h"
#include "games/ringboy/VisibilityChecker.h"

namespace VisibilityBench {

using RingBoyGame::VisibilityChecker;
using RingBoyGame::VisibleArc;
using Outline = std::vector<glm::vec2>;

// The walls of every map are axis-parallel where they cross, so the arrangement's intersection points
// are exact in double precision on either kernel.
using FastKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using ExactKernel = CGAL::Exact_predicates_exact_constructions_kernel;

// One kernel's arrangement of a map's walls, the faces of its eyes and one visibility method on it.
template <class Kernel, template <class> class Method>
struct Cgal {
    using Arrangement = CGAL::Arrangement_2<CGAL::Arr_segment_traits_2<Kernel>>;
    using Point = typename Kernel::Point_2;
    using Face = typename Arrangement::Face_const_handle;
    Arrangement arrangement;
    std::vector<Face> faces;
    std::unique_ptr<Method<Arrangement>> method;
    Arrangement out;  // every query's answer, reused

    void Build(const std::vector<std::pair<glm::dvec2, glm::dvec2>>& walls) {
        std::vector<typename Arrangement::X_monotone_curve_2> segments;
        for (const auto& [a, b] : walls) segments.emplace_back(Point(a.x, a.y), Point(b.x, b.y));
        CGAL::insert(arrangement, segments.begin(), segments.end());
        method = std::make_unique<Method<Arrangement>>(arrangement);
    }
    // The bounded face the eye lies in; false when there is none.
    bool Locate(glm::vec2 eye, Face& face) const {
        CGAL::Arr_naive_point_location<Arrangement> locator(arrangement);
        const auto found = locator.locate(Point(eye.x, eye.y));
        const auto* in = boost::get<Face>(&found);
        if (!in || (*in)->is_unbounded()) return false;
        face = *in;
        return true;
    }
    typename Arrangement::Face_handle See(glm::vec2 eye, Face face) {
        return method->compute_visibility(Point(eye.x, eye.y), face, out);
    }
};

template <class A>
using TriangularExpansionOf = CGAL::Triangular_expansion_visibility_2<A>;
template <class A>
using RotationalSweepOf = CGAL::Rotational_sweep_visibility_2<A>;
using TriangularExpansion = Cgal<FastKernel, TriangularExpansionOf>;
using RotationalSweep = Cgal<ExactKernel, RotationalSweepOf>;

enum class Kind { MAZE, BOXES, COMB };
const char* const KIND_NAMES[] = {"Maze", "Boxes", "Comb"};
constexpr int EYES = 64;

double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

Outline Rectangle(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

struct Map {
    int width = 0, height = 0;
    std::vector<Outline> obstacles;
    std::unique_ptr<VisibilityChecker> checker;
    std::vector<std::pair<glm::dvec2, glm::dvec2>> walls;  // every segment, the enclosing rectangle's too
    std::vector<glm::dvec2> corners;                       // every outline point
    std::vector<glm::vec2> eyes;
    TriangularExpansion expansion;
    RotationalSweep sweep;
    long mismatches = 0;
    long refused = 0;  // eyes CGAL could not answer with the fast kernel
};

// Grid maze of cells x cells, each cell 2 wide; about 4 (cells - 1)^2 segments.
std::vector<Outline> Maze(int cells, std::mt19937& random, Map& m) {
    constexpr float CELL = 2, HALF = 0.1f;
    m.width = m.height = static_cast<int>(cells * CELL + 2);
    const Bench::GridMaze maze =
        Bench::CarveGridMaze(cells, [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); });
    std::vector<Outline> walls;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const int c = z * cells + x;
            const float x0 = 1 + x * CELL, z0 = 1 + z * CELL;
            if (x + 1 < cells && maze.east[c]) walls.push_back(Rectangle({x0 + CELL - HALF, z0 - HALF}, {x0 + CELL + HALF, z0 + CELL + HALF}));
            if (z + 1 < cells && maze.north[c]) walls.push_back(Rectangle({x0 - HALF, z0 + CELL - HALF}, {x0 + CELL + HALF, z0 + CELL + HALF}));
        }
    return walls;
}

// Turned boxes that touch nothing (rejected while their bounding circles meet).
std::vector<Outline> Boxes(int count, std::mt19937& random, Map& m) {
    const int side = m.width = m.height = static_cast<int>(std::ceil(std::sqrt(count * 9.0)));
    std::uniform_real_distribution<float> at(1.5f, side - 1.5f), size(0.2f, 1.0f), turn(0, 180);
    std::vector<Outline> boxes;
    std::vector<glm::vec3> circles;  // centre, radius
    while (static_cast<int>(boxes.size()) < count) {
        const glm::vec2 c(at(random), at(random)), half(size(random), size(random));
        const float r = glm::length(half);
        bool free = true;
        for (const glm::vec3& o : circles) free = free && glm::distance(c, glm::vec2(o)) > r + o.z + 0.05f;
        if (!free) continue;
        const float a = glm::radians(turn(random));
        const glm::vec2 u(std::cos(a), std::sin(a)), v(-u.y, u.x);
        boxes.push_back({c - u * half.x - v * half.y, c + u * half.x - v * half.y, c + u * half.x + v * half.y,
                         c - u * half.x + v * half.y});
        circles.emplace_back(c, r);
    }
    return boxes;
}

// A spine along the map crossed by `teeth` teeth, 2 units apart.
std::vector<Outline> Comb(int teeth, Map& m) {
    m.width = 2 * teeth + 4;
    m.height = 12;
    std::vector<Outline> walls = {Rectangle({1.5f, 5.9f}, {m.width - 1.5f, 6.1f})};
    for (int i = 0; i < teeth; ++i) walls.push_back(Rectangle({2.9f + 2 * i, 3}, {3.1f + 2 * i, 9}));
    return walls;
}

bool Inside(glm::vec2 p, const Outline& o) {
    for (size_t i = 0; i < o.size(); ++i)
        if (Cross(glm::dvec2(o[(i + 1) % o.size()]) - glm::dvec2(o[i]), glm::dvec2(p) - glm::dvec2(o[i])) < 0) return false;
    return true;
}

// Whether the open segments p-q and a-b cross.
bool Crosses(glm::dvec2 p, glm::dvec2 q, glm::dvec2 a, glm::dvec2 b) {
    const double d1 = Cross(q - p, a - p), d2 = Cross(q - p, b - p);
    const double d3 = Cross(b - a, p - a), d4 = Cross(b - a, q - a);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// The area of the query's pieces of angle on their walls, worked out in double: the arcs keep their wall
// points as floats (all the cone's mesh needs), which on the long combs, 500 units from the eye, are
// 3e-5 off and would add up to more than the comparison's tolerance.
double OurArea(const VisibilityChecker& checker, glm::dvec2 eye) {
    double area = 0;
    for (const RingBoyGame::VisibleSegment& piece : checker.LastVisibleSegments()) {
        const glm::ivec2 ends = checker.Segments()[piece.index];
        const glm::dvec2 a = checker.Points()[ends.x], b = checker.Points()[ends.y];
        auto onWall = [&](double degrees) {
            const glm::dvec2 ray(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
            return ray * (Cross(a - eye, b - a) / Cross(ray, b - a));
        };
        area += 0.5 * Cross(onWall(piece.range.x), onWall(piece.range.y));
    }
    return area;
}

template <class FaceHandle>
double CgalArea(FaceHandle face) {
    double area = 0;
    auto edge = face->outer_ccb();
    const auto first = edge;
    do {
        const auto& s = edge->source()->point();
        const auto& t = edge->target()->point();
        area += 0.5 * (CGAL::to_double(s.x()) * CGAL::to_double(t.y()) - CGAL::to_double(t.x()) * CGAL::to_double(s.y()));
    } while (++edge != first);
    return area;
}

Map& MapOf(Kind kind, int size) {
    static std::map<std::pair<int, int>, std::unique_ptr<Map>> maps;
    std::unique_ptr<Map>& slot = maps[{static_cast<int>(kind), size}];
    if (slot) return *slot;
    slot = std::make_unique<Map>();
    Map& m = *slot;
    std::mt19937 random(20240 + size);
    // size: roughly the number of segments asked for
    if (kind == Kind::MAZE) m.obstacles = Maze(static_cast<int>(std::round(std::sqrt(size / 4.0))) + 1, random, m);
    else if (kind == Kind::BOXES) m.obstacles = Boxes(size / 4, random, m);
    else m.obstacles = Comb(std::max(1, size / 4 - 1), m);

    m.checker = std::make_unique<VisibilityChecker>(m.width, m.height);
    for (const Outline& o : m.obstacles) m.checker->AddPolygon(o);
    m.checker->SetupFinalize();
    for (const glm::ivec2& s : m.checker->Segments())
        m.walls.emplace_back(m.checker->Points()[s.x], m.checker->Points()[s.y]);
    for (const glm::vec2& p : m.checker->Points()) m.corners.emplace_back(p);

    m.expansion.Build(m.walls);
    m.sweep.Build(m.walls);
    std::vector<VisibleArc> arcs;
    std::uniform_real_distribution<float> alongX(0.2f, m.width - 0.2f), alongZ(0.2f, m.height - 0.2f);
    while (static_cast<int>(m.eyes.size()) < EYES) {
        const glm::vec2 eye(alongX(random), alongZ(random));
        bool open = true;
        for (const Outline& o : m.obstacles) open = open && !Inside(eye, o);
        for (const auto& [a, b] : m.walls)
            open = open && glm::distance(Helpers::MathUtils::ClosestPointToSegment(eye, a, b), eye) > 1e-3f;
        if (!open) continue;
        TriangularExpansion::Face fastFace;
        RotationalSweep::Face exactFace;
        if (!m.expansion.Locate(eye, fastFace) || !m.sweep.Locate(eye, exactFace)) continue;
        // With inexact constructions a ray that grazes a corner can fail CGAL's intersection: such eyes
        // are left out (counted), so CGAL is timed on the eyes it answers.
        double expansion = 0, sweep = 0;
        try {
            expansion = CgalArea(m.expansion.See(eye, fastFace));
            sweep = CgalArea(m.sweep.See(eye, exactFace));
        } catch (const CGAL::Failure_exception&) {
            ++m.refused;
            continue;
        } catch (const CGAL::Bad_object_cast&) {
            ++m.refused;
            continue;
        }
        // The three answers agree on the area seen.
        m.checker->GetVisibility(eye, arcs);
        const double ours = arcs.empty() ? 0 : OurArea(*m.checker, eye);
        const double tolerance = 1e-6 * m.width * m.height;
        if (std::abs(ours - expansion) > tolerance || std::abs(ours - sweep) > tolerance) ++m.mismatches;
        m.eyes.push_back(eye);
        m.expansion.faces.push_back(fastFace);
        m.sweep.faces.push_back(exactFace);
    }
    return m;
}

void Describe(benchmark::State& state, const Map& m) {
    state.SetLabel(KIND_NAMES[state.range(0)]);
    state.counters["segments"] = static_cast<double>(m.walls.size());
    state.counters["mismatches"] = static_cast<double>(m.mismatches);
    state.counters["refused"] = static_cast<double>(m.refused);
}

void BM_OurQuery(benchmark::State& state) {
    Map& m = MapOf(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<VisibleArc> arcs;
    for (const glm::vec2& eye : m.eyes) m.checker->GetVisibility(eye, arcs);  // warm-up: the lists grow
    const std::size_t before = Bench::AllocationCount();
    size_t i = 0, queries = 0, seen = 0;
    for (auto _ : state) {
        m.checker->GetVisibility(m.eyes[i], arcs);
        benchmark::DoNotOptimize(arcs.data());
        seen += arcs.size();
        i = (i + 1) % m.eyes.size();
        ++queries;
    }
    state.counters["allocs"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(queries);
    state.counters["arcs"] = static_cast<double>(seen) / static_cast<double>(queries);
    Describe(state, m);
}

template <class Method>
void CgalQuery(benchmark::State& state, Method Map::*method) {
    Map& m = MapOf(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    Method& cgal = m.*method;
    for (size_t e = 0; e < m.eyes.size(); ++e) cgal.See(m.eyes[e], cgal.faces[e]);  // warm-up, as ours
    const std::size_t before = Bench::AllocationCount();
    size_t i = 0, queries = 0;
    for (auto _ : state) {
        auto face = cgal.See(m.eyes[i], cgal.faces[i]);
        benchmark::DoNotOptimize(face);
        i = (i + 1) % m.eyes.size();
        ++queries;
    }
    state.counters["allocs"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(queries);
    Describe(state, m);
}

void BM_CgalTriangularExpansion(benchmark::State& state) { CgalQuery(state, &Map::expansion); }
void BM_CgalRotationalSweep(benchmark::State& state) { CgalQuery(state, &Map::sweep); }

void BM_NaiveLineOfSight(benchmark::State& state) {
    Map& m = MapOf(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    size_t i = 0;
    for (auto _ : state) {
        const glm::dvec2 eye(m.eyes[i]);
        int visible = 0;
        for (const glm::dvec2& corner : m.corners) {
            bool clear = true;
            for (size_t w = 0; w < m.walls.size() && clear; ++w)
                clear = !Crosses(eye, corner, m.walls[w].first, m.walls[w].second);
            visible += clear;
        }
        benchmark::DoNotOptimize(visible);
        i = (i + 1) % m.eyes.size();
    }
    Describe(state, m);
}

void BM_PartitionBuild(benchmark::State& state) {
    Map& m = MapOf(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    size_t pieces = 0, nodes = 0;
    for (auto _ : state) {
        VisibilityChecker checker(m.width, m.height);
        for (const Outline& o : m.obstacles) checker.AddPolygon(o);
        checker.SetupFinalize();
        pieces = checker.Tree().Pieces().size();
        nodes = checker.Tree().Nodes().size();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["nodes"] = static_cast<double>(nodes);
    Describe(state, m);
}

void Maps(benchmark::internal::Benchmark* b) {
    b->ArgNames({"map", "size"});
    for (const int kind : {0, 1, 2})
        for (const int size : {100, 500, 1000, 2000, 4000}) b->Args({kind, size});
}

BENCHMARK(BM_OurQuery)->Apply(Maps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CgalTriangularExpansion)->Apply(Maps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CgalRotationalSweep)->Apply(Maps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveLineOfSight)->Apply(Maps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartitionBuild)->Apply(Maps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace VisibilityBench
