// The strip of promoted games' icons on a screen: when it starts, and only while the remote switch
// "ShowMoregameVictory" is on, it makes one slot per usable game whose icon has arrived and scrolls so the
// first slot sits where the content began.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/cross_promotion/MoregameInfor.h"

class MoregameScrollSlotController;

class MoregameScrollController : public MonoBehaviour {
    ORCHARD_TYPE(MoregameScrollController, "MoregameScrollController")

public:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> contentRect;
    std::vector<MoregameInfor> moregameInfos;
    std::vector<Ref<MoregameScrollSlotController>> listMoregameScrollSlotControl;
    /// The slot template (a registered prefab name).
    std::string moreGameSlotTemplate;

    /// Makes the slots again (what starting does).
    void Fill();

protected:
    void Start() override;
};
