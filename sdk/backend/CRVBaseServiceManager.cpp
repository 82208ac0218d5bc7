#include "sdk/backend/CRVBaseServiceManager.h"

#include "sdk/config/CRVConfigObject.h"

namespace Corvane {

CRVBaseServiceManager::CRVBaseServiceManager() : ServiceManager(std::make_shared<CRVServiceManager>()) {
    ServiceManager->BaseUrlString = CRVConfigObject::GetBaseUrl();
    ServiceManager->AppKey = CRVConfigObject::GetXAppKey();
    SetAccessToken("");
}

void CRVBaseServiceManager::SetAccessToken(const std::string& token) {
    _AccessToken = token;
    ServiceManager->BearerToken = token;
}

}  // namespace Corvane
