// CallBack: a notification without arguments and without result. The screen
// switcher takes one to run once the new screen is up; notices run one when OK is
// pressed; menus, tabs, part deaths and weapons use the same type for their own
// notifications. The screen switcher names it ScreenManager::CallBack.
//
// What must stay true: an empty CallBack means "none" and is never invoked.
#pragma once

#include <functional>

namespace game {

/// A callback without arguments or result; empty means none.
using CallBack = std::function<void()>;

}  // namespace game
