// LoadRegion: the first start-up screen, a region check. When it is created it
// applies the region rule to the device: a device whose region is Vietnam, or whose
// clock runs between UTC+6:50 and UTC+7:10 (exclusive) outside Thailand, is blocked —
// the integer 1 is stored under the preference key "Country" and the application
// quits, without a message, at every launch. Any other device goes on to the splash
// (screen position 1). With the authored isTest flag the splash is requested first
// and the rule still runs.
//
// What must stay true: the rule reads the device's region by its English name and the
// local-minus-universal offset in whole minutes; 410 and 430 minutes exactly are not blocked.
#pragma once

#include <string_view>

#include "game/app/BaseController.h"

namespace game {

class LoadRegion : public BaseController {
public:
    /// Requests the splash before applying the rule (authored; off in the shipped screen).
    bool isTest = false;

    /// The preference key written for a blocked device.
    static constexpr std::string_view COUNTRY_KEY = "Country";

    /// Applies the region rule (see the header comment).
    void Awake() override;
    /// Goes on to the splash unconditionally.
    void Skip();

    /// True when a device in region `regionName` (English name) with a local-minus-
    /// universal offset of `offsetMinutes` is blocked.
    static bool IsBlocked(std::string_view regionName, int offsetMinutes);
};

}  // namespace game
