/*
 * Copies one rectangle's world position to another on each Refresh, resolving both weak references
 * anew so a destroyed one is noticed.
 */
#include "core/utils/InvertRectTransform.h"

#include "platform/engine/Log.h"

void InvertRectTransform::Refresh() {
    RectTransform* current = _rectTfCurrent.get();
    RectTransform* target = _rectTfWantInvert.get();
    if (!current || !target) {
        Debug::LogWarning("InvertRectTransform.Refresh: a rectangle is missing; nothing was moved");
        return;
    }
    current->SetPosition(target->position());
}
