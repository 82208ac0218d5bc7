// Sorting layers and the draw-order key: what decides which picture covers which.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The named sorting layers in draw order. "Default" always exists: first unless a list places it
/// elsewhere (layers drawn behind it). A registry of the program: it outlives scenes and engine
/// restarts; tests call Reset.
class SortingLayers {
public:
    /// The layer names in draw order.
    static const std::vector<std::string>& Names();
    /// Replaces the layers with `names` in that order; "Default" is put first when the list lacks it,
    /// empty and repeated names are dropped with a warning.
    static void Set(const std::vector<std::string>& names);
    /// Appends a layer at the top (nothing when it exists); returns its index ("Default"'s for an empty
    /// name, with a warning).
    static int Add(std::string_view name);
    /// Whether a layer of that name exists (no log).
    static bool Has(std::string_view name);
    /// The index of a layer by name; an unknown name logs an error and gives "Default"'s index.
    static int IndexOf(std::string_view name);
    /// The index of "Default".
    static int DefaultIndex();
    /// The name at an index; an index out of range gives "Default" (no log).
    static const std::string& NameAt(int index);
    /// Back to the single "Default" layer.
    static void Reset();
};

/// Where one draw item falls in the frame. Items draw by band, then sorting layer index, then order in
/// layer, then group, then the inner layer and order (inside a sorting group), then submission order.
struct SortKey {
    /// World items (sprites, camera-space canvases) draw first; overlay canvases after everything.
    enum class Band : unsigned char { World = 0, Overlay = 1 };
    Band band = Band::World;
    /// Index in SortingLayers (0 is "Default" unless the layer list placed layers before it).
    int layer = 0;
    /// Order in layer (an overlay canvas's sort order in the overlay band).
    int order = 0;
    /// Items sharing a non-zero group (a sorting group, a canvas) stay together among equal layer and
    /// order; 0 = no group, which draws before the groups at a tie.
    int group = 0;
    /// Inside a group: the item's own sorting layer index and order.
    int innerLayer = 0;
    int innerOrder = 0;

    /// Strict draw-order comparison (submission order breaks the remaining ties).
    bool operator<(const SortKey& o) const;
    bool operator==(const SortKey& o) const = default;
};
