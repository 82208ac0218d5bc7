#include "core/utils/Utility.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "core/utils/AbbrevationUtility.h"
#include "platform/device/InstalledApps.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::Assistants::Helper {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// A plain decimal number: [sign] (digits [. digits] | . digits) [e [sign] digits]. Returns the text without
// a leading '+', which the standard parse does not take; nothing when the text has another form.
std::optional<std::string_view> DecimalText(std::string_view text) {
    size_t i = 0;
    std::string_view body = text;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '+') body = text.substr(1);
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return body;
}

template <class F>
F ParseFloating(std::optional<std::string_view> str) {
    if (!str) return 0;
    auto text = DecimalText(Trim(*str));
    if (!text) return 0;
    F value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) return 0;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t ChannelByte(float channel) {
    if (std::isnan(channel)) channel = 0.0f;
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

float VectorAngle(Vector3 from, Vector3 to) {
    const double denominator = std::sqrt(double(from.sqrMagnitude()) * double(to.sqrMagnitude()));
    if (!(denominator > 1e-15)) return 0.0f;
    const double cosine = std::clamp(double(Vector3::Dot(from, to)) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * double(Mathf::Rad2Deg));
}

std::mutex cacheMutex;
std::optional<int> sVersionNumber;
std::optional<std::string> sDeviceUDID;
std::optional<std::string> sSavePath;
bool sLastInternetState = false;
std::optional<double> sLastInternetCheckTime;  // the fixed steps' unscaled clock at the last ask

constexpr std::string_view kDefaultSheetBase = "https://docs.google.com";
std::string sSheetBase(kDefaultSheetBase);

// Percent-encodes everything but the unreserved characters, so a value stays one path segment or one
// query value whatever it holds.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

// "http://" or "https://" and a host (an optional port and path), nothing that ends the address early.
bool IsServiceAddress(std::string_view address) {
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = address.substr(8);
    else if (address.starts_with("http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
    for (char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') return false;
    }
    return true;
}

// The twelve triangles of a box face by face: each face's four corners in counter-clockwise order seen
// from outside, so Cross(b - a, c - a) points outward for both of its triangles.
struct CubeFace {
    Vector3 normal;
    Vector3 corners[4];  // in units of half the size
};
constexpr CubeFace kCubeFaces[6] = {
    {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
    {{0, 0, -1}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
    {{1, 0, 0}, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}},
    {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
    {{0, 1, 0}, {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}},
    {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
};

int VersionNumberOf(const std::string& version) {
    std::vector<std::string_view> parts;
    std::string_view rest = version;
    while (true) {
        const auto dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    int64_t total = 0, weight = 1;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const int64_t part = Utility::GetInt(*it);
        if (part != 0) {
            if (weight > INT_MAX)
                total = int64_t(INT_MAX) + 1;  // past the int range whatever the sign
            else
                total += part * weight;
            if (total > INT_MAX || total < INT_MIN) {
                Debug::LogError("Utility.GetVersionNumber: the version \"" + version +
                                "\" gives a number beyond the int range; using 0");
                return 0;
            }
        }
        weight = weight > INT_MAX ? weight : weight * 10;
    }
    return static_cast<int>(total);
}

}  // namespace

// ---- parses ----

bool Utility::GetBool(std::optional<std::string_view> input) {
    if (!input) return false;
    return EqualsIgnoreCase(Trim(*input), "true");
}

int Utility::GetInt(std::optional<std::string_view> str) {
    if (!str) return 0;
    std::string_view text = Trim(*str);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return 0;
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    if (negative)
        return magnitude <= uint64_t(INT_MAX) + 1 ? static_cast<int>(-static_cast<int64_t>(magnitude)) : 0;
    return magnitude <= uint64_t(INT_MAX) ? static_cast<int>(magnitude) : 0;
}

float Utility::GetFloat(std::optional<std::string_view> str) {
    return ParseFloating<float>(str);
}

double Utility::GetDouble(std::optional<std::string_view> str) {
    return ParseFloating<double>(str);
}

// ---- clocks ----

std::string Utility::TimeFormat(float time) {
    return AbbrevationUtility::AbbrevationTimeHMS(time);
}

DateTime Utility::GetCurrentTime() {
    return WallClock::UtcNow();
}

DateTime Utility::GetCurrentDate() {
    return WallClock::UtcNow().Date();
}

int64_t Utility::GetCurrentTimeMillisecond() {
    return WallClock::UtcNow().ToUnixTimeMilliseconds();
}

int64_t Utility::GetCurrentTimeSecond() {
    return WallClock::UtcNow().ToUnixTimeSeconds();
}

// ---- colours ----

Color Utility::HexToColor(std::string_view hexCode) {
    std::string text(hexCode);
    if (text.empty() || text.front() != '#') text.insert(text.begin(), '#');
    const std::string_view digits = std::string_view(text).substr(1);
    const size_t n = digits.size();
    const bool validLength = n == 3 || n == 4 || n == 6 || n == 8;
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!validLength || !allHex) {
        Debug::LogWarning("Utility.HexToColor: \"" + std::string(hexCode) +
                          "\" is not an HTML colour; using transparent black");
        return Color::clear();
    }
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    float values[4] = {0, 0, 0, 1};
    for (size_t c = 0; c < channels; ++c) {
        const int v =
            shortForm ? HexDigit(digits[c]) * 17 : HexDigit(digits[2 * c]) * 16 + HexDigit(digits[2 * c + 1]);
        values[c] = static_cast<float>(v) / 255.0f;
    }
    return Color(values[0], values[1], values[2], values[3]);
}

std::string Utility::ColorToHex(const Color& color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b));
    return buffer;
}

// ---- app and device facts ----

int Utility::GetVersionNumber() {
    std::lock_guard lock(cacheMutex);
    if (!sVersionNumber) sVersionNumber = VersionNumberOf(Application::version());
    return *sVersionNumber;
}

std::string Utility::GetUDID() {
    std::lock_guard lock(cacheMutex);
    if (!sDeviceUDID) sDeviceUDID = DeviceId::Get();
    return *sDeviceUDID;
}

std::string Utility::GetSavePath() {
    std::lock_guard lock(cacheMutex);
    if (!sSavePath) sSavePath = DataFolder::Path().string() + "/";
    return *sSavePath;
}

void Utility::ResetCaches() {
    std::lock_guard lock(cacheMutex);
    sVersionNumber.reset();
    sDeviceUDID.reset();
    sSavePath.reset();
    sLastInternetState = false;
    sLastInternetCheckTime.reset();
}

std::string Utility::GetLocalIPAddress() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) {
        Debug::LogWarning("Utility.GetLocalIPAddress: the host name cannot be read; no address");
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host, nullptr, &hints, &found);
    if (status != 0) {
        Debug::LogWarning(std::string("Utility.GetLocalIPAddress: looking up '") + host +
                          "' failed: " + gai_strerror(status) + "; no address");
        return {};
    }
    std::string address;
    for (const addrinfo* entry = found; entry != nullptr && address.empty(); entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr) address = text;
    }
    freeaddrinfo(found);
    return address;
}

