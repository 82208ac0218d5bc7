// A grab-bag of small static operations: the never-failing parses of remote texts (`GetBool`, `GetInt`,
// `GetFloat`, `GetDouble`), clock readings, colour texts, device, network and app facts, text and number
// clean-ups, angles and screen points, rectangles and meshes, a delayed call, a spreadsheet download and
// collection helpers.
#pragma once

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/utils/IListExtensions.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/render/Mesh.h"

class Camera;
class RectTransform;

namespace Loomkit::Assistants::Helper {

/// A one-member record that carries its member's name; make one with ORCHARD_NAMED_MEMBER(variable).
template <class T>
struct NamedMember {
    std::string_view name;
    T value;
};

/// The record of a value and its name (ORCHARD_NAMED_MEMBER writes the name for you).
template <class T>
NamedMember<T> MakeNamedMember(std::string_view name, const T& value) {
    return NamedMember<T>{name, value};
}

/// Whether T can copy another T's fields into itself with `CopyFieldsFrom(const T&)`.
template <class T>
concept HasCopyFieldsFrom = requires(T& to, const T& from) {
    to.CopyFieldsFrom(from);
};

/// A component type whose public fields and writable properties (its name aside) can be copied from
/// another of its kind: it provides `CopyFieldsFrom(const T&)`.
template <class T>
concept FieldCopyable =
    std::derived_from<T, Component> && std::default_initializable<T> && HasCopyFieldsFrom<T>;

class Utility {
public:
    // ---- parses of remote texts: never fail ----

    /// True for "true" and false for "false", in any letter case, with surrounding white space allowed;
    /// false for an absent text or any other text ("1", "yes").
    static bool GetBool(std::optional<std::string_view> input);
    /// A 32-bit integer: optional sign, decimal digits, surrounding white space allowed; 0 for an absent
    /// text, any other text ("1.5", "12abc") or a number out of the int range.
    static int GetInt(std::optional<std::string_view> str);
    /// A float written in decimal ("1.5", "-.5", "2e3"), surrounding white space allowed; 0 for an absent
    /// text, any other text, or a number beyond the float range.
    static float GetFloat(std::optional<std::string_view> str);
    /// The same rule for a double.
    static double GetDouble(std::optional<std::string_view> str);

    // ---- clocks ----

    /// A duration in seconds as "hh:mm:ss" (hours not capped at 24); non-finite values log and read as 0.
    static std::string TimeFormat(float time);
    /// The current UTC date and time, from the wall clock.
    static DateTime GetCurrentTime();
    /// Midnight of the current UTC date.
    static DateTime GetCurrentDate();
    /// The current UTC time in whole milliseconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetCurrentTimeMillisecond();
    /// The current UTC time in whole seconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetCurrentTimeSecond();

    // ---- colours ----

    /// An HTML colour text ("#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; the "#" is added when missing). Any
    /// other text logs a warning and gives transparent black (0, 0, 0, 0).
    static Color HexToColor(std::string_view hexCode);
    /// The colour as six upper-case hexadecimal digits RRGGBB (each channel clamped to 0..1 and rounded;
    /// a channel that is not a number reads as 0).
    static std::string ColorToHex(const Color& color);

    /// value1 + (value2 - value1) * amount, not clamped.
    static float Lerp(float value1, float value2, float amount) {
        return value1 + (value2 - value1) * amount;
    }

    // ---- app and device facts (cached on first use) ----

    /// The app version's dot-separated parts weighted 1, 10, 100... from the last part ("1.2.3" gives 123).
    /// A part that is not a number counts 0; a version whose number does not fit an int logs an error and
    /// gives 0.
    static int GetVersionNumber();
    /// The device's unique identifier (the data folder's device identifier).
    static std::string GetUDID();
    /// The player's data folder followed by "/".
    static std::string GetSavePath();
    /// Forgets the cached version number, identifier, data folder and network answer (tests; after the data
    /// folder moves).
    static void ResetCaches();

    /// This build takes the phone's paths: it is an Android build.
    static constexpr bool IsAndroid() { return true; }
    /// This build is not an iOS build.
    static constexpr bool IsIOS() { return false; }
    /// The first IPv4 address of the device's own host entry, as "a.b.c.d"; empty when there is none (a
    /// failed lookup logs a warning).
    static std::string GetLocalIPAddress();

    // ---- network and other apps ----

