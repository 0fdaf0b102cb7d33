#pragma once
// Click binding: gives a button exactly one code-added click action with
// arguments fixed at binding time. Scene actions of the button stay.
#include <functional>
#include <utility>

#include "engine/button.h"

namespace state::ButtonExtension {

// Replaces the button's code-added actions with one that calls OnClick(param).
template <class P, class F>
void SingleParameter(engine::Button& button, P param, F OnClick) {
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([param = std::move(param), OnClick = std::move(OnClick)] { OnClick(param); });
}

// The same with two fixed arguments: OnClick(param, param2).
template <class P, class Q, class F>
void TwoParameter(engine::Button& button, P param, Q param2, F OnClick) {
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([param = std::move(param), param2 = std::move(param2), OnClick = std::move(OnClick)] {
    OnClick(param, param2);
  });
}

}  // namespace state::ButtonExtension