// ---- network and other apps ----

bool Utility::IsInternetAvailable() {
    return Reachability::IsReachable();
}

bool Utility::HasInternet() {
    return IsInternetAvailable();
}

bool Utility::DelayHasInternet() {
    const double now = Time::fixedUnscaledTimeAsDouble();
    {
        std::lock_guard lock(cacheMutex);
        const bool fresh = sLastInternetCheckTime && now >= *sLastInternetCheckTime &&
                           now - *sLastInternetCheckTime < double(kInternetCheckInterval);
        if (fresh) return sLastInternetState;
    }
    const bool state = HasInternet();
    std::lock_guard lock(cacheMutex);
    sLastInternetState = state;
    sLastInternetCheckTime = now;
    return state;
}

bool Utility::IsAppInstalled(const std::string& bundleID) {
    if (!IsAndroid()) return false;
    const InstalledApps::Answer answer = InstalledApps::GetLaunchIntentForPackage(bundleID);
    if (answer.failure) {
        Debug::LogWarning("Utility.IsAppInstalled: asking for \"" + bundleID +
                          "\" failed: " + *answer.failure + "; taking it as not installed");
        return false;
    }
    return answer.found;
}

// ---- the online spreadsheet ----

std::string Utility::GoogleSheetBaseAddress() {
    std::lock_guard lock(cacheMutex);
    return sSheetBase;
}

void Utility::SetGoogleSheetBaseAddress(std::string_view address) {
    std::string text(address.empty() ? kDefaultSheetBase : address);
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (!IsServiceAddress(text)) {
        std::lock_guard lock(cacheMutex);
        Debug::LogError("Utility.SetGoogleSheetBaseAddress: \"" + std::string(address) +
                        "\" is not an http or https address; keeping " + sSheetBase);
        return;
    }
    std::lock_guard lock(cacheMutex);
    sSheetBase = std::move(text);
}

std::string Utility::GoogleSheetCsvAddress(std::string_view fileId, std::string_view sheetId) {
    return GoogleSheetBaseAddress() + "/spreadsheets/d/" + PercentEncode(fileId) +
           "/export?format=csv&gid=" + PercentEncode(sheetId);
}

std::optional<std::string> Utility::GetGoogleSheetCSVData(std::string_view fileId, std::string_view sheetId) {
    if (fileId.empty() || sheetId.empty()) {
        Debug::LogError(std::string("Utility.GetGoogleSheetCSVData: the ") +
                        (fileId.empty() ? "file" : "sheet") + " id is empty; nothing downloaded");
        return std::nullopt;
    }
    const std::string address = GoogleSheetCsvAddress(fileId, sheetId);
    HttpTransfer transfer;
    transfer.url = address;
    transfer.headers["Accept"] = "text/csv";
    const HttpResponse reply = PerformHttpTransfer(transfer);
    if (reply.outcome != HttpOutcome::Success || reply.code < 200 || reply.code >= 300) {
        const std::string why = reply.error.empty() ? "HTTP " + std::to_string(reply.code) : reply.error;
        Debug::LogError("Utility.GetGoogleSheetCSVData: " + LogEscape(address) + " failed: " + why);
        return std::nullopt;
    }
    return reply.text;
}

