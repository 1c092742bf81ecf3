// A guard's view cone: the arcs cut to the cone (across angle 0 and wider than half a turn too), the
// fan drawn no farther than the view range, and the sight test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "framework/helpers/MathUtils.h"
#include "games/ringboy/FieldOfView.h"
#include "games/ringboy/VisibilityChecker.h"

using RingBoyGame::FieldOfView;
using RingBoyGame::VisibilityChecker;
using RingBoyGame::VisibleArc;

namespace {

// A cone on a node of its own, looking from eye at `facing` degrees (ground angle) over a map.
struct Cone {
    engine::World world;
    engine::Node* node;
    engine::MeshFilter* filter;
    FieldOfView* fov;
    std::shared_ptr<VisibilityChecker> map;

    explicit Cone(std::shared_ptr<VisibilityChecker> map) : map(std::move(map)) {
        engine::Scene* scene = world.CreateDetachedScene("Cone");
        node = scene->CreateNode("ViewCone");
        filter = node->AddComponent<engine::MeshFilter>();
        fov = node->AddComponent<FieldOfView>();
        fov->viewMeshFilter = filter;
        world.ActivateScene(scene);
    }
    void Look(glm::vec2 eye, float facing, float angle, float range) {
        node->SetPosition({eye.x, 0.03f, eye.y});
        // A heading h looks along (sin h, cos h); the ground angle of that is 90 - h.
        node->SetEulerAngles({0, 90 - facing, 0});
        fov->Init(map, angle, range);
        fov->UpdateVisibility();
    }
};

std::shared_ptr<VisibilityChecker> Room(int width, int height, std::vector<std::vector<glm::vec2>> obstacles = {}) {
    auto map = std::make_shared<VisibilityChecker>(width, height);
    for (const auto& o : obstacles) map->AddPolygon(o);
    map->SetupFinalize();
    return map;
}

double Width(const std::vector<VisibleArc>& arcs) {
    double total = 0;
    for (const VisibleArc& arc : arcs) total += arc.angleRange.y - arc.angleRange.x;
    return total;
}

// Whether angle lies in the cone of `opening` degrees around facing.
bool InCone(double angle, double facing, double opening) {
    const double off = std::remainder(angle - facing, 360.0);
    return std::abs(off) <= opening / 2 + 1e-6;
}

struct Clip {
    const char* name;
    float facing, opening;
};

void PrintTo(const Clip& clip, std::ostream* out) { *out << clip.name; }

class ConeClipping : public ::testing::TestWithParam<Clip> {};

// In the open the arcs around the eye cover the whole circle, so the cut arcs must cover exactly the
// cone: nothing of it lost, nothing outside it kept, still sorted for the sight test.
TEST_P(ConeClipping, KeepsExactlyTheConeOfTheWholeView) {
    const Clip& c = GetParam();
    Cone cone(Room(20, 20));
    cone.Look({10, 10}, c.facing, c.opening, 50);
    const auto& arcs = cone.fov->visibleArcs;
    EXPECT_NEAR(Width(arcs), std::min(c.opening, 360.0f), 1e-3);
    for (size_t i = 0; i < arcs.size(); ++i) {
        const glm::dvec2 r = arcs[i].angleRange;
        EXPECT_TRUE(InCone((r.x + r.y) / 2, c.facing, c.opening)) << "arc " << i << " [" << r.x << ", " << r.y << "]";
        if (i > 0) {
            EXPECT_GE(r.x, arcs[i - 1].angleRange.y - 1e-9) << "arc " << i;
        }
        // Its points are where its bounding rays meet the room's walls.
        for (const auto& [angle, point] : {std::pair{r.x, arcs[i].rightPoint}, std::pair{r.y, arcs[i].leftPoint}}) {
            const glm::vec2 offset = point - glm::vec2(10, 10);
            EXPECT_NEAR(std::remainder(Helpers::MathUtils::GetNormalizeAngleDouble(glm::dvec2(offset)) - angle, 360.0), 0, 1e-3);
            EXPECT_TRUE(std::abs(point.x - 0) < 1e-3 || std::abs(point.x - 20) < 1e-3 || std::abs(point.y - 0) < 1e-3 ||
                        std::abs(point.y - 20) < 1e-3);
        }
    }
    // Straight ahead is seen, and behind a cone narrower than the circle is not.
    const auto facingAngle = static_cast<float>(Helpers::MathUtils::NormalizeAngleDouble(double(c.facing)));
    EXPECT_TRUE(cone.fov->IsInView(facingAngle, 3));
    if (c.opening < 350) {
        EXPECT_FALSE(cone.fov->IsInView(static_cast<float>(Helpers::MathUtils::NormalizeAngleDouble(c.facing + 180.0)), 3));
    }
}

INSTANTIATE_TEST_SUITE_P(
    FieldOfView, ConeClipping,
    ::testing::Values(Clip{"North90", 90, 90}, Clip{"EastAcrossZero90", 0, 90}, Clip{"JustBelowZero", 350, 60},
                      Clip{"JustAboveZero", 10, 60}, Clip{"Wide300", 90, 300}, Clip{"WideAcrossZero250", 20, 250},
                      Clip{"AlmostAround359", 180, 359}, Clip{"AllAround", 37, 360}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldOfView, TheFanReachesTheWallsButNoFartherThanTheRange) {
    Cone cone(Room(20, 20));
    cone.Look({10, 10}, 90, 120, 4);
    const engine::Mesh* mesh = cone.filter->OwnMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->vertices.size(), 3u);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    float farthest = 0;
    for (const auto& v : mesh->vertices) {
        farthest = std::max(farthest, glm::length(glm::vec2(v.position.x, v.position.z)));
        EXPECT_NEAR(glm::length(v.uv), glm::length(glm::vec2(v.position.x, v.position.z)) / 4, 1e-4) << "uv is offset / range";
    }
    EXPECT_NEAR(farthest, 4, 1e-3);
    // Facing north the fan lies along the node's forward, +z, in the node's own frame.
    for (const auto& v : mesh->vertices) EXPECT_GE(v.position.z, -1e-4f);

    // Close to a wall the wall bounds it: nothing is drawn beyond the wall 1 unit ahead.
    cone.Look({10, 19}, 90, 120, 4);
    for (const auto& v : cone.filter->OwnMesh()->vertices) EXPECT_LE(v.position.z, 1 + 1e-3f);
}

TEST(FieldOfView, SightStopsAtTheRangeAndAtWallsAndCountsTheWallItself) {
    // A pillar 4 units east of the eye.
    Cone cone(Room(20, 20, {{{14, 9}, {15, 9}, {15, 11}, {14, 11}}}));
    EXPECT_FALSE(cone.fov->IsInView(0, 1)) << "nothing is seen before the first update";
    cone.Look({10, 10}, 0, 90, 6);
    EXPECT_TRUE(cone.fov->IsInView(0, 3.9f));
    EXPECT_TRUE(cone.fov->IsInView(0, 4.0f)) << "a point on the wall itself is seen";
    EXPECT_FALSE(cone.fov->IsInView(0, 4.1f)) << "behind the pillar";
    EXPECT_TRUE(cone.fov->IsInView(40, 6.0f));
    EXPECT_FALSE(cone.fov->IsInView(40, 6.01f)) << "beyond the range, with no wall between";
    EXPECT_FALSE(cone.fov->IsInView(180, 1)) << "behind the guard";
}

TEST(FieldOfView, AGuardWhoseEyeIsInsideAWallSeesNothing) {
    Cone cone(Room(20, 20, {{{14, 9}, {15, 9}, {15, 11}, {14, 11}}}));
    cone.Look({14.5f, 10}, 0, 90, 6);
    EXPECT_TRUE(cone.fov->visibleArcs.empty());
    EXPECT_EQ(cone.filter->OwnMesh()->vertices.size(), 1u) << "only the fan's centre";
    EXPECT_FALSE(cone.fov->IsInView(0, 0.1f));
}

}  // namespace
