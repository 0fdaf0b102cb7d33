#pragma once
// The system's share sheet. The desktop and headless backend logs what was asked.
#include <memory>
#include <string_view>

namespace engine {

class ShareSheetService {
 public:
  virtual ~ShareSheetService() = default;
  // Offers `text` with its `subject` (the mail subject, the message title)
  // to the apps of the device under the sheet title `title`.
  virtual void Share(std::string_view title, std::string_view subject, std::string_view text) = 0;
};

// "[Share] <title> (<subject>): <text>" info lines.
class LogShareSheet final : public ShareSheetService {
 public:
  void Share(std::string_view title, std::string_view subject, std::string_view text) override;
};

namespace ShareSheet {
// The backend in use; valid until the next SetBackend.
[[nodiscard]] ShareSheetService& Get();
// Replaces the backend; nullptr goes back to LogShareSheet.
void SetBackend(std::unique_ptr<ShareSheetService> backend);
}  // namespace ShareSheet

}  // namespace engine
