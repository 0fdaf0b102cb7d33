#pragma once
// Operations a component type offers by name: delayed and repeated calls,
// messages, and calls by a name that comes from data. Each type fills its
// table once, in a public static RegisterOperations:
//
//   static void RegisterOperations(engine::OperationTableOf<Shelf>& ops) {
//     ops.Add("SetItemList", &Shelf::SetItemList);
//   }
//
// An operation takes no argument or one; the argument travels as std::any
// and must hold exactly the parameter's type (without const and &).
#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

enum class CallResult {
  Done,           // the operation ran
  NoSuchName,     // the type has no operation of that name
  WrongArgument,  // the argument was missing or of another type
};

class OperationTable {
 public:
  using Thunk = std::function<CallResult(Component&, const std::any&)>;
  // Calls `name` on `target`; reports a name or argument that does not fit.
  CallResult Call(Component& target, std::string_view name, const std::any& arg) const;
  [[nodiscard]] bool Has(std::string_view name) const;

 protected:
  struct Entry {
    std::string name;
    Thunk thunk;
  };
  std::vector<Entry> entries_;
};

template <class D>
class OperationTableOf : public OperationTable {
 public:
  template <class C, class R>
    requires std::derived_from<D, C>
  void Add(std::string name, R (C::*fn)()) {
    entries_.push_back({std::move(name), [fn](Component& c, const std::any&) {
                          (static_cast<D&>(c).*fn)();
                          return CallResult::Done;
                        }});
  }
  template <class C, class R, class A>
    requires std::derived_from<D, C>
  void Add(std::string name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    entries_.push_back({std::move(name), [fn](Component& c, const std::any& arg) {
                          const Arg* value = std::any_cast<Arg>(&arg);
                          if (!value) return CallResult::WrongArgument;
                          (static_cast<D&>(c).*fn)(Arg(*value));
                          return CallResult::Done;
                        }});
  }
};

}  // namespace engine
