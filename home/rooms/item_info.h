#pragma once
// One row of the upgrade panel's item table: icon, shown name, gem price.
#include <string>
#include <utility>

namespace home {

class ItemInfo {
 public:
  ItemInfo(int index, std::string displayName, int stage)
      : index_(index), displayName_(std::move(displayName)), stage_(stage) {}
  [[nodiscard]] int Index() const { return index_; }
  [[nodiscard]] const std::string& DisplayName() const { return displayName_; }
  [[nodiscard]] int Stage() const { return stage_; }

 private:
  int index_;
  std::string displayName_;
  int stage_;
};

}  // namespace home
