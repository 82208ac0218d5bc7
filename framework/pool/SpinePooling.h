// A pooled object with a skeleton: each time it comes out of its pool (is switched on) it plays one
// animation through its QuorrinUlts::SpineUtils, as a protected play.
//
//   auto* burst = dynamic_cast<QuorrinUlts::SpinePooling*>(PoolingManager::Instance()->GetObject(key,
//   parent));
//
// Main thread only.
#pragma once

#include <string>

#include "core/animation/SpineUtils.h"
#include "framework/pool/BasePooling.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts {

class SpinePooling : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(SpinePooling, "QuorrinUlts.SpinePooling")

public:
    /// The helper that plays the animation (nullptr when none is set).
    QuorrinUlts::SpineUtils* SpineUtils() const { return _spineUtils.get(); }
    /// The animation played on coming out of the pool.
    const std::string& NameAnim() const { return _nameAnim; }
    bool Loop() const { return _loop; }
    /// Whether the animation plays on coming out of the pool (true by default).
    bool AutoPlay() const { return _autoPlay; }
    /// Kept with the object's settings (true by default); nothing reads it.
    bool AutoDisable() const { return _autoDisable; }

    // Set up as a template places the component (before it is switched on).
    void SetSpineUtils(QuorrinUlts::SpineUtils* utils) { _spineUtils = utils; }
    void SetNameAnim(std::string name) { _nameAnim = std::move(name); }
    void SetLoop(bool on) { _loop = on; }
    void SetAutoPlay(bool on) { _autoPlay = on; }
    void SetAutoDisable(bool on) { _autoDisable = on; }

protected:
    /// The pool's enable step, then the animation when `autoPlay`.
    void OnEnable() override;

private:
    Ref<QuorrinUlts::SpineUtils> _spineUtils;
    std::string _nameAnim;
    bool _loop = false;
    bool _autoPlay = true;
    bool _autoDisable = true;
};

}  // namespace QuorrinUlts
