// Inside platform/anim: the one engine system that steps tweens, then animators, every frame.
#pragma once

namespace anim_detail {

/// Registers the AfterUpdate system with the running engine unless it still is (Engine::Init drops every
/// system; this notices and registers again). Returns true when it had to register (a fresh world).
bool EnsureAnimSystem();
/// True when the engine dropped the system since the last registration (the world was reset).
bool AnimWorldReset();
/// Counts registrations: what was made under an older count belongs to a world that is gone.
unsigned AnimGeneration();

}  // namespace anim_detail
