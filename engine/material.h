#pragma once
// Materials: how a picture is shaded, plus named parameters. Images and
// renderers share one by pointer; a renderer's own parameter block
// overrides them for that renderer alone.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/sprite.h"

namespace engine {

enum class Shading : uint8_t {
  Normal,
  Grey,   // desaturated (a locked or unaffordable button)
  Blink,  // pulses brighter; "_StartTime" (game seconds) sets the phase, "_Speed" pulses per second
};

using Vec4 = std::array<float, 4>;

// Named float and vector parameters.
class MaterialProperties {
 public:
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0) const;
  [[nodiscard]] bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  void SetVector(std::string_view name, Vec4 value) { vectors_[std::string(name)] = value; }
  [[nodiscard]] Vec4 GetVector(std::string_view name) const;
  [[nodiscard]] bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
  void Clear() { floats_.clear(); vectors_.clear(); }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
};

class Material {
 public:
  explicit Material(Shading shading = Shading::Normal, std::string name = {}) : shading_(shading), name_(std::move(name)) {}
  [[nodiscard]] static std::shared_ptr<Material> Create(Shading shading, std::string name = {}) {
    return std::make_shared<Material>(shading, std::move(name));
  }
  [[nodiscard]] Shading GetShading() const { return shading_; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const MaterialProperties& Properties() const { return properties_; }
  // "_StartTime" and "_Speed" set the blink; they are kept apart as well,
  // so drawing looks neither up by name.
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0) const { return properties_.GetFloat(name, fallback); }
  // Named pictures; "_MainTex", the one drawn, is kept apart as MainTexture.
  void SetTexture(std::string_view name, Sprite sprite);
  [[nodiscard]] Sprite GetTexture(std::string_view name) const;
  [[nodiscard]] const Sprite& MainTexture() const { return mainTexture_; }

  // Brightness added by a blink at game time `now`, 0..1 (0 for other shadings).
  [[nodiscard]] float BlinkAmount(double now) const;

 private:
  Shading shading_;
  std::string name_;
  MaterialProperties properties_;
  std::map<std::string, Sprite, std::less<>> textures_;
  Sprite mainTexture_;
  float blinkStart_ = 0, blinkSpeed_ = 1.5f;
};

}  // namespace engine
