/*
 * Chooses the one size a rectangle asks for when several of its components state one. The setters
 * of the layout element store a value and mark the layout, which is redone later. The utility
 * functions then read each enabled input through LayoutProperty, which settles conflicts by
 * priority and then by size. Nothing is cached here, so a read reflects the components as they are
 * at that moment.
 */
#include "platform/ui/LayoutElement.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/LayoutRebuilder.h"

namespace {

bool FiniteSize(float v, const LayoutElement& element, const char* what) {
    if (std::isfinite(v)) return true;
    Debug::LogError(std::string("LayoutElement: ignored a non-finite ") + what + " on '" + element.name() +
                    "'");
    return false;
}

}  // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (_ignoreLayout == ignore) return;
    _ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::SetPreferredWidth(float width) {
    // The finite check comes first because NaN equals nothing, not even itself, and would pass as
    // a change on each call. A negative width is accepted and withdraws the opinion.
    if (!FiniteSize(width, *this, "preferred width") || width == _preferredWidth) return;
    _preferredWidth = width;
    SetDirty();
}

void LayoutElement::SetPreferredHeight(float height) {
    if (!FiniteSize(height, *this, "preferred height") || height == _preferredHeight) return;
    _preferredHeight = height;
    SetDirty();
}

void LayoutElement::OnEnable() {
    SetDirty();
}

void LayoutElement::OnDisable() {
    // The mark only queues a layout; when that runs, LayoutProperty skips the disabled element and
    // its size no longer counts.
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(this)) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// --- reading the inputs ---------------------------------------------------------------------------------

namespace {

/// The winning value of one input among the rectangle's enabled layout inputs: the highest priority with
/// an opinion (>= 0), the largest on a tie; 0 when nobody has one.
template <class Read>
float LayoutProperty(const RectTransform* rect, Read&& read) {
    if (!rect || !rect->gameObject()) return 0;
    float value = 0;
    int priority = -2147483647;
    bool found = false;
    for (const auto& c : rect->gameObject()->components()) {
        if (c->IsPendingDestroy() || !c->enabled()) continue;
        const auto* input = dynamic_cast<const ILayoutElement*>(c.get());
        if (!input) continue;
        float v = read(*input);
        // Written as a negated comparison so that NaN is skipped along with negative values.
        if (!(v >= 0) || !std::isfinite(v)) continue;
        int p = input->layoutPriority();
        // Suppose a group reports 300 at priority 0 and a layout element 120 at priority 1: the
        // result is 120 in either component order. If the element reports -1 it was skipped above,
        // and 300 stays.
        if (!found || p > priority) {
            found = true;
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

bool Horizontal(RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, RectTransform::Axis axis) {
    return LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return Horizontal(axis) ? e.minWidth() : e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, RectTransform::Axis axis) {
    float preferred = LayoutProperty(rect, [axis](const ILayoutElement& e) {
        return Horizontal(axis) ? e.preferredWidth() : e.preferredHeight();
    });
    // The two may come from different components: a stated preferred width of 120 beside a minimum
    // of 150 gives 150.
    return std::fmax(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, RectTransform::Axis axis) {
    return LayoutProperty(rect, [axis](const ILayoutElement& e) {
        return Horizontal(axis) ? e.flexibleWidth() : e.flexibleHeight();
    });
}

bool LayoutUtility::IgnoresLayout(const GameObject* object) {
    // A missing object counts as left out, so callers need no check of their own.
    if (!object) return true;
    for (LayoutElement* e : object->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout()) return true;
    return false;
}
