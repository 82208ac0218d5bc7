#include "core/utils/RendererUtils.h"

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

template <class T>
bool Present(T* target, const char* what) {
    if (target) return true;
    Debug::LogError(std::string("RendererUtils.SetSorting: the ") + what + " is null");
    return false;
}

/// The sprite renderers of `t`'s object and of its descendants that are active in the hierarchy, depth
/// first, parents before children.
void CollectActiveSpriteRenderers(const Transform* t, std::vector<SpriteRenderer*>& out) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (SpriteRenderer* r : go->GetComponents<SpriteRenderer>())
        out.push_back(r);
    for (Transform* child : t->children())
        CollectActiveSpriteRenderers(child, out);
}

}  // namespace

void RendererUtils::SetSorting(RendererComponent* renderer, std::string_view sortingLayer, int sortingOrder) {
    if (!Present(renderer, "renderer")) return;
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(sortingOrder);
}

void RendererUtils::SetSorting(RendererComponent* renderer, std::string_view sortingLayer) {
    if (!Present(renderer, "renderer")) return;
    renderer->SetSortingLayerName(sortingLayer);
}

void RendererUtils::SetSorting(RendererComponent* renderer, int sortingOrder) {
    if (!Present(renderer, "renderer")) return;
    renderer->SetSortingOrder(sortingOrder);
}

void RendererUtils::SetSorting(SortingGroup* group, std::string_view sortingLayer, int sortingOrder) {
    if (!Present(group, "sorting group")) return;
    group->SetSortingLayerName(sortingLayer);
    group->SetSortingOrder(sortingOrder);
}

void RendererUtils::SetSorting(SortingGroup* group, std::string_view sortingLayer) {
    if (!Present(group, "sorting group")) return;
    group->SetSortingLayerName(sortingLayer);
}

void RendererUtils::SetSorting(SortingGroup* group, int sortingOrder) {
    if (!Present(group, "sorting group")) return;
    group->SetSortingOrder(sortingOrder);
}

void RendererUtils::ConvertAllSpriteToImage(Transform* parent) {
    if (!parent || !parent->gameObject()) {
        Debug::LogError("RendererUtils.ConvertAllSpriteToImage: the parent is null");
        return;
    }
    // Collected first: the conversion adds components while the list is walked.
    std::vector<SpriteRenderer*> renderers;
    CollectActiveSpriteRenderers(parent, renderers);
    for (SpriteRenderer* renderer : renderers) {
        GameObject* go = renderer->gameObject();
        RectTransform* rect = RectTransform::Of(go);
        if (!rect) {
            Debug::LogError("RendererUtils.ConvertAllSpriteToImage: '" + go->name() +
                            "' has a plain transform and cannot carry a UI image; left as a sprite");
            continue;
        }
        const SpritePtr sprite = renderer->sprite();
        if (sprite) {
            const Rect pixels = sprite->rect();
            rect->SetSizeDelta(
                {pixels.width / sprite->pixelsPerUnit(), pixels.height / sprite->pixelsPerUnit()});
        }
        Image* image = go->GetComponent<Image>();
        if (!image) image = go->AddComponent<Image>();
        image->SetSprite(sprite);
        Object::Destroy(renderer);
    }
}
