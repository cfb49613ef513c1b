// Declares a class's published-property table in one expression: the reader and writer of each
// published property, method and component field, checked against the class at compile time, and
// registered with the class registry of TypInfo.h when the builder is made.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Events.h"
#include "platform/core/IdentTable.h"
#include "platform/core/Set.h"
#include "platform/core/TypInfo.h"
#include "platform/core/Types.h"

#pragma GCC visibility push(default)

namespace typinfo_detail {

template <class T, class G>
using Value = std::remove_cvref_t<std::invoke_result_t<G, T*>>;

template <class>
struct SetElement;
template <class E>
struct SetElement<TSet<E>> {
    using type = E;
};

template <class>
struct EventTraits : std::false_type {};
template <class... Args>
struct EventTraits<TEvent<Args...>> : std::true_type {};

template <class E>
std::vector<TIdentName> ToNames(std::span<const TEnumName<E>> names) {
    std::vector<TIdentName> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back({static_cast<std::int64_t>(n.Value), n.Name});
    return out;
}

template <class F, class T>
std::function<bool(TObject*)> Predicate(F pred) {
    if constexpr (std::is_same_v<F, bool>) {
        return [pred](TObject*) { return pred; };
    } else {
        return [pred](TObject* o) { return static_cast<bool>(std::invoke(pred, static_cast<T*>(o))); };
    }
}

}  // namespace typinfo_detail

// Declares the table of class T, whose ancestor Base has a table of its own (Base = TObject for a
// root). Each call adds an entry in published order; Stored, Default, Idents and Available change
// the entry added last. Registration happens in the constructor, so a builder is used as one
// expression:
//   TClassBuilder<TLineStep, TPersistent>("TLineStep")
//       .Integer("Offset", &TLineStep::Offset, &TLineStep::SetOffset)
//       .Color("Color", &TLineStep::Color, &TLineStep::SetColor);
template <class T, class Base>
class TClassBuilder {
    static_assert(std::is_base_of_v<TObject, T>);
    static_assert(std::is_same_v<Base, TObject> || (std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>));

public:
    explicit TClassBuilder(std::string name) : name_(std::move(name)) {
        auto info = MakeInfo(name_);
        info_ = RegisterClass(std::move(info));
        if (info_ == nullptr) {
            // Registered before: this declaration fills a table that nobody sees.
            scratch_ = MakeInfo(name_);
            info_ = scratch_.get();
        }
    }
    TClassBuilder(const TClassBuilder&) = delete;
    TClassBuilder& operator=(const TClassBuilder&) = delete;

