/*
 * Routes share requests to one replaceable backend, by default one that writes them to the log.
 */
#include "engine/share_sheet.h"

#include <string>

#include "engine/log.h"
#include "engine/service_slot.h"

namespace engine {
namespace {
// The lambda runs when Get finds no backend set; the explicit conversion gives it the exact return
// type the Factory pointer needs.
ServiceSlot<ShareSheetService> g_slot(
    [] { return std::unique_ptr<ShareSheetService>(std::make_unique<LogShareSheet>()); });
}  // namespace

void LogShareSheet::Share(std::string_view title, std::string_view subject, std::string_view text) {
  Log::Info("[Share] " + std::string(title) + " (" + std::string(subject) + "): " + std::string(text));
}

namespace ShareSheet {
ShareSheetService& Get() { return g_slot.Get(); }
void SetBackend(std::unique_ptr<ShareSheetService> backend) { g_slot.Set(std::move(backend)); }
}  // namespace ShareSheet

}  // namespace engine
