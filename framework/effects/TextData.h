// A counter label: coins or diamonds as the reward effect displays them (abbreviated, "1.5K"), or the
// level. Refreshes on UpdateData while enabled. Main thread only.
#pragma once

#include <cstdint>

#include "core/events/Listener.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Text.h"

namespace Loomkit::UI::Scripts::ItemUI {

enum class TextType : int32_t { Coin = 0, Diamond = 1, Level = 2 };

class TextData : public MonoBehaviour {
    ORCHARD_TYPE(TextData, "Loomkit.UI.Scripts.ItemUI.TextData")

public:
    TextType textType = TextType::Coin;
    /// The label; unset, the label of its own object is taken when enabled.
    Ref<TextGraphic> txtOut;

    /// Shows the display counter (Coin, Diamond) or "Level: <n>".
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateData(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
};

}  // namespace Loomkit::UI::Scripts::ItemUI

ORCHARD_ENUM_NAMES(Loomkit::UI::Scripts::ItemUI::TextType,
                   {Loomkit::UI::Scripts::ItemUI::TextType::Coin, "Coin"},
                   {Loomkit::UI::Scripts::ItemUI::TextType::Diamond, "Diamond"},
                   {Loomkit::UI::Scripts::ItemUI::TextType::Level, "Level"});
