#pragma once
// What the advertising service tells its listeners, on the main thread from AdService::update().
// The service outlives scenes: a listener removes itself when it is disabled or destroyed.
#include <string>

#include "platform/ads/ShowResult.hpp"

namespace skid {

class AdListener {
  public:
    virtual ~AdListener() = default;

    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    // Every listener hears every finish, whichever placement and whoever asked for it.
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace skid
