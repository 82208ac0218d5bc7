/*
 * Records requests to open links and, when the system browser is enabled, passes web addresses on
 * to SDL. The return value tells whether the request was recorded, not whether a browser started.
 */
#include "platform/device/UrlLauncher.h"

#include <SDL.h>

#include "platform/engine/Log.h"

bool UrlLauncher::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.substr(0, 7) == "http://")
        rest = url.substr(7);
    else if (url.substr(0, 8) == "https://")
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        // Unsigned, so that bytes of 0x80 and up do not turn negative and count as control
        // characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool UrlLauncher::OpenURL(std::string_view url) {
    if (url.empty()) {
        Debug::LogError("UrlLauncher.OpenURL: empty address");
        return false;
    }
    _opened.emplace_back(url);
    if (!_systemBrowser) return true;
    if (!IsWebAddress(url)) {
        Debug::LogWarning("UrlLauncher.OpenURL: not a web address, not opened in the browser: " +
                          std::string(url));
        return true;
    }
    // SDL needs a terminated string, which a string_view does not promise, hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
        Debug::LogWarning(std::string("UrlLauncher.OpenURL: the browser could not be started: ") +
                          SDL_GetError());
    return true;
}

void UrlLauncher::Reset() {
    _opened.clear();
    _systemBrowser = false;
}
