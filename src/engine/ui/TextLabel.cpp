/*
 * Gives the text alignments their names for data and registers the label's fields and its SetText
 * operation.
 */
#include "engine/ui/TextLabel.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

const std::vector<std::pair<std::string, int>>& EnumNames(TextAlignment) {
    static const std::vector<std::pair<std::string, int>> names = [] {
        // The order must match TextAlignment, because the index becomes the enum value:
        // "MIDDLE_CENTER" at index 4 stands for 4. Adding or reordering alignments means changing
        // this array too, along with the loop's bound of 9.
        const char* labels[] = {"TOP_LEFT",    "TOP_CENTER",    "TOP_RIGHT",   "MIDDLE_LEFT",  "MIDDLE_CENTER",
                                "MIDDLE_RIGHT", "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"};
        std::vector<std::pair<std::string, int>> list;
        for (int i = 0; i < 9; ++i) list.emplace_back(labels[i], i);
        return list;
    }();
    return names;
}

void TextLabel::Describe(TypeBuilder& t) {
    t.Field<&TextLabel::text>("text")
        .Field<&TextLabel::fontSize>("fontSize")
        .Field<&TextLabel::color>("color")
        .Field<&TextLabel::alignment>("alignment")
        .Field<&TextLabel::outline>("outline")
        .Field<&TextLabel::outlineColor>("outlineColor")
        .Operation<&TextLabel::SetText>("SetText");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::TextLabel, "TextLabel")