    /// Whether the platform reports any network reachability (carrier or local network).
    static bool IsInternetAvailable();
    /// The same answer as IsInternetAvailable.
    static bool HasInternet();
    /// HasInternet, asked again at most once every 3 seconds of the unscaled clock of the fixed steps
    /// (Time::fixedUnscaledTime); between two asks the last answer. The first call asks, and so does a call
    /// after that clock went back (a new engine). No fixed step runs at time scale 0, so the answer then
    /// holds until game time moves again.
    static bool DelayHasInternet();
    /// Seconds of the fixed steps' unscaled clock between two asks of DelayHasInternet.
    static constexpr float kInternetCheckInterval = 3.0f;
    /// Whether the package manager has a launch intent for `bundleID` (asked through the installed-apps
    /// bridge). A failing bridge logs a warning and gives false. Main thread only.
    static bool IsAppInstalled(const std::string& bundleID);

    // ---- the online spreadsheet ----

    /// Downloads one sheet of a public online spreadsheet as CSV text: a blocking GET of
    /// <base>/spreadsheets/d/<fileId>/export?format=csv&gid=<sheetId> accepting "text/csv", with the ids
    /// percent-encoded so that they stay path and query values. The body on a 2xx reply; nothing (with an
    /// error line) on an empty id, a failed transfer or an error status. Blocks the calling thread for up
    /// to the HTTP time limit (HttpSettings).
    static std::optional<std::string> GetGoogleSheetCSVData(std::string_view fileId,
                                                            std::string_view sheetId);
    /// The address of the spreadsheet service the download goes to, "https://docs.google.com" unless set.
    static std::string GoogleSheetBaseAddress();
    /// Sets that address: "http://" or "https://" and a host, without query or fragment (a trailing "/" is
    /// dropped); an empty text goes back to the default. Anything else logs an error and keeps the address.
    static void SetGoogleSheetBaseAddress(std::string_view address);
    /// The address GetGoogleSheetCSVData asks for those ids.
    static std::string GoogleSheetCsvAddress(std::string_view fileId, std::string_view sheetId);

    // ---- texts and numbers ----

    /// The text after the last "/" of the address, once any query (from "?") is removed.
    static std::string GetUrlFilename(std::string_view url);
    /// `input` without its line breaks ("\r" and "\n"); absent for an absent or empty input.
    static std::optional<std::string> CorrectString(std::optional<std::string_view> input);
    /// `value` cut (toward zero, not rounded) to `fractNum` decimal places of its shortest decimal form
    /// (0.29 cut to 2 places stays 0.29); a count below 0 cuts to a whole number; non-finite values are
    /// returned as they are.
    static float NormalizeFloat(float value, int fractNum);

    // ---- angles (degrees) ----

    /// The planar angle of the direction from `vec1` to `vec2`, in degrees in (-180, 180]; 0 for equal
    /// points.
    static float AngleInDeg(Vector2 vec1, Vector2 vec2);
    /// The angle from `a` to `b` (0..180 degrees), negative when the turn is clockwise about the axis `n`;
    /// 0 when either vector has no length.
    static float SignedAngleBetween(Vector3 a, Vector3 b, Vector3 n);

    // ---- screen points, rectangles, meshes ----

    /// The screen point of a world position through `camera`, also for positions on or behind the camera's
    /// plane: such a position is mirrored to just in front of that plane (depth 1% of its distance behind
    /// it, at least 1e-4 units), so its point lies off screen on the side where the position is instead of
    /// flipping to the opposite side. A null camera gives the position itself (a screen-space overlay).
    static Vector2 WorldToScreenPointProjected(const Camera* camera, Vector3 worldPos);
    /// Copies the anchors, the anchored position and the size delta of `from` onto `to` (pivot, rotation
    /// and scale stay). A null argument logs an error and changes nothing.
    static void CopyRectTransform(const RectTransform* from, RectTransform* to);
    /// A box of `size` centred on the origin: 24 vertices (4 per face, so each face has its own normals
    /// and texture coordinates 0..1) and 12 triangles facing outward. There is no editor to save an asset
    /// with, so `save` only logs that the mesh was not saved. A size that is negative or not finite logs an
    /// error and gives an empty mesh.
    static Mesh CreateCube(Vector3 size, bool save);

    // ---- objects and routines ----

