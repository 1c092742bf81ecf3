#pragma once
// Where a native ad's parts sit in a screen layout. Scene data places the parts; nothing in this
// build fills them, since the game shows no native ads yet.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace Ads {

class NativeAdPanel : public engine::Component {
public:
    engine::Ref<engine::Node> advertiserName;
    engine::Ref<engine::Node> socialContext;
    engine::Ref<engine::Node> body;
    engine::Ref<engine::Node> sponsored;
    engine::Ref<engine::Node> mediaView;
    engine::Ref<engine::Node> iconImage;
    engine::Ref<engine::Node> callToAction;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Ads
