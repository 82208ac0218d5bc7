// The names of scene layers and object tags the game compares against.
#pragma once

namespace LoomkitSample::Scripts::LoadScene {

/// Layer names.
struct LayerName {
    static constexpr const char* Default = "Default";
    static constexpr const char* UI = "UI";
    static constexpr const char* Character = "Character";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Attack = "Attack";
};

/// Object tags (a fruit is known on contact by its tag Fruit).
struct TagName {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Player = "Player";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Fruit = "Fruit";
};

}  // namespace LoomkitSample::Scripts::LoadScene
