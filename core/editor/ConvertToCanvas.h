// Turns a layered picture laid out as sprites (an object whose children are sprite renderers, grouped under
// plain objects) into a UI hierarchy under a new overlay canvas, and saves each layer's picture as a PNG
// file in `dir`.
//
//   auto* converter = layered->AddComponent<ConvertToCanvas>();
//   converter->SetDirectory("art/home");
//   converter->Convert({1080, 1920});
//
// The canvas object is named "Canvas"; under it an object named after the converted one is stretched over
// it, and below that every group becomes a stretched UI object of its name and every sprite an image of
// the object's name, walking each level's children from the last to the first. A group named "header",
// "footer" or "mid" is laid out as a band at the top, the bottom or the middle of its parent.
//
// An image shows a copy of its layer's pixels. It is placed where the sprite sits relative to the
// converted object, one canvas unit for each of the sprite's pixels (a scaled sprite scales its image),
// with the sprite's pivot and tint. The copy is written to `dir`/<name>.png, where the name is the object's
// with a trailing "_<digits>" group removed (so numbered copies of one layer share a file) and every
// character other than letters, digits, '-' and '_' replaced by '_': the file always lands inside `dir`.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"

class GameObject;
class SpriteRenderer;
class Transform;

namespace Loomkit::Assistants::PSDToUI::Scripts {

class ConvertToCanvas : public MonoBehaviour {
    ORCHARD_TYPE(ConvertToCanvas, "Loomkit.Assistants.PSDToUI.Scripts.ConvertToCanvas")
public:
    /// The folder the pictures are written to.
    std::string dir = "Assets/Sprites";

    /// Sets `dir`.
    void SetDirectory(const std::string& fullPath) { dir = fullPath; }
    /// Builds the canvas and the UI hierarchy for a layout made at `referenceResolution`, writing the
    /// pictures into `dir` (made when missing). A folder or file that cannot be written logs an error: the
    /// hierarchy is still built. Returns the canvas object.
    GameObject* Convert(Vector2 referenceResolution);

    /// The file name (without ".png") the picture of an object of that name is written under.
    static std::string PictureName(std::string_view objectName);

private:
    void ConvertObjectToUI(Vector2 referenceResolution, Transform* transObject, Transform* transCanvas);
    void ConvertSpriteRendererToImage(Vector2 referenceResolution, SpriteRenderer* sr, Transform* transform);
    /// Lays a group out as a "header", "footer" or "mid" band; other types change nothing.
    static void SetRectTransform(GameObject* obj, std::string_view type);
    /// Writes one picture's PNG bytes into `dir`.
    void WritePicture(const std::string& name, const std::string& bytes);

    bool _folderReady = false;  // during Convert: whether `dir` exists and may be written to
};

}  // namespace Loomkit::Assistants::PSDToUI::Scripts
