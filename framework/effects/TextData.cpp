/*
 * Keeps a label in step with the game data. While enabled it listens for UpdateData, and each
 * event leads to Refresh, which reads the value chosen by textType afresh and takes nothing from
 * the event itself. The subscription lasts from OnEnable to OnDisable.
 */
#include "framework/effects/TextData.h"

#include <string>

#include "core/events/EventDispatcher.h"
#include "core/utils/AbbrevationUtility.h"
#include "framework/data/GameData.h"

namespace Loomkit::UI::Scripts::ItemUI {

namespace {

using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::Assistants::DesignPattern::Listener;
using LoomkitSample::GameDataScripts::Scripts::GameData;

}  // namespace

void TextData::OnEnable() {
    if (!txtOut) txtOut = GetComponent<TextGraphic>();
    // Events raised while this object was disabled were missed, so the text is brought up to date
    // at once.
    Refresh();
    EventDispatcher::RegisterListener(EventID::UpdateData, Listener(this, &TextData::OnUpdateData));
}

void TextData::OnDisable() {
    // The listener is rebuilt from the same object and method, which is what identifies the one
    // registered in OnEnable.
    EventDispatcher::RemoveListener(EventID::UpdateData, Listener(this, &TextData::OnUpdateData));
}

void TextData::OnUpdateData(Component*, const Loomkit::Assistants::DesignPattern::EventArgs&) {
    Refresh();
}

void TextData::Refresh() {
    TextGraphic* label = txtOut.get();
    GameData* data = GameData::Existing();
    // Without a label or existing game data the old text stays until the next refresh.
    if (!label || !data) return;
    switch (textType) {
        case TextType::Coin:
            label->SetText(Loomkit::Assistants::Helper::AbbrevationUtility::AbbreviateNumber(data->CoinFake));
            break;
        case TextType::Diamond:
            label->SetText(
                Loomkit::Assistants::Helper::AbbrevationUtility::AbbreviateNumber(data->DiamondFake));
            break;
        case TextType::Level:
            label->SetText("Level: " + std::to_string(data->CurrentLevel()));
            break;
    }
}

}  // namespace Loomkit::UI::Scripts::ItemUI
