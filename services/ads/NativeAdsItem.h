// What a native advertisement panel is made of, as the designers lay it out; no behaviour.
#pragma once

#include <vector>

#include "core/enums/AnalyticID.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Loomkit::APIs::Scripts::Ads {

/// What a native advertisement panel is made of; no behaviour.
class NativeAdsItem : public MonoBehaviour {
    ORCHARD_TYPE(NativeAdsItem, "Loomkit.APIs.Scripts.Ads.NativeAdsItem")

public:
    AnalyticID::KeyAds Key = AnalyticID::KeyAds::none;
    GameObject* panel = nullptr;
    /// Hidden with the panel.
    std::vector<GameObject*> listObjectHide;
    Image* icon = nullptr;
    Image* mainImage = nullptr;
    MonoBehaviour* mainImageAspectFitter = nullptr;
    Image* adChoicesIcon = nullptr;
    Text* headline = nullptr;
    Text* callToAction = nullptr;
    Text* advertiser = nullptr;
    TextMeshProUGUI* headlineRich = nullptr;
    TextMeshProUGUI* callToActionRich = nullptr;
    TextMeshProUGUI* advertiserRich = nullptr;
    bool loadOnEnable = true;
};

}  // namespace Loomkit::APIs::Scripts::Ads
