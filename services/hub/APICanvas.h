// The hub's canvas: the first child of the hub's object, an overlay canvas drawn on top of every screen of
// the game. It holds the full-screen loading overlay, the simulated advertisement views and the services'
// popups (no network, new version). Main thread only.
#pragma once

class GameObject;
class Text;
class Transform;

namespace Loomkit::APIs::Scripts {

class APICanvas {
public:
    /// Drawn above the game's canvases.
    static constexpr int kSortingOrder = 30000;

    /// The full-screen loading overlay: its root (inactive when built) and its caption.
    struct Overlay {
        GameObject* root = nullptr;
        Text* caption = nullptr;
    };

    /// Makes the canvas as the first child of `hub` (with its own pointer raycaster) and returns it.
    static GameObject* Build(GameObject* hub);
    /// Makes the loading overlay under `canvas`: a dark panel that stops every press, with a caption.
    static Overlay BuildLoadingOverlay(Transform* canvas);
};

}  // namespace Loomkit::APIs::Scripts
