#pragma once

#include <cstddef>
#include <type_traits>

namespace Tessel::DataModel {

// A member function that a capture value wrapper calls on its target: one of
// Target's own, or one that Target inherits, a virtual base's included (the
// getter of an IEnable is IConstEnable::IsEnabled, that of an ICount
// IConstCount::GetCount). A plain pointer to a member of Target cannot hold
// the latter, since a member of a virtual base does not convert to one of the
// derived class. The pointer is kept as a pointer to a member of Target and
// cast back to its own class for the call, which the language guarantees to
// give the original value; the call adjusts the target to that class first.
//
// Signature is the member's type: Result(Args...) for a non-const member,
// Result(Args...) const for a const one. Null until set; calling a null
// member is not allowed. Copying is cheap and allocates nothing.
template <typename Target, typename Signature>
class TTargetMember;

template <typename Target, typename Result, typename... Args>
class TTargetMember<Target, Result(Args...)>
{
  using Member = Result (Target::*)(Args...);
  using Invoker = Result (*)(Target&, Member, Args...);

public:
  TTargetMember() = default;
  TTargetMember(std::nullptr_t) {}
  template <typename Owner>
  TTargetMember(Result (Owner::*member)(Args...))
    : m_member(reinterpret_cast<Member>(member)), m_invoke(member != nullptr ? &Invoke<Owner> : nullptr)
  {
    static_assert(std::is_base_of_v<Owner, Target>, "the member must be one of the target's");
  }

  bool IsSet() const { return m_invoke != nullptr; }
  Result operator()(Target& target, Args... args) const { return m_invoke(target, m_member, args...); }

private:
  template <typename Owner>
  static Result Invoke(Target& target, Member member, Args... args)
  {
    return (static_cast<Owner&>(target).*reinterpret_cast<Result (Owner::*)(Args...)>(member))(args...);
  }

  Member m_member = nullptr;
  Invoker m_invoke = nullptr;
};

template <typename Target, typename Result, typename... Args>
class TTargetMember<Target, Result(Args...) const>
{
  using Member = Result (Target::*)(Args...) const;
  using Invoker = Result (*)(const Target&, Member, Args...);

public:
  TTargetMember() = default;
  TTargetMember(std::nullptr_t) {}
  template <typename Owner>
  TTargetMember(Result (Owner::*member)(Args...) const)
    : m_member(reinterpret_cast<Member>(member)), m_invoke(member != nullptr ? &Invoke<Owner> : nullptr)
  {
    static_assert(std::is_base_of_v<Owner, Target>, "the member must be one of the target's");
  }
  // A query that its class does not declare const (the toolkit's focus
  // query asks the input manager). A wrapper's target is never a const
  // object, so calling it through the const reference is sound.
  template <typename Owner>
  TTargetMember(Result (Owner::*member)(Args...))
    : m_member(reinterpret_cast<Member>(member)), m_invoke(member != nullptr ? &InvokeMutable<Owner> : nullptr)
  {
    static_assert(std::is_base_of_v<Owner, Target>, "the member must be one of the target's");
  }

  bool IsSet() const { return m_invoke != nullptr; }
  Result operator()(const Target& target, Args... args) const { return m_invoke(target, m_member, args...); }

private:
  template <typename Owner>
  static Result Invoke(const Target& target, Member member, Args... args)
  {
    return (static_cast<const Owner&>(target).*reinterpret_cast<Result (Owner::*)(Args...) const>(member))(args...);
  }
  template <typename Owner>
  static Result InvokeMutable(const Target& target, Member member, Args... args)
  {
    return (const_cast<Owner&>(static_cast<const Owner&>(target)).*
            reinterpret_cast<Result (Owner::*)(Args...)>(member))(args...);
  }

  Member m_member = nullptr;
  Invoker m_invoke = nullptr;
};

} // namespace Tessel::DataModel
