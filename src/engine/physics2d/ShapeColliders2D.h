#pragma once
// The four collider shapes. Sizes are in the node's space and scale with it.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1};  // full width and height

    void SetSize(glm::vec2 value) { size = value; }
    static void Describe(TypeBuilder& t);

protected:
    bool MakeShapes(const glm::mat3& toBody, float radiusScale, ShapeSet2D& out, std::string& why) const override;
    bool ShapeChanged() const override { return size != builtSize; }
    void KeepShape() override { builtSize = size; }

private:
    glm::vec2 builtSize{0};
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void SetRadius(float value) { radius = value; }
    static void Describe(TypeBuilder& t);

protected:
    bool MakeShapes(const glm::mat3& toBody, float radiusScale, ShapeSet2D& out, std::string& why) const override;
    bool ShapeChanged() const override { return radius != builtRadius; }
    void KeepShape() override { builtRadius = radius; }

private:
    float builtRadius = 0;
};

// A closed outline, convex or not; a concave one, or one of more than 8 points, is cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void SetPoints(std::vector<glm::vec2> value) { points = std::move(value); }
    static void Describe(TypeBuilder& t);

protected:
    bool MakeShapes(const glm::mat3& toBody, float radiusScale, ShapeSet2D& out, std::string& why) const override;
    bool ShapeChanged() const override { return points != builtPoints; }
    void KeepShape() override { builtPoints = points; }

private:
    std::vector<glm::vec2> builtPoints;
};

// An open line through the points: solid from both sides, no inside.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, 0}, {0.5f, 0}};

    void SetPoints(std::vector<glm::vec2> value) { points = std::move(value); }
    static void Describe(TypeBuilder& t);

protected:
    bool MakeShapes(const glm::mat3& toBody, float radiusScale, ShapeSet2D& out, std::string& why) const override;
    bool ShapeChanged() const override { return points != builtPoints; }
    void KeepShape() override { builtPoints = points; }

private:
    std::vector<glm::vec2> builtPoints;
};

}  // namespace engine