    template <class G, class S>
    TClassBuilder& Integer(std::string name, G getter, S setter,
                           std::optional<typinfo_detail::Value<T, G>> def = std::nullopt) {
        using V = typinfo_detail::Value<T, G>;
        static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "Integer needs an integral getter");
        return Ordinal<V, TIntegerAccess>(std::move(name), getter, setter, def);
    }

    template <class G, class S>
    TClassBuilder& Color(std::string name, G getter, S setter, std::optional<TColor> def = std::nullopt) {
        static_assert(std::is_same_v<typinfo_detail::Value<T, G>, TColor>, "Color needs a TColor getter");
        return Ordinal<TColor, TColorAccess>(std::move(name), getter, setter, def);
    }

    template <class G, class S>
    TClassBuilder& Boolean(std::string name, G getter, S setter, std::optional<bool> def = std::nullopt) {
        static_assert(std::is_same_v<typinfo_detail::Value<T, G>, bool>, "Boolean needs a bool getter");
        return Ordinal<bool, TBooleanAccess>(std::move(name), getter, setter, def);
    }

    template <class G, class S>
    TClassBuilder& Enum(std::string name, G getter, S setter,
                        std::span<const TEnumName<typinfo_detail::Value<T, G>>> names,
                        std::optional<typinfo_detail::Value<T, G>> def = std::nullopt) {
        using E = typinfo_detail::Value<T, G>;
        static_assert(std::is_enum_v<E>, "Enum needs an enumeration getter");
        TEnumAccess a = OrdinalAccess<E, TEnumAccess>(getter, setter, def);
        a.Names = typinfo_detail::ToNames<E>(names);
        return Add(std::move(name), std::move(a));
    }

    template <class G, class S>
    TClassBuilder& Set(
        std::string name, G getter, S setter,
        std::span<const TEnumName<typename typinfo_detail::SetElement<typinfo_detail::Value<T, G>>::type>> names,
        std::optional<typinfo_detail::Value<T, G>> def = std::nullopt) {
        using V = typinfo_detail::Value<T, G>;
        using E = typename typinfo_detail::SetElement<V>::type;
        TSetAccess a;
        a.Get = [getter](TObject* o) {
            return static_cast<std::int64_t>(std::invoke(getter, static_cast<T*>(o)).Mask());
        };
        a.Set = [setter](TObject* o, std::int64_t v) {
            std::invoke(setter, static_cast<T*>(o), V::FromMask(static_cast<std::uint64_t>(v)));
        };
        if (def) a.Default = static_cast<std::int64_t>(def->Mask());
        a.Names = typinfo_detail::ToNames<E>(names);
        return Add(std::move(name), std::move(a));
    }

    template <class G, class S>
    TClassBuilder& Double(std::string name, G getter, S setter, std::optional<double> def = std::nullopt) {
        static_assert(std::is_floating_point_v<typinfo_detail::Value<T, G>>, "Double needs a floating getter");
        TDoubleAccess a;
        a.Get = [getter](TObject* o) { return static_cast<double>(std::invoke(getter, static_cast<T*>(o))); };
        a.Set = [setter](TObject* o, double v) { std::invoke(setter, static_cast<T*>(o), v); };
        a.Default = def;
        return Add(std::move(name), std::move(a));
    }

    template <class G, class S>
    TClassBuilder& String(std::string name, G getter, S setter, std::optional<std::string> def = std::nullopt) {
        TTextAccess a;
        a.Get = [getter](TObject* o) { return std::string(std::invoke(getter, static_cast<T*>(o))); };
        a.Set = [setter](TObject* o, const std::string& v) { std::invoke(setter, static_cast<T*>(o), v); };
        a.Default = std::move(def);
        return Add(std::move(name), std::move(a));
    }

    // An owned object; the setter, when given, is not used by the reader, which writes the
    // sub-properties into the object the getter returns.
    template <class G>
    TClassBuilder& Object(std::string name, G getter) {
        using P = std::invoke_result_t<G, T*>;
        static_assert(std::is_pointer_v<P> && std::is_base_of_v<TPersistent, std::remove_pointer_t<P>>,
                      "Object needs a getter returning a TPersistent pointer");
        TObjectAccess a;
        a.Get = [getter](TObject* o) -> TPersistent* { return std::invoke(getter, static_cast<T*>(o)); };
        return Add(std::move(name), std::move(a));
    }
    template <class G, class S>
    TClassBuilder& Object(std::string name, G getter, S /*setter*/) {
        return Object(std::move(name), getter);
    }

    template <class G>
    TClassBuilder& Strings(std::string name, G getter) {
        return Add(std::move(name), StringsAccess(getter));
    }
    template <class G, class S>
    TClassBuilder& Strings(std::string name, G getter, S setter) {
        TStringsAccess a = StringsAccess(getter);
        a.Set = [setter](TObject* o, TStrings* v) { std::invoke(setter, static_cast<T*>(o), v); };
        return Add(std::move(name), std::move(a));
    }

    template <class G, class S>
    TClassBuilder& Event(std::string name, G getter, S setter) {
        using E = typinfo_detail::Value<T, G>;
        static_assert(typinfo_detail::EventTraits<E>::value, "Event needs a TEvent getter");
        TEventAccess a;
        a.Type = typeid(E);
        a.MethodName = [getter](TObject* o) { return std::invoke(getter, static_cast<T*>(o)).MethodName(); };
        a.Set = [setter](TObject* o, const std::any& v) {
            std::invoke(setter, static_cast<T*>(o), std::any_cast<const E&>(v));
        };
        return Add(std::move(name), std::move(a));
    }

    // Makes the property added last available to descendants without publishing it here.
    TClassBuilder& Available() {
        Last().Published = false;
        return *this;
    }
    // Publishes, at this place in the order, a property that an ancestor made available (or
    // republishes an ancestor's published one in its place, e.g. to change its default).
    TClassBuilder& Publish(std::string name) {
        info_->CheckOpen();
        TClassInfo::TEntry e;
        e.Prop.Name = std::move(name);
        e.PublishInherited = true;
        info_->entries_.push_back(std::move(e));
        return *this;
    }
    // Stored predicate for the property added or published last: a member function
    // (bool (T::*)() const), a callable taking T*, or a constant bool.
    template <class F>
    TClassBuilder& Stored(F pred) {
        Last().IsStored = typinfo_detail::Predicate<F, T>(pred);
        LastEntry().OverrideStored = true;
        return *this;
    }
    // Stream default of the property added or published last (a number, enumeration value, set,
    // colour, double or text matching its kind).
    template <class V>
    TClassBuilder& Default(V value) {
        if constexpr (std::is_floating_point_v<V>) {
            return SetDefault(static_cast<double>(value));
        } else if constexpr (std::is_convertible_v<V, std::string>) {
            return SetDefault(std::string(value));
        } else if constexpr (requires { value.Mask(); }) {
            return SetDefault(static_cast<std::int64_t>(value.Mask()));
        } else {
            static_assert(std::is_integral_v<V> || std::is_enum_v<V>);
            return SetDefault(static_cast<std::int64_t>(value));
        }
    }
    TClassBuilder& NoDefault() { return SetDefault(std::monostate{}); }
    // Identifiers for some values of the Integer property added last (e.g. DEFAULT_CHARSET).
    TClassBuilder& Idents(bool (*toIdent)(std::int64_t, std::string&),
                          bool (*fromIdent)(std::string_view, std::int64_t&)) {
        auto* a = std::get_if<TIntegerAccess>(&Last().Access);
        if (a == nullptr) throw Exception(Last().Name + " of " + name_ + " is not an integer to give identifiers");
        a->ToIdent = toIdent;
        a->FromIdent = fromIdent;
        return *this;
    }

    // A published method, bound by a stored form to events of the same TEvent type.
    template <class C, class... Args>
    TClassBuilder& Method(std::string name, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        info_->CheckOpen();
        TMethodInfo m;
        m.Name = name;
        m.EventType = typeid(TEvent<Args...>);
        m.MakeEvent = [method, name](TObject* root) -> std::any {
            TEvent<Args...> e(static_cast<C*>(static_cast<T*>(root)), method);
            e.Named(name);
            return e;
        };
        info_->methods_.push_back(std::move(m));
        return *this;
    }

    // A published component field, set when the reader creates a component of that name.
    template <class F, class C>
    TClassBuilder& Field(std::string name, F* C::*field) {
        static_assert(std::is_base_of_v<TComponent, F> && std::is_base_of_v<C, T>);
        info_->CheckOpen();
        TFieldInfo f;
        f.Name = std::move(name);
        f.Set = [field](TObject* root, TComponent* component) {
            F* typed = nullptr;
            if (component != nullptr) {
                typed = dynamic_cast<F*>(component);
                if (typed == nullptr) return false;
            }
            static_cast<C*>(static_cast<T*>(root))->*field = typed;
            return true;
        };
        info_->fields_.push_back(std::move(f));
        return *this;
    }

    const TClassInfo& Info() const { return *info_; }

