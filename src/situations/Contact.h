#pragma once
// Writing to the developers: the player's mail program with a new message to them, or, when no
// mail program starts, their address shown in a message.
#include <string>

#include "core/Game.h"

namespace tv {

// Opens "mailto:" + ContactAddress; when nothing opens it, shows the text instead (information
// icon, empty title).
void ContactDeveloper(Game& g, const std::string& text);
// The text shown after the last episode when the player asks for news and no mail program starts.
std::string NewsSubscriptionText(const Game& g);

}  // namespace tv
