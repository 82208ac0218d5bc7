// Opening a link outside the game (store pages, tracking links). Every request is recorded; a real browser
// is started only when the app allows it, and only for plain web addresses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class UrlLauncher {
public:
    /// Opens `url` as the phone would: records it, and when the system browser is on and the address is
    /// a web address (see IsWebAddress) hands it to the desktop's browser. An empty address logs an error
    /// and is not recorded; an address the browser may not take is recorded, logged as a warning, and not
    /// launched. Returns whether the request was accepted (recorded).
    static bool OpenURL(std::string_view url);
    /// Whether `url` is an "http://" or "https://" address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    /// Every accepted request since the last Reset, in order.
    static const std::vector<std::string>& opened() { return _opened; }
    /// Lets requests reach the desktop's browser (the window app turns it on; off by default and in tests).
    static void SetSystemBrowser(bool on) { _systemBrowser = on; }
    static bool systemBrowser() { return _systemBrowser; }
    /// Forgets the requests and turns the browser off.
    static void Reset();

private:
    static inline std::vector<std::string> _opened;
    static inline bool _systemBrowser = false;
};