private:
    static std::unique_ptr<TClassInfo> MakeInfo(const std::string& name) {
        std::optional<std::type_index> parent;
        if constexpr (!std::is_same_v<Base, TObject>) parent = std::type_index(typeid(Base));
        auto info = std::make_unique<TClassInfo>(name, typeid(T), parent);
        if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                      !std::is_abstract_v<T>) {
            info->factory_ = [](TComponent* owner) -> TComponent* { return new T(owner); };
        }
        return info;
    }

    template <class V, class A, class G, class S>
    static A OrdinalAccess(G getter, S setter, std::optional<V> def) {
        static_assert(sizeof(V) < sizeof(std::int64_t) || std::is_signed_v<V>);
        A a;
        a.Get = [getter](TObject* o) { return static_cast<std::int64_t>(std::invoke(getter, static_cast<T*>(o))); };
        a.Set = [setter](TObject* o, std::int64_t v) { std::invoke(setter, static_cast<T*>(o), static_cast<V>(v)); };
        if constexpr (std::is_integral_v<V>) {
            a.MinValue = static_cast<std::int64_t>(std::numeric_limits<V>::min());
            a.MaxValue = static_cast<std::int64_t>(std::numeric_limits<V>::max());
        }
        if (def) a.Default = static_cast<std::int64_t>(*def);
        return a;
    }
    template <class V, class A, class G, class S>
    TClassBuilder& Ordinal(std::string name, G getter, S setter, std::optional<V> def) {
        return Add(std::move(name), OrdinalAccess<V, A>(getter, setter, def));
    }

    template <class G>
    static TStringsAccess StringsAccess(G getter) {
        TStringsAccess a;
        a.Get = [getter](TObject* o) -> TStrings* { return std::invoke(getter, static_cast<T*>(o)); };
        return a;
    }

    TClassBuilder& Add(std::string name, TPropAccess access) {
        info_->CheckOpen();
        TClassInfo::TEntry e;
        e.Prop.Name = std::move(name);
        e.Prop.Access = std::move(access);
        info_->entries_.push_back(std::move(e));
        return *this;
    }
    // A new property takes its default at once; a published inherited one keeps it for the
    // ancestor's row, which is known only when the table is resolved.
    TClassBuilder& SetDefault(TStreamDefault value) {
        TClassInfo::TEntry& e = LastEntry();
        if (e.PublishInherited)
            e.DefaultOverride = std::move(value);
        else
            SetStreamDefault(e.Prop, value);
        e.OverrideDefault = true;
        return *this;
    }
    TClassInfo::TEntry& LastEntry() {
        info_->CheckOpen();
        if (info_->entries_.empty()) throw Exception("no property of " + info_->name_ + " to modify");
        return info_->entries_.back();
    }
    TPropInfo& Last() { return LastEntry().Prop; }

    std::string name_;
    TClassInfo* info_ = nullptr;
    std::unique_ptr<TClassInfo> scratch_;
};

#pragma GCC visibility pop
