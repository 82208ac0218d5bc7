/*
 * Steps through the list by having each play's completion callback call Sequence for the next
 * index.
 */
#include "core/animation/SpineSequence.h"

namespace QuorrinUlts {

void SpineSequence::Awake() {
    if (_startOnAwake) StartSequence();
}

void SpineSequence::OnEnable() {
    if (_startOnEnable) StartSequence();
}

void SpineSequence::StartSequence() {
    if (_spineUtils) Sequence(0);
}

void SpineSequence::Sequence(int index) {
    QuorrinUlts::SpineUtils* utils = _spineUtils.get();
    if (!utils || index < 0 || index >= int(_sequence.size())) return;
    const bool end = index == int(_sequence.size()) - 1;
    // The callback may outlive this component, hence the Ref.
    Ref<SpineSequence> self(this);
    // With three names, index 2 is the end: its completion restarts at 0 if _loopSequence is set
    // and otherwise does nothing.
    auto completion = [self, index, end] {
        SpineSequence* sequence = self.get();
        if (!sequence || sequence->IsPendingDestroy()) return;
        if (!end || sequence->_loopSequence) sequence->Sequence(end ? 0 : index + 1);
    };
    utils->SetAnimProtect(_sequence[size_t(index)], end && _loopEnd, 1, completion, nullptr, -1);
}

}  // namespace QuorrinUlts
