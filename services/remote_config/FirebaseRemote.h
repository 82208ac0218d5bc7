// The app's remote configuration as the rest of the hub reads it: one text value per single key, parsed
// by each reader (`Utility::GetInt`, `Utility::GetBool`; unparsable text counts as 0 / false).
//
//   int seconds = Utility::GetInt(FirebaseRemote::Instance()->time_show_adsbreak());   // 90 by default
//
// This build holds the values at their defaults: the fetch from the remote-configuration service arrives
// with that service, and until the values have been read `IsFirebaseGetDataCompleted` stays false, so
// the advertisement gates that wait for it stay closed. The values are read on demand from the main
// thread; the reading of fetched values (on a worker thread) will publish them under the same lock.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::Scripts::FirebaseServices {

class FirebaseRemote : public SingletonBehaviour<FirebaseRemote> {
    ORCHARD_TYPE(FirebaseRemote, "LoomkitSample.Scripts.FirebaseServices.FirebaseRemote")

public:
    /// Set once every key has been read; the advertisement gates, the version check and the
    /// cross-promotion wait for it. Written after the values it announces (release), read once per frame
    /// (acquire).
    static inline std::atomic<bool> IsFirebaseGetDataCompleted{false};

    /// "start_show_inter": the level from which interstitials may show (int). Default "1".
    std::string start_show_inter() const;
    /// "inter_capping_time": seconds between interstitials (int). Default "30".
    std::string inter_capping_time() const;
    /// "banner_level_start": the level from which banners may show (int). Default "1".
    std::string banner_level_start() const;
    /// "time_show_adsbreak": seconds of the in-round take-a-break countdown (int). Default "90".
    std::string time_show_adsbreak() const;

private:
    mutable std::mutex _valuesLock;
    std::string _start_show_inter = "1";
    std::string _inter_capping_time = "30";
    std::string _banner_level_start = "1";
    std::string _time_show_adsbreak = "90";
};

}  // namespace LoomkitSample::Scripts::FirebaseServices
