// The base of every backend service: its own client, set up from the SDK configuration (the Android
// block's "base_api_domain" and "app_key"), and the service's access token, kept in memory only.
#pragma once

#include <memory>
#include <string>

#include "sdk/backend/CRVServiceManager.h"

namespace Corvane {

class CRVBaseServiceManager {
public:
    CRVBaseServiceManager();
    virtual ~CRVBaseServiceManager() = default;

    std::shared_ptr<CRVServiceManager> ServiceManager;

    const std::string& AccessToken() const { return _AccessToken; }
    /// Sets the token and the client's bearer token together.
    void SetAccessToken(const std::string& token);

protected:
    std::string _AccessToken;
};

}  // namespace Corvane