// ---- texts and numbers ----

std::string Utility::GetUrlFilename(std::string_view url) {
    const auto query = url.find('?');
    if (query != std::string_view::npos) url = url.substr(0, query);
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::optional<std::string> Utility::CorrectString(std::optional<std::string_view> input) {
    if (!input || input->empty()) return std::nullopt;
    std::string out;
    out.reserve(input->size());
    for (char c : *input)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

float Utility::NormalizeFloat(float value, int fractNum) {
    if (!std::isfinite(value)) return value;
    // Cut the shortest decimal form that reads back as `value`, so 0.29 is not cut to 0.28 by its binary
    // neighbour 0.28999999.
    char buffer[128];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return value;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const auto point = text.find('.');
    if (point == std::string_view::npos) return value;
    const size_t keep = fractNum > 0 ? static_cast<size_t>(fractNum) : 0;
    if (text.size() - point - 1 <= keep) return value;
    text = text.substr(0, keep == 0 ? point : point + 1 + keep);
    float cut = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), cut);
    if (parsed.ec != std::errc()) return value;
    return cut;
}

// ---- angles ----

float Utility::AngleInDeg(Vector2 vec1, Vector2 vec2) {
    return std::atan2(vec2.y - vec1.y, vec2.x - vec1.x) * Mathf::Rad2Deg;
}

float Utility::SignedAngleBetween(Vector3 a, Vector3 b, Vector3 n) {
    const float angle = VectorAngle(a, b);
    return angle * Mathf::Sign(Vector3::Dot(n, Vector3::Cross(a, b)));
}

// ---- screen points, rectangles, meshes ----

Vector2 Utility::WorldToScreenPointProjected(const Camera* camera, Vector3 worldPos) {
    if (camera != nullptr) {
        if (const Transform* eye = camera->transform()) {
            const Vector3 forward = eye->rotation() * Vector3::forward();
            const Vector3 fromEye = worldPos - eye->position();
            const float depth = Vector3::Dot(forward, fromEye);
            if (depth <= 0.0f) {
                // On or behind the camera's plane: bring the point just in front of it, keeping its side.
                const float mirrored = std::max(-0.01f * depth, 1e-4f);
                worldPos = eye->position() + (fromEye - forward * depth) + forward * mirrored;
            }
        }
    }
    return RectTransformUtility::WorldToScreenPoint(camera, worldPos);
}

void Utility::CopyRectTransform(const RectTransform* from, RectTransform* to) {
    if (from == nullptr || to == nullptr) {
        Debug::LogError(std::string("Utility.CopyRectTransform: the ") +
                        (from == nullptr ? "source" : "target") + " rectangle is null; nothing copied");
        return;
    }
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    to->SetAnchoredPosition(from->anchoredPosition());
    to->SetSizeDelta(from->sizeDelta());
}

Mesh Utility::CreateCube(Vector3 size, bool save) {
    Mesh mesh;
    mesh.name = "Cube";
    const bool usable = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                        size.x >= 0 && size.y >= 0 && size.z >= 0;
    if (!usable) {
        Debug::LogError("Utility.CreateCube: the size (" + std::to_string(size.x) + ", " +
                        std::to_string(size.y) + ", " + std::to_string(size.z) +
                        ") is negative or not finite; no mesh built");
        return mesh;
    }
    const Vector3 half = size * 0.5f;
    static constexpr Vector2 kCornerUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const CubeFace& face : kCubeFaces) {
        const int first = static_cast<int>(mesh.vertices.size());
        for (int c = 0; c < 4; ++c) {
            mesh.vertices.push_back(Vector3::Scale(face.corners[c], half));
            mesh.normals.push_back(face.normal);
            mesh.uv.push_back(kCornerUv[c]);
        }
        for (int corner : {0, 1, 2, 0, 2, 3})
            mesh.triangles.push_back(first + corner);
    }
    if (save)
        Debug::Log("Utility.CreateCube: saving a mesh as an asset needs the editor; the cube was not saved");
    return mesh;
}

// ---- objects and routines ----

bool Utility::IsTemplateObject(const GameObject*) {
    return false;
}

Routine Utility::CRDelayFunction(float time, std::function<void()> callback) {
    if (std::isnan(time)) {
        Debug::LogWarning("Utility.CRDelayFunction: the delay is not a number; waiting 0 seconds");
        time = 0.0f;
    }
    co_await WaitSeconds(time);
    if (callback) callback();
}

}  // namespace Loomkit::Assistants::Helper
