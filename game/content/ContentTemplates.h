// The template builders behind RegisterGameContent (one per kind of pooled object).
#pragma once

namespace LoomkitSample::Content::Templates {

/// Registers the 24 fruit templates that are not registered yet.
void RegisterFruits();
/// Registers the board's effect templates (target marker, merge and remove effects) not registered yet.
void RegisterBoardEffects();
/// Registers the HUD's pooled templates (toast, coin, combo banners, coin burst,
/// coin landing sparkle) not registered yet.
void RegisterHudPieces();
/// Registers the reward effect's banner, icon and sprite and the toast item not registered yet.
void RegisterRewardPieces();

}  // namespace LoomkitSample::Content::Templates