    /// Whether the object lives outside every loaded scene, as a template asset would. Templates are named
    /// builders here, never objects, so every object (and null) gives false.
    static bool IsTemplateObject(const GameObject* obj);
    /// A timed routine that waits `time` scaled seconds, then calls `callback` (may be empty). Start it on
    /// a behaviour: host->StartRoutine(Utility::CRDelayFunction(1.0f, done)). A time that is not a number
    /// logs a warning and counts as 0.
    static Routine CRDelayFunction(float time, std::function<void()> callback);

    /// Adds a component of the same type to `destination` (its creation and enable hooks run as for any
    /// added component), copies the original's fields into it and returns it. A null argument logs an
    /// error and returns nullptr.
    template <FieldCopyable T>
    static T* CopyComponent(const T* original, GameObject* destination) {
        if (original == nullptr || destination == nullptr) {
            Debug::LogError(std::string("Utility.CopyComponent: ") +
                            (original == nullptr ? "the component to copy" : "the destination object") +
                            " is null");
            return nullptr;
        }
        T* copy = destination->AddComponent<T>();
        copy->CopyFieldsFrom(*original);
        return copy;
    }

    /// The member name carried by a one-member record.
    template <class T>
    static std::string_view GetParameterNameFast(const NamedMember<T>& item) {
        return item.name;
    }
    /// The member name carried by a one-member record (the same answer as GetParameterNameFast).
    template <class T>
    static std::string_view GetParameterNameSlow(const NamedMember<T>& item) {
        return item.name;
    }

    // ---- collections ----

    /// Appends every element of `source` to `target` (see IListExtensions::AddRange).
    template <IListDetail::ListObject List, IListDetail::ReadableSource Source>
    static void AddRange(List& target, const Source& source) {
        IListExtensions::AddRange(target, source);
    }
    /// The same for lists that may be absent: a null one throws std::invalid_argument naming "target" or
    /// "source".
    template <class List, class Source>
    static void AddRange(List* target, const Source* source) {
        IListExtensions::AddRange(target, source);
    }

    /// Whether the two arrays have the same length and equal elements at every position.
    template <IListDetail::ReadableSource A, IListDetail::ReadableSource B>
    static bool CompareArray(const A& arrayA, const B& arrayB) {
        return std::ranges::equal(arrayA, arrayB);
    }

    /// A copy of the element at a position drawn by the engine's integer draw in [0, count); an empty
    /// collection throws std::out_of_range "Cannot select a random element from an empty collection".
    template <class Collection>
    static std::ranges::range_value_t<const Collection> GetRandomElement(const Collection& collection) {
        static_assert(
            std::ranges::forward_range<const Collection> && std::ranges::sized_range<const Collection>,
            "GetRandomElement needs a collection of known size");
        if (std::ranges::empty(collection))
            throw std::out_of_range("Cannot select a random element from an empty collection");
        const int index = IListDetail::DrawIndex(std::ranges::size(collection));
        return *std::ranges::next(std::ranges::begin(collection), index);
    }

    /// The value stored under `key`, or `defaultValue` when there is none.
    template <class Map, class Key>
    static typename Map::mapped_type GetValueOrDefault(const Map& dictionary, const Key& key,
                                                       const typename Map::mapped_type& defaultValue) {
        auto it = dictionary.find(key);
        return it != dictionary.end() ? it->second : defaultValue;
    }

    /// A new array of `length` elements: the first elements of `input`, then `defaultValue`. A negative
    /// length logs an error and gives an empty array.
    template <class T>
    static std::vector<T> ResizeArray(const std::vector<T>& input, int length, const T& defaultValue) {
        if (length < 0) {
            Debug::LogError("Utility.ResizeArray: the length " + std::to_string(length) +
                            " is negative; giving an empty array");
            return {};
        }
        const std::size_t size = static_cast<std::size_t>(length);
        std::vector<T> output(input.begin(),
                              input.begin() + static_cast<std::ptrdiff_t>(std::min(size, input.size())));
        output.resize(size, defaultValue);
        return output;
    }

    /// Shuffles the list in place with the engine's draws (see IListExtensions::Shuffle).
    template <class List>
    static void Shuffle(List& list) {
        IListExtensions::Shuffle(list);
    }
    /// The same shuffle.
    template <class List>
    static void ShuffleList(List& ts) {
        IListExtensions::Shuffle(ts);
    }
};

}  // namespace Loomkit::Assistants::Helper

/// A one-member record holding `variable` and its name as written: ORCHARD_NAMED_MEMBER(score) names "score".
#define ORCHARD_NAMED_MEMBER(variable) ::Loomkit::Assistants::Helper::MakeNamedMember(#variable, variable)
