// The canvas: the root of a UI hierarchy, laid over the screen (overlay) or placed in front of a camera
// among the world's sprites (camera space), and drawn through the renderer in that order. A root canvas
// is laid out again when its settings change and every frame (the screen or its camera may have moved).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SortingLayers.h"

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay = 0,  ///< drawn over everything, its world space is the screen's pixels
    ScreenSpaceCamera = 1,   ///< placed `planeDistance` in front of `worldCamera`, sorted with the sprites
    WorldSpace = 2,          ///< a rectangle in the world, seen through `worldCamera` (or the main camera)
};

class Canvas : public Component {
    ORCHARD_TYPE(Canvas, "UnityEngine.Canvas")
public:
    static constexpr float DefaultPlaneDistance = 100.0f;

    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    /// The camera of a camera-space or world-space canvas (none for an overlay).
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    /// How far in front of its camera a camera-space canvas lies (world units).
    float planeDistance() const { return _planeDistance; }
    /// A non-finite distance is logged and ignored.
    void SetPlaneDistance(float distance);

    /// The sorting layer of a camera-space or world-space canvas ("Default" at first).
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    /// Sets the layer by name; an unknown name logs an error and uses "Default".
    void SetSortingLayerName(std::string_view name);
    /// The layer's index in SortingLayers (0 when it was removed since).
    int sortingLayerIndex() const;
    /// The order in the layer (among overlay canvases: higher draws on top).
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// A nested canvas with its own sorting draws as a unit at its own layer and order.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    /// The factor from canvas units to screen pixels: the canvas scaler's when one is on, else the own.
    float scaleFactor() const;
    /// The own factor (used without a scaler); a non-positive or non-finite value is logged and ignored.
    void SetScaleFactor(float factor);
    /// Pixels per unit of sprites at their native size (the scaler's, 100 without one).
    float referencePixelsPerUnit() const;

    /// No enabled canvas above this one.
    bool isRootCanvas() const;
    /// The topmost enabled canvas of this hierarchy (this one when it is the root).
    Canvas* rootCanvas() const;
    /// The canvas whose draw order this one's graphics take part in: the nearest with its own sorting, or
    /// the root.
    Canvas* sortingCanvas() const;
    /// The canvas object's rectangle (nullptr when the object was made with a plain transform).
    RectTransform* rectTransform() const;

    /// Drawn over everything: an overlay canvas, or a camera-space one without a live camera.
    bool drawsAsOverlay() const;
    /// The camera through which screen points reach this canvas (nullptr for an overlay).
    Camera* eventCamera() const;
    /// The rank of an overlay canvas in drawing order (0 first); -1 for other canvases.
    int renderOrder() const;
    /// Every graphic this canvas draws (its own and nested canvases' without their own sorting), in draw
    /// order: parents before children, siblings in order. Inactive objects and disabled graphics are left
    /// out.
    std::vector<Graphic*> DrawList() const;

    /// Every enabled canvas on an active object, in the order they were enabled.
    static std::vector<Canvas*> ActiveCanvases();
    /// Lays every root canvas over the screen (or in front of its camera), brings every rectangle below
    /// it up to date and runs the layout pass. The event system and the drawing run it every frame.
    static void ForceUpdateCanvases();
    /// Submits every canvas to the renderer (the renderer's UI pass calls it each frame).
    static void SubmitAll();

    /// Hooks the canvases' drawing into the renderer (once per program).
    void Awake() override;
    /// Registers the canvas and lays it out at once.
    void OnEnable() override;
    /// Unregisters it: it is neither drawn nor hit until enabled again.
    void OnDisable() override;

private:
    void UpdateRootLayout();

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = DefaultPlaneDistance;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    bool _warnedPlainTransform = false;
};
