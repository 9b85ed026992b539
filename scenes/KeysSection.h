// The options screen's keys section (menu/KeysPanel.h): a "Keys" button on
// the general section opens it in the general section's place, and its Back
// button returns there.
#pragma once

#include "platform/Engine.h"

namespace sp {

// Builds the section under the options `screen` (hidden) and its button on
// `generalSection`; returns the section.
GameObject& buildKeysSection(Engine& e, GameObject& screen, GameObject& generalSection);

}  // namespace sp
