/*
 * Registers the panel's node references with the engine under the text names that scene data uses,
 * so a name changed here no longer matches scenes written with the old one.
 */
#include "ads/NativeAdPanel.h"

namespace Ads {

void NativeAdPanel::Describe(engine::TypeBuilder& t) {
    t.Field<&NativeAdPanel::advertiserName>("advertiserName")
        .Field<&NativeAdPanel::socialContext>("socialContext")
        .Field<&NativeAdPanel::body>("body")
        .Field<&NativeAdPanel::sponsored>("sponsored")
        .Field<&NativeAdPanel::mediaView>("mediaView")
        .Field<&NativeAdPanel::iconImage>("iconImage")
        .Field<&NativeAdPanel::callToAction>("callToAction");
}

}  // namespace Ads

ENGINE_REGISTER_COMPONENT(Ads::NativeAdPanel, "Ads.NativeAdPanel")
