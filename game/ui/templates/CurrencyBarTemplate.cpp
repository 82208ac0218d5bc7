// The currency bar of home and the HUD: a dark pill with the coin (where flying coins land), the coin
// counter and a plus mark; a tap anywhere on it opens the coin shop.
#include "framework/effects/TextData.h"
#include "framework/popups/CurrencyManager.h"
#include "game/art/HomeArt.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"

namespace LoomkitSample::GamePlay::UI::Templates {

using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;

CurrencyManager* BuildCurrencyBar(Transform* parent, Vector2 anchor, Vector2 position) {
    Button* bar = Kit::MakeButton("CurrencyBar", parent, Art::CurrencyBarSprite, anchor, position,
                                  kCurrencyBarSize, true);
    Transform* barT = bar->transform();
    Image* coin = Kit::MakeImage("Coin", barT, "Coin", {0.0f, 0.5f}, {0, 0}, {88, 88});
    coin->rectTransform()->SetPivot({0.0f, 0.5f});
    coin->SetPreserveAspect(true);
    Text* count = Kit::MakePlacedText("CoinTxt", barT, "0", 44, Color::white(), {0.0f, 0.5f}, {100, 0},
                                      {kCurrencyBarSize.x - 180, 70});
    count->SetAlignment(TextAnchor::MiddleLeft);
    auto* counter = count->gameObject()->AddComponent<Loomkit::UI::Scripts::ItemUI::TextData>();
    counter->textType = Loomkit::UI::Scripts::ItemUI::TextType::Coin;
    counter->txtOut = count;
    Kit::MakeImage("Plus", barT, "Icon/Plus", {1.0f, 0.5f}, {-12, 0}, {56, 56})
        ->rectTransform()
        ->SetPivot({1.0f, 0.5f});

    auto* currency = bar->gameObject()->AddComponent<CurrencyManager>();
    currency->coinButton = bar;
    currency->posCoin = coin->rectTransform();
    return currency;
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
