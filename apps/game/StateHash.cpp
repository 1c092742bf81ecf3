/*
 * Feeds a world's progress and its scene trees through one running hash and returns it as text.
 * StateHash adds the progress first, then hands each scene's roots to AddNode, which calls itself
 * for the children. Counts go in ahead of the items they count, so differently shaped trees do not
 * feed the same bytes. Order and width of the values are part of the result: changing either makes
 * existing recordings fail their replay.
 */
#include "StateHash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "economy/gift/GiftDisplay.h"
#include "economy/money/MetaController.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/OfflineData.h"

namespace {

class Fnv1a {
public:
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    // The length goes first to keep neighbours apart: "ab", "c" and "a", "bc" would otherwise feed
    // the same bytes.
    void AddText(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        AddBytes(text.data(), text.size());
    }
    // Hashes the number as it lies in memory, so its type's size counts; callers cast to a fixed
    // width for that reason.
    template <typename T>
        requires std::is_arithmetic_v<T>
    void Add(T number) {
        AddBytes(&number, sizeof number);
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325ull;
};

void AddNode(Fnv1a& hash, const engine::Node& node) {
    hash.AddText(node.Name());
    hash.Add(static_cast<uint8_t>(node.ActiveSelf()));
    for (float f : {node.LocalPosition().x, node.LocalPosition().y, node.LocalPosition().z, node.LocalRotation().w,
                    node.LocalRotation().x, node.LocalRotation().y, node.LocalRotation().z, node.LocalScale().x,
                    node.LocalScale().y, node.LocalScale().z}) {
        // Bits tell apart what a comparison would not: 0.0 and -0.0 hash differently.
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        hash.Add(bits);
    }
    hash.Add(static_cast<uint64_t>(node.ChildCount()));
    for (size_t i = 0; i < node.ChildCount(); ++i) AddNode(hash, *node.Child(i));
}

}  // namespace

std::string StateHash(engine::World& world, const std::string& levelResults) {
    Fnv1a hash;
    hash.Add(static_cast<int64_t>(world.GetTime().frameCount));
    if (const GameApplication* app = GameApplication::Instance()) {
        hash.Add(static_cast<uint64_t>(app->savedLevelHashes.size()));
        for (const LevelHash& level : app->savedLevelHashes) {  // a set: sorted
            hash.Add(level.low);
            hash.Add(level.high);
        }
    }
    MetaController* meta = MetaController::Instance();
    // A missing controller hashes like one with no money.
    hash.Add(static_cast<int32_t>(meta ? meta->Money() : 0));
    hash.Add(static_cast<int32_t>(Tarvex::OfflineData(&world).GetInt(GiftDisplay::CURRENTPERCENT, 0)));
    hash.AddText(levelResults);
    hash.Add(static_cast<uint64_t>(world.SceneCount()));
    for (size_t s = 0; s < world.SceneCount(); ++s) {
        const engine::Scene& scene = *world.SceneAt(s);
        hash.AddText(scene.Name());
        hash.Add(static_cast<uint64_t>(scene.RootCount()));
        for (size_t r = 0; r < scene.RootCount(); ++r) AddNode(hash, *scene.Root(r));
    }
    // Sixteen digits and the terminating null; small values are padded, so 255 gives
    // 00000000000000ff.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return digits;
}
