#include "services/remote_config/FirebaseRemote.h"

namespace LoomkitSample::Scripts::FirebaseServices {

std::string FirebaseRemote::start_show_inter() const {
    std::lock_guard<std::mutex> lock(_valuesLock);
    return _start_show_inter;
}

std::string FirebaseRemote::inter_capping_time() const {
    std::lock_guard<std::mutex> lock(_valuesLock);
    return _inter_capping_time;
}

std::string FirebaseRemote::banner_level_start() const {
    std::lock_guard<std::mutex> lock(_valuesLock);
    return _banner_level_start;
}

std::string FirebaseRemote::time_show_adsbreak() const {
    std::lock_guard<std::mutex> lock(_valuesLock);
    return _time_show_adsbreak;
}

}  // namespace LoomkitSample::Scripts::FirebaseServices
