/*
 * Holds the journal and the tables that tie the test components to data: enum names, Mover's
 * fields and the registered type names. The loader finds a component by its registered name, then
 * its fields through Describe.
 */
#include "SceneTestSupport.h"

namespace scenetest {

// Built on first use and shared by all Probes, so entries stay until a test or a new SceneWorld
// clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The unnamed parameter just picks the overload by type; "ANGRY" maps to 3.
const std::vector<std::pair<std::string, int>>& EnumNames(Mood) {
    static const std::vector<std::pair<std::string, int>> names = {{"CALM", 0}, {"ANGRY", 3}};
    return names;
}

// These strings are the keys the data uses, so renaming one breaks the fixtures and the expected
// messages. A key not listed, such as "speeed", is reported as an unknown field.
void Mover::Describe(engine::TypeBuilder& t) {
    t.Field<&Mover::flying>("flying")
        .Field<&Mover::lives>("lives")
        .Field<&Mover::speed>("speed")
        .Field<&Mover::weight>("weight")
        .Field<&Mover::label>("label")
        .Field<&Mover::size>("size")
        .Field<&Mover::offset>("offset")
        .Field<&Mover::tint>("tint")
        .Field<&Mover::turn>("turn")
        .Field<&Mover::area>("area")
        .Field<&Mover::mood>("mood")
        .Field<&Mover::otherMood>("otherMood")
        .Field<&Mover::steps>("steps")
        .Field<&Mover::path>("path")
        .Field<&Mover::home>("home")
        .Field<&Mover::target>("target")
        .Field<&Mover::counter>("counter")
        .Field<&Mover::spawn>("spawn")
        .Field<&Mover::onHit>("onHit");
}

}  // namespace scenetest

// The quoted names are what "type" holds in the data and what error messages print.
ENGINE_REGISTER_COMPONENT(scenetest::Probe, "SceneTest.Probe")
ENGINE_REGISTER_COMPONENT(scenetest::Counter, "SceneTest.Counter")
ENGINE_REGISTER_COMPONENT(scenetest::Picky, "SceneTest.Picky")
ENGINE_REGISTER_COMPONENT(scenetest::Mover, "SceneTest.Mover")
