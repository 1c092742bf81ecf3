// Camera projections. They sit with the input tests because touches reach the world through them.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"

using namespace engine;

namespace {

// Checks that camera conversions between screen and world points agree with hand-worked values and
// with each other. Screen points carry pixels in x and y, counted from the bottom left, and the
// depth in front of the camera in z. The first test fixes absolute numbers for one orthographic
// camera, and the second sends points out and back through several poses. The last covers how the
// main camera is picked among scenes.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace

TEST(Camera, OrthographicSeesThePlaneWithXRightAndYUp) {
    World world;
    Node* n = world.CreateScene("Level")->CreateNode("Camera");
    n->SetPosition({1, 2, -10});
    auto* camera = n->AddComponent<Camera>();
    camera->orthographicSize = 5;
    // The size is half the view's height, so the width follows from the aspect: 5 * 1080 / 1920 =
    // 2.8125 units each side of the centre.
    const float halfWidth = 5.0f * 1080 / 1920;

    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {1, 2, 0}, 1e-4f, "centre");
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 10}), {1 + halfWidth, 7, 0}, 1e-4f, "top right corner");
    // Depth counts from the camera, not from z = 0: 4 - (-10) = 14. The tolerance is looser
    // because x and y are now pixels, 192 to a unit.
    ExpectNear(camera->WorldToScreenPoint({1 - halfWidth, -3, 4}), {0, 0, 14}, 1e-2f, "bottom left corner");
    const Ray ray = camera->ScreenPointToRay({0, 1920});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "every ray is parallel");
    ExpectNear(ray.origin, {1 - halfWidth, 7, -10 + camera->nearPlane}, 1e-4f, "from the near plane");
}

TEST(Camera, ProjectionsRoundTrip) {
    struct Case {
        const char* name;
        CameraProjection projection;
        glm::vec3 position;
        glm::vec3 euler;  // degrees
    };
    const Case cases[] = {
        {"orthographic 2D", CameraProjection::ORTHOGRAPHIC, {0, 0, -10}, {0, 0, 0}},
        {"orthographic rolled", CameraProjection::ORTHOGRAPHIC, {3, -1, -5}, {0, 0, 30}},
        {"perspective straight", CameraProjection::PERSPECTIVE, {0, 0, -10}, {0, 0, 0}},
        {"perspective looking down on a 3D level", CameraProjection::PERSPECTIVE, {0, 12, -8}, {50, 20, 0}},
    };
    const glm::vec3 screenPoints[] = {{540, 960, 10}, {0, 0, 3}, {1080, 1920, 25}, {100, 1500, 0.5f}};
    for (const Case& c : cases) {
        World world;
        world.AddSystem(std::make_unique<Screen>(1080, 1920));
        Node* n = world.CreateScene("Level")->CreateNode("Camera");
        n->SetPosition(c.position);
        n->SetEulerAngles(c.euler);
        auto* camera = n->AddComponent<Camera>();
        camera->projection = c.projection;
        for (const glm::vec3& s : screenPoints) {
            const glm::vec3 world = camera->ScreenToWorldPoint(s);
            ExpectNear(camera->WorldToScreenPoint(world), s, 1e-2f, c.name);
            // The ray through a screen point passes through every depth of that point.
            const Ray ray = camera->ScreenPointToRay(s);
            // The distance is unsigned and starts at the ray's origin, so this finds the point
            // again only if the direction has unit length and the point is not behind the origin.
            const glm::vec3 onRay = ray.At(glm::length(world - ray.origin));
            ExpectNear(onRay, world, 1e-3f, std::string(c.name) + " ray");
            // And the ground plane is hit where the camera sees it.
            const glm::vec3 hit = camera->ScreenToPlaneZ(glm::vec2(s), 0);
            EXPECT_NEAR(hit.z, 0, 1e-4f) << c.name;
            // Depth is zeroed on both sides because the hit has its own: from z = -10 looking
            // straight ahead it is 10 deep, even for the screen point given with depth 3.
            ExpectNear(glm::vec3(glm::vec2(camera->WorldToScreenPoint(hit)), 0), glm::vec3(glm::vec2(s), 0), 1e-2f,
                       std::string(c.name) + " plane");
        }
    }
}

TEST(Camera, MainIsTheNewestActiveCameraMarkedMain) {
    World world;
    auto* shell = world.CreateScene("Shell")->CreateNode("UiCamera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), nullptr) << "no camera is marked";
    shell->isMain = true;
    EXPECT_EQ(Camera::Main(world), shell);
    Scene* level = world.CreateScene("Level");
    auto* levelCamera = level->CreateNode("Camera")->AddComponent<Camera>();
    levelCamera->isMain = true;
    // Newest of all but not marked, so it must not displace the level's camera.
    level->CreateNode("Minimap")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), levelCamera);
    levelCamera->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::Main(world), shell);
}
