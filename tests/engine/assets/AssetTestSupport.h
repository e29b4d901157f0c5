// Shared by the assets tests: an Engine per test whose only resource root is a
// fresh temporary folder named "assets" (so messages read "assets/templates/..."),
// files written into it, and the errors the log received.
#pragma once

#include "support/ResourceRootFixture.h"

namespace assets_test {

using AssetsTest = test_support::ResourceRootTest;

}  // namespace assets_test
