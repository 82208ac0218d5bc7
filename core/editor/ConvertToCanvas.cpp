/*
 * Walks a sprite hierarchy depth first and builds a matching UI tree, copying each sprite's pixels
 * into one texture that feeds both the image and the PNG file. Convert sets up the canvas and
 * tests the folder once, then starts the recursive walk, which hands sprites to the image builder
 * and descends into other children. The folder test's result travels in _folderReady, so an
 * unusable folder costs the files but not the hierarchy.
 */
#include "core/editor/ConvertToCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/FileIO.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::Assistants::PSDToUI::Scripts {

namespace {

// Anchors 0 to 1, pivot in the middle, no size or offset of its own: the rectangle covers its parent.
void Stretch(RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

GameObject* CreateStretched(const std::string& name, Transform* parent) {
    GameObject* obj = GameObject::CreateWith<RectTransform>(name, parent);
    Stretch(RectTransform::Of(obj));
    return obj;
}

// A copy of the sprite's pixel rectangle as a texture of its own (nullptr, logged, when there is none).
TexturePtr CopyPixels(const Sprite& sprite) {
    const Texture& source = *sprite.texture();
    const Rect r = sprite.rect();
    // The corner is floored and the size rounded, then both are clamped to the source so the row
    // copies below stay inside it. In a texture 100 wide, x 90.6 with width 20 gives x0 90 and w
    // 10.
    const int x0 = std::clamp(int(std::floor(r.x)), 0, source.width());
    const int y0 = std::clamp(int(std::floor(r.y)), 0, source.height());
    const int w = std::clamp(int(std::lround(r.width)), 0, source.width() - x0);
    const int h = std::clamp(int(std::lround(r.height)), 0, source.height() - y0);
    TexturePtr copy = Texture::Create(w, h);  // an empty size is logged there
    if (!copy) return nullptr;
    const SDL_Surface* from = source.surface();
    SDL_Surface* to = copy->surface();
    // Surfaces store rows top down; the rectangle counts rows bottom up.
    for (int row = 0; row < h; ++row) {
        // With a source height of 10, y0 2 and h 3, row 0 reads surface row 7 and writes row 2,
        // while row 2 reads row 5 and writes row 0.
        const int fromRow = source.height() - 1 - (y0 + row);
        const int toRow = h - 1 - row;
        // Each surface steps by its own pitch, since rows may be padded. The copy assumes four
        // bytes per pixel and the same channel order on both sides.
        std::memcpy(static_cast<unsigned char*>(to->pixels) + size_t(toRow) * size_t(to->pitch),
                    static_cast<const unsigned char*>(from->pixels) + size_t(fromRow) * size_t(from->pitch) +
                        size_t(x0) * 4,
                    size_t(w) * 4);
    }
    // The pixels went straight into the surface, so the texture has to be told of them.
    copy->MarkChanged();
    return copy;
}

// Each axis of `a` over the same axis of `b` (1 where `b` is 0).
Vector3 Ratio(Vector3 a, Vector3 b) {
    const auto over = [](float x, float y) { return y != 0 ? x / y : 1.0f; };
    return {over(a.x, b.x), over(a.y, b.y), over(a.z, b.z)};
}

}  // namespace

std::string ConvertToCanvas::PictureName(std::string_view objectName) {
    // Only the last number group goes: "leaf_2_13" becomes "leaf_2". It is cut before other
    // characters are replaced, so "leaf 12" keeps its digits as "leaf_12".
    static const std::regex trailingNumber("(_\\d+)$");
    std::string name = std::regex_replace(std::string(objectName), trailingNumber, "");
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           u == '-' || u == '_';
        if (!plain) c = '_';
    }
    // A name such as "_7" is nothing but suffix and would otherwise leave an empty file name.
    if (name.empty()) name = "_";
    return name;
}

GameObject* ConvertToCanvas::Convert(Vector2 referenceResolution) {
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(referenceResolution);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<GraphicRaycaster>();

    GameObject* root = CreateStretched(name(), canvasObject->transform());

    _folderReady = false;
    if (dir.empty()) {
        Debug::LogError("ConvertToCanvas: no folder is set for the pictures; none is written");
    } else if (FileResult made = FileIO::EnsureFolder(dir); !made) {
        Debug::LogError("ConvertToCanvas: the pictures are not written: " + made.error);
    } else {
        _folderReady = true;
    }

    // The walk starts at the children, so a sprite renderer on the converted object itself yields
    // no image.
    ConvertObjectToUI(referenceResolution, transform(), root->transform());
    _folderReady = false;
    return canvasObject;
}

