#pragma once

namespace fl::detail {

// The class a member function belongs to, whatever its const and noexcept qualifiers.
template <class Method>
struct MemberFunctionTraits;

template <class C, class R, class... A>
struct MemberFunctionTraits<R (C::*)(A...)> {
  using Class = C;
};
template <class C, class R, class... A>
struct MemberFunctionTraits<R (C::*)(A...) const> {
  using Class = const C;
};
template <class C, class R, class... A>
struct MemberFunctionTraits<R (C::*)(A...) noexcept> {
  using Class = C;
};
template <class C, class R, class... A>
struct MemberFunctionTraits<R (C::*)(A...) const noexcept> {
  using Class = const C;
};

}  // namespace fl::detail
