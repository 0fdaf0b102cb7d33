#pragma once
// Opens web and store pages in the system's browser or store app.
#include <memory>
#include <string_view>

namespace engine {

class UrlOpenerService {
 public:
  virtual ~UrlOpenerService() = default;
  // Never fails the caller: a refused or failed open is logged.
  virtual void OpenURL(std::string_view url) = 0;
};

// Logs "[URL] open <url>" and, where a desktop exists (a display and a real
// video driver), hands http, https and market links to SDL; other schemes are
// refused, since the text decides what the desktop runs.
class DesktopUrlOpener final : public UrlOpenerService {
 public:
  void OpenURL(std::string_view url) override;
};

namespace UrlOpener {
// The backend in use; valid until the next SetBackend.
[[nodiscard]] UrlOpenerService& Get();
// Replaces the backend; nullptr goes back to DesktopUrlOpener.
void SetBackend(std::unique_ptr<UrlOpenerService> backend);
// The scheme test of the desktop backend.
[[nodiscard]] bool IsOpenableUrl(std::string_view url);
}  // namespace UrlOpener

}  // namespace engine
