// The rating popup: one to five stars over four pages (the question with the stars, submit, feedback for
// low ratings, thanks). Five stars send the player to this app's page in the store. Its star and page
// buttons are wired by its template; the home settings' rate button opens it. Main thread only.
//
// The store address is the setting "StoreLinkPrefix" of the table "StoreSettings" (an https address ending
// in the store's app-details query) followed by the app's package identifier.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/canvas/BaseUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::GamePlay::UI {

class RatePopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(RatePopup, "LoomkitSample.GamePlay.UI.RatePopup")
public:
    static constexpr int kStarCount = 5;
    /// Scaled seconds the thanks page shows before the popup closes.
    static constexpr float kThanksSeconds = 3.0f;
    /// The preference key of the rated mark.
    static constexpr const char* kRatedTimeKey = "RatedTime";
    /// The table of the store address, and the address used when it is missing or not https.
    static constexpr const char* kStoreSettings = "StoreSettings";
    static constexpr const char* kDefaultStoreLinkPrefix = "https://store.example.com/store/apps/details?id=";

    // Set by the popup's template.
    /// The filled stars, index 0..4 (shown up to the chosen one).
    std::array<Ref<GameObject>, kStarCount> buttonStars;
    /// The pages: question with the stars, submit, feedback, thanks.
    Ref<GameObject> request1, request2, request3, request4;

    /// The chosen star, 0..4.
    int32_t rateIndex = 0;

    /// The store's page of this app: the store setting (when it is a plain https address; else the
    /// default, logged) followed by the app's package identifier.
    static std::string StoreAddress();

    /// Shows the stars up to `index` and chooses it; an index outside 0..4 logs and changes nothing.
    void StarClick(int index);
    /// The rated marks; one to four stars lead to the feedback page, five close the popup and open the
    /// store's page. Nothing until a star has been chosen.
    void SubmitRequest2();
    /// Feedback sent: the rated marks, the thanks page, and the popup closes 3 scaled seconds later.
    void SendClick();
    /// Closes the popup.
    void Close();
    /// Does nothing.
    void RateMe() {}

    /// Whether a star has been chosen in this opening.
    bool HasRating() const { return _hasRating; }

protected:
    /// Page 1 only, no star, no rating.
    void OnEnable() override;

private:
    static void MarkRated();
    Routine CloseLater();

    bool _hasRating = false;
};

}  // namespace LoomkitSample::GamePlay::UI
