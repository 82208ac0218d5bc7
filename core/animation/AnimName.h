// The marker of a text field that holds an animation state's name.
#pragma once

namespace QuorrinUlts::AnimationUtils {

/// Marks a stored text field as the name of an animator state, so tools can offer the states to pick from;
/// no run-time behaviour.
struct AnimName {};

}  // namespace QuorrinUlts::AnimationUtils
