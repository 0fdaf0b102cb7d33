/*
 * Opens links through a replaceable backend held in g_slot. The default one tests a URL with
 * IsOpenableUrl, logs it, and calls SDL only if HasDesktop finds a display.
 */
#include "engine/url_opener.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/service_slot.h"

namespace engine {
namespace {

ServiceSlot<UrlOpenerService> g_slot(
    [] { return std::unique_ptr<UrlOpenerService>(std::make_unique<DesktopUrlOpener>()); });

bool HasDesktop() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // These drivers draw to no screen, so they overrule a display set in the environment.
  if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

void DesktopUrlOpener::OpenURL(std::string_view url) {
  if (!UrlOpener::IsOpenableUrl(url)) {
    Log::Warning("[URL] refused to open \"" + std::string(url) + "\": only http, https and market links are opened");
    return;
  }
  Log::Info("[URL] open " + std::string(url));
  if (!HasDesktop()) return;
  // SDL needs a terminated string, which a string_view does not promise.
  if (SDL_OpenURL(std::string(url).c_str()) != 0)
    Log::Warning("[URL] the desktop could not open " + std::string(url) + ": " + SDL_GetError());
}

namespace UrlOpener {
UrlOpenerService& Get() { return g_slot.Get(); }
void SetBackend(std::unique_ptr<UrlOpenerService> backend) { g_slot.Set(std::move(backend)); }

bool IsOpenableUrl(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://", "market://"}) {
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
      // Control characters and spaces never belong in a link.
      for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
      return true;
    }
  }
  return false;
}
}  // namespace UrlOpener

}  // namespace engine
