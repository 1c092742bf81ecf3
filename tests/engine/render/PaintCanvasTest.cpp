/*
 * Stamps a brush onto a PaintCanvas and reads the pixels back from its Texture. PaintUV takes a
 * texture coordinate and also marks a cell of a coarse grid, whose marked cells GetTotalNumber
 * counts. PaintHit takes the coordinate from a ray hit and leaves that count alone, while
 * PaintNearest finds it from a world position and the node's mesh.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PaintCanvas.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Holds a 100 x 50 canvas together with the World that keeps it alive. The node is hidden while
// the fields are set, so the canvas is enabled with its final size and colour.
struct Canvas {
    Canvas() {
        Node* node = world.CreateScene("Level")->CreateNode("Surface");
        node->SetActive(false);
        canvas = node->AddComponent<PaintCanvas>();
        canvas->width = 100;
        canvas->height = 50;
        canvas->baseColor = {0.4f, 0.2f, 0, 1};
        node->SetActive(true);
    }
    // The pixel at a texture coordinate, as 0..255 channels.
    glm::ivec4 At(glm::vec2 uv) const {
        // Pixels are four bytes each, row by row: (0.5, 0.5) is column 50 of row 25, at byte (25 *
        // 100 + 50) * 4 = 10200. A coordinate of 1 is held to the last pixel; negative ones must
        // not be passed.
        const Texture& picture = *canvas->Picture();
        const int x = std::min(static_cast<int>(uv.x * picture.Width()), picture.Width() - 1);
        const int y = std::min(static_cast<int>(uv.y * picture.Height()), picture.Height() - 1);
        const std::uint8_t* p = &picture.Pixels()[(static_cast<size_t>(y) * picture.Width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    World world;
    PaintCanvas* canvas = nullptr;
};

// The canvas's base colour as bytes: 0.4 * 255 = 102 and 0.2 * 255 = 51.
const glm::ivec4 BASE{102, 51, 0, 255};
const glm::ivec4 WHITE{255, 255, 255, 255};

PaintBrush Brush(float radius = 0.1f) {
    PaintBrush brush;
    brush.radius = radius;
    brush.color = {1, 1, 1, 1};
    brush.hardness = 0.5f;
    return brush;
}

}  // namespace

TEST(PaintCanvas, AStampPaintsItsDiscErasingGivesTheBaseBackAndEveryChangeIsANewRevision) {
    Canvas c;
    ASSERT_NE(c.canvas->Picture(), nullptr);
    EXPECT_EQ(c.At({0.3f, 0.6f}), BASE);
    const std::uint64_t start = c.canvas->Picture()->Revision();

    EXPECT_TRUE(c.canvas->PaintUV(Brush(), {0.3f, 0.6f}));
    EXPECT_EQ(c.At({0.3f, 0.6f}), WHITE) << "full strength inside the hard part";
    // The radius of 0.1 is 10 pixels on a width of 100. This point is 8.5 pixels out, in the soft
    // part; the next is 12 pixels out, and the one below it 0.25 * 50 = 12.5.
    const glm::ivec4 rim = c.At({0.3f + 0.085f, 0.6f});
    EXPECT_GT(rim.r, BASE.r);
    EXPECT_LT(rim.r, 255) << "the rim fades";
    EXPECT_EQ(c.At({0.3f + 0.12f, 0.6f}), BASE) << "outside the radius";
    EXPECT_EQ(c.At({0.3f, 0.6f + 0.25f}), BASE) << "the radius is a share of the width, in pixels both ways";
    EXPECT_GT(c.canvas->Picture()->Revision(), start);

    EXPECT_TRUE(c.canvas->PaintUV(Brush(), {0.3f, 0.6f}, true));
    EXPECT_EQ(c.At({0.3f, 0.6f}), BASE);
    EXPECT_FALSE(c.canvas->PaintUV(Brush(), {3, 3})) << "wholly outside the picture";

    c.canvas->PaintUV(Brush(), {0.8f, 0.2f});
    c.canvas->ResetCanvas();
    EXPECT_EQ(c.At({0.8f, 0.2f}), BASE);
    EXPECT_EQ(c.canvas->GetTotalNumber(), 0);
}

TEST(PaintCanvas, StampsByTextureCoordinateCountTheDistinctCellsOfATenByTenGrid) {
    // A cell is each coordinate times 10, rounded down and held to 0..9: (0.31, 0.52) falls in
    // cell (3, 5) and (0.41, 0.52) in (4, 5).
    const struct {
        std::vector<glm::vec2> stamps;
        int cells;
    } cases[] = {
        {{{0.31f, 0.52f}, {0.35f, 0.58f}, {0.39f, 0.51f}}, 1},  // three in one cell
        {{{0.31f, 0.52f}, {0.41f, 0.52f}}, 2},                 // the next cell along
        {{{0, 0}, {0.99f, 0.99f}, {1, 1}}, 2},                 // 1 falls in the last cell
        {{{-0.3f, 0.5f}, {0.05f, 0.55f}, {1.4f, 0.5f}, {0.95f, 0.52f}}, 2},  // outside clamps to the edge cells
    };
    for (const auto& c : cases) {
        Canvas canvas;
        for (const glm::vec2& uv : c.stamps) canvas.canvas->PaintUV(Brush(0.01f), uv);
        EXPECT_EQ(canvas.canvas->GetTotalNumber(), c.cells);
    }
    Canvas other;
    RaycastHit3D hit;
    hit.textureCoord = {0.5f, 0.5f};
    EXPECT_TRUE(other.canvas->PaintHit(Brush(), hit));
    EXPECT_EQ(other.At({0.5f, 0.5f}), WHITE);
    EXPECT_EQ(other.canvas->GetTotalNumber(), 0) << "only stamps by texture coordinate count";
}

TEST(PaintCanvas, TheNearestPointOfTheNodesMeshGivesTheTextureCoordinate) {
    Canvas c;
    Node* node = c.canvas->GetNode();
    node->AddComponent<MeshFilter>()->primitive = PrimitiveShape::PLANE;  // 10 x 10 on x and z, u along x, v along z
    node->SetPosition({1, 0, 0});
    glm::vec2 uv;
    // The plane reaches 5 to each side of the node at x = 1, so u = (x - 1) / 10 + 0.5 and x = 3.5
    // gives 0.75. For x = 21 the nearest point is on the edge, where u is 1.
    ASSERT_TRUE(c.canvas->NearestUV({1 + 2.5f, 3, -2.5f}, uv));  // above the plane
    EXPECT_NEAR(uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.25f, 1e-5f);
    ASSERT_TRUE(c.canvas->NearestUV({1 + 20, 0, 1}, uv));  // beyond its edge: the edge
    EXPECT_NEAR(uv.x, 1, 1e-5f);
    EXPECT_NEAR(uv.y, 0.6f, 1e-5f);
    EXPECT_TRUE(c.canvas->PaintNearest(Brush(), {1 + 2.5f, 0, -2.5f}));
    EXPECT_EQ(c.At({0.75f, 0.25f}), WHITE);
}

TEST(PaintCanvas, ASideOutOfRangeIsADataFault) {
    Canvas c;
    // Changed after the canvas was enabled: DataFault reads the fields as they stand and reports
    // both sides, though only one is out of range.
    c.canvas->width = 0;
    EXPECT_EQ(c.canvas->DataFault(), "width, height: 0 x 50; each side from 1 to 2048");
}