void ConvertToCanvas::ConvertObjectToUI(Vector2 referenceResolution, Transform* transObject,
                                        Transform* transCanvas) {
    // The walk reads the children as they are now: what it makes goes under the canvas, not here.
    const std::vector<Transform*> children = transObject->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* child = (*it)->gameObject();
        if (auto* sr = child->GetComponent<SpriteRenderer>()) {
            ConvertSpriteRendererToImage(referenceResolution, sr, transCanvas);
            // A sprite ends its branch: objects beneath it are not visited.
            continue;
        }
        GameObject* group = CreateStretched(child->name(), transCanvas);
        // Must follow the stretch: a band overrides the anchors, size and position but relies on
        // the centred pivot set there.
        SetRectTransform(group, child->name());
        ConvertObjectToUI(referenceResolution, *it, group->transform());
    }
}

void ConvertToCanvas::ConvertSpriteRendererToImage(Vector2, SpriteRenderer* sr, Transform* transform) {
    const std::string& objectName = sr->gameObject()->name();
    const SpritePtr& sprite = sr->sprite();
    // Both early returns come before the UI object is created, so a skipped sprite leaves no empty
    // object behind.
    if (!sprite) {
        Debug::LogWarning("ConvertToCanvas: '" + LogEscape(objectName) + "' has no sprite; it is left out");
        return;
    }
    TexturePtr pixels = CopyPixels(*sprite);
    if (!pixels) return;
    const std::string fileName = PictureName(objectName);

    GameObject* obj = GameObject::CreateWith<RectTransform>(objectName, transform);
    auto* image = obj->AddComponent<Image>();
    image->SetSprite(Sprite::Create(fileName, pixels, sprite->pivot(), sprite->pixelsPerUnit()));
    image->SetColor(sr->color());
    RectTransform* rect = RectTransform::Of(obj);
    const Transform* origin = this->transform();
    // Position and scale are taken relative to the converted object, so moving or scaling the
    // whole layout does not alter the result. At 100 pixels per unit, a local x of 1.5 lands at
    // 150; a picture 64 pixels wide with a scale ratio of 2 becomes 128 wide.
    const Vector3 local = origin->InverseTransformPoint(sr->transform()->position());
    const Vector3 scale = Ratio(sr->transform()->lossyScale(), origin->lossyScale());
    const float ppu = sprite->pixelsPerUnit();
    rect->SetPivot(sprite->pivot());
    rect->SetSizeDelta({float(pixels->width()) * scale.x, float(pixels->height()) * scale.y});
    rect->SetAnchoredPosition({local.x * ppu, local.y * ppu});

    // The image is complete by now; from here on a failure loses only the file.
    if (!_folderReady) return;
    PngBytes png = EncodePng(*pixels);
    if (!png.ok) {
        Debug::LogError("ConvertToCanvas: the picture of '" + LogEscape(objectName) +
                        "' is not written: " + png.error);
        return;
    }
    // Objects "leaf_1" and "leaf_2" both write leaf.png, and the later write replaces the earlier
    // one.
    WritePicture(fileName, png.bytes);
}

void ConvertToCanvas::WritePicture(const std::string& name, const std::string& bytes) {
    // Expects a name from PictureName, which holds no separators or dots that could change the
    // path.
    const std::filesystem::path path = std::filesystem::path(dir) / (name + ".png");
    if (FileResult written = FileIO::ReplaceAtomic(path, bytes); !written)
        Debug::LogError("ConvertToCanvas: the picture '" + name + "' is not written: " + written.error);
}

void ConvertToCanvas::SetRectTransform(GameObject* obj, std::string_view type) {
    RectTransform* rect = RectTransform::Of(obj);
    if (!rect) return;
    float anchorY = 0, positionY = 0, height = 0;
    // The match is exact and case-sensitive; any other name keeps its stretched layout.
    if (type == "header") {
        // The centre sits 150 below the parent's top edge, so a height of 300 reaches exactly up
        // to that edge. The footer mirrors this at the bottom.
        anchorY = 1, positionY = -150, height = 300;
    } else if (type == "footer") {
        anchorY = 0, positionY = 150, height = 300;
    } else if (type == "mid") {
        anchorY = 0.5f, positionY = 0, height = 500;
    } else {
        return;
    }
    // Equal vertical anchors make the size delta's y the band's real height, while anchors from 0
    // to 1 with a zero x delta keep the parent's full width.
    rect->SetAnchorMin({0, anchorY});
    rect->SetAnchorMax({1, anchorY});
    rect->SetAnchoredPosition({0, positionY});
    rect->SetSizeDelta({0, height});
}

}  // namespace Loomkit::Assistants::PSDToUI::Scripts
