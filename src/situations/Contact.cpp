/*
 * Hands a mailto link to the system first and shows the caller's text only when that fails;
 * NewsSubscriptionText builds such a text from the same settings address.
 */
#include "situations/Contact.h"

#include "situations/GameWindows.h"

namespace tv {

void ContactDeveloper(Game& g, const std::string& text) {
  if (g.windows().OpenUrl("mailto:" + g.settings.ContactAddress)) return;
  g.dialogs().ShowMessage(text, "", MessageIcon::Information);
}

std::string NewsSubscriptionText(const Game& g) {
  return "Отправьте письмо по адресу " + g.settings.ContactAddress +
         ", чтобы подписаться на новости по игре.";
}

}  // namespace tv
