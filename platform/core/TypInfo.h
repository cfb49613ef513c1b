// Published-property tables: for each streamable class, its properties in published order
// (inherited ones first), its published methods and component fields, and a factory. The form
// reader and writer work from these tables alone. A table is declared once, in the class's .cpp,
// with TClassBuilder; an object's table is found from the object itself by its dynamic type, so
// the classes need no virtual override, but every streamed class, even one that adds nothing,
// declares a table (TClassBuilder<TSpy, TBase>("TSpy");).
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Events.h"
#include "platform/core/IdentTable.h"
#include "platform/core/Set.h"
#include "platform/core/Types.h"

#pragma GCC visibility push(default)

// The kinds in the order of TPropAccess's alternatives, so that a property's kind is the index of
// its accessor and cannot disagree with it.
enum class TPropKind : std::uint8_t {
    Integer,      // a whole number; optionally with identifiers for some values (a font's Charset)
    Double,       // a double
    Boolean,      // False/True
    Enumeration,  // by name from a name table
    Set,          // a TSet<E>, by element names
    Text,         // std::string
    Color,        // TColor: by name where it has one, else a number
    Object,       // an owned TPersistent: its own published properties are stored under this name
    Strings,      // a TStrings
    Event,        // a TEvent, stored by its handler's name
};

// Accessors take the object as TObject*; they must be given an object of the class whose table
// holds the property, or of a descendant.

// What every ordinal kind shares: the value widened to 64 bits (a set as its mask), the range of
// the property's own type, and the stream default. Without a default the value is always stored.
struct TOrdinalAccess {
    std::function<std::int64_t(TObject*)> Get;
    std::function<void(TObject*, std::int64_t)> Set;
    std::int64_t MinValue = 0;
    std::int64_t MaxValue = 0;
    std::optional<std::int64_t> Default;

    bool Stored(TObject* object) const { return !Default || Get(object) != *Default; }
};

struct TIntegerAccess : TOrdinalAccess {
    // Optional identifiers for some values (character sets, cursors).
    bool (*ToIdent)(std::int64_t, std::string&) = nullptr;
    bool (*FromIdent)(std::string_view, std::int64_t&) = nullptr;
};
// Colour names come from the colour table, so a colour needs nothing beyond the ordinal.
struct TColorAccess : TOrdinalAccess {};
struct TBooleanAccess : TOrdinalAccess {};
struct TEnumAccess : TOrdinalAccess {
    std::vector<TIdentName> Names;
};
struct TSetAccess : TOrdinalAccess {
    std::vector<TIdentName> Names;  // by bit number
};

// Stored when it is not the default, +0.0 without one.
struct TDoubleAccess {
    std::function<double(TObject*)> Get;
    std::function<void(TObject*, double)> Set;
    std::optional<double> Default;

    bool Stored(TObject* object) const;
};

// Stored when it is not the default, not empty without one.
struct TTextAccess {
    std::function<std::string(TObject*)> Get;
    std::function<void(TObject*, const std::string&)> Set;
    std::optional<std::string> Default;

    bool Stored(TObject* object) const { return Default ? Get(object) != *Default : !Get(object).empty(); }
};

// An owned object; the reader writes into it, it never replaces it. Always visited: whether a
// value is stored is decided per sub-property.
struct TObjectAccess {
    std::function<TPersistent*(TObject*)> Get;

    bool Stored(TObject*) const { return true; }
};

// A list, and an optional writer; without one the reader assigns into the list. Stored when not
// empty.
struct TStringsAccess {
    std::function<TStrings*(TObject*)> Get;
    std::function<void(TObject*, TStrings*)> Set;

    bool Stored(TObject* object) const;
};

// The exact TEvent type, the bound handler's name, and a writer taking a std::any that holds that
// TEvent type. Stored when bound by name.
struct TEventAccess {
    std::type_index Type = typeid(void);
    std::function<std::string(TObject*)> MethodName;
    std::function<void(TObject*, const std::any&)> Set;

    bool Stored(TObject* object) const { return !MethodName(object).empty(); }
};

using TPropAccess = std::variant<TIntegerAccess, TDoubleAccess, TBooleanAccess, TEnumAccess, TSetAccess, TTextAccess,
                                 TColorAccess, TObjectAccess, TStringsAccess, TEventAccess>;
static_assert(std::variant_size_v<TPropAccess> == static_cast<std::size_t>(TPropKind::Event) + 1);

// Calls the lambda that takes the visited alternative: std::visit(TOverload{...}, access).
template <class... F>
struct TOverload : F... {
    using F::operator()...;
};
// Clang before 17 deduces no aggregate's arguments without a guide.
template <class... F>
TOverload(F...) -> TOverload<F...>;

// A stream default as a table gives it: none, a whole number (for ordinal and double
// properties), a double or a text.
using TStreamDefault = std::variant<std::monostate, std::int64_t, double, std::string>;

// One published (or available) property.
struct TPropInfo {
    std::string Name;
    TPropAccess Access;
    // Optional "stored" predicate, asked before the default.
    std::function<bool(TObject*)> IsStored;
    bool Published = true;

    TPropKind Kind() const { return static_cast<TPropKind>(Access.index()); }

    // The accessor of kind A; raises Exception when the property is of another kind.
    template <class A>
    const A& As() const {
        if (const A* a = std::get_if<A>(&Access)) return *a;
        throw Exception("property " + Name + " is not of the kind asked for");
    }
    // The ordinal part of Integer, Boolean, Enumeration, Set and Color properties; raises
    // Exception for the other kinds.
    const TOrdinalAccess& Ordinal() const;

    // Shorthands for code that handles a few kinds by hand (tests, fuzzing); each raises
    // Exception for a property of another kind.
    std::int64_t GetOrdinal(TObject* o) const { return Ordinal().Get(o); }
    void SetOrdinal(TObject* o, std::int64_t v) const { Ordinal().Set(o, v); }
    double GetDouble(TObject* o) const { return As<TDoubleAccess>().Get(o); }
    void SetDouble(TObject* o, double v) const { As<TDoubleAccess>().Set(o, v); }
    std::string GetText(TObject* o) const { return As<TTextAccess>().Get(o); }
    void SetText(TObject* o, const std::string& v) const { As<TTextAccess>().Set(o, v); }
    TPersistent* GetObject(TObject* o) const { return As<TObjectAccess>().Get(o); }
};

// Gives prop the stream default value (none for std::monostate); raises Exception when the value
// does not fit the property's kind.
void SetStreamDefault(TPropInfo& prop, const TStreamDefault& value);

// Whether the writer stores this property's value of object (for Object: always true, the
// decision is made per sub-property).
bool IsStoredProp(const TPropInfo& prop, TObject* object);
// +0.0 and -0.0 differ, NaN equals NaN: what a stream default comparison needs.
bool SameDouble(double a, double b);

// A published method: what a stored form binds an event to by name.
struct TMethodInfo {
    std::string Name;
    std::type_index EventType = typeid(void);
    // A TEvent of EventType bound to root's method and named after it.
    std::function<std::any(TObject* root)> MakeEvent;
};

// A published component field of a form (TForm1::Panel2), set by name when the reader creates
// the component. Set returns false when the component is not of the field's class.
struct TFieldInfo {
    std::string Name;
    std::function<bool(TObject* root, TComponent* component)> Set;
};

// A class's properties in order, as const TPropInfo&: a view of its table's rows, which live as
// long as the table.
class TPropList {
public:
    class TIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TPropInfo;
        using difference_type = std::ptrdiff_t;
        using pointer = const TPropInfo*;
        using reference = const TPropInfo&;

        TIterator() = default;
        explicit TIterator(const TPropInfo* const* at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        TIterator& operator++() {
            ++at_;
            return *this;
        }
        TIterator operator++(int) {
            TIterator was = *this;
            ++at_;
            return was;
        }
        friend bool operator==(const TIterator&, const TIterator&) = default;

    private:
        const TPropInfo* const* at_ = nullptr;
    };

    explicit TPropList(const std::vector<const TPropInfo*>& rows) : rows_(&rows) {}
    TIterator begin() const { return TIterator(rows_->data()); }
    TIterator end() const { return TIterator(rows_->data() + rows_->size()); }
    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }

private:
    const std::vector<const TPropInfo*>* rows_;
};

class TClassInfo {
public:
    TClassInfo(std::string name, std::type_index type, std::optional<std::type_index> parent);

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // The ancestor's table; nullptr for a root class (TPersistent). Raises Exception when the
    // ancestor has no table.
    const TClassInfo* Parent() const;
    bool InheritsFrom(const TClassInfo& ancestor) const;

    // Published properties, inherited ones first, in published order.
    TPropList Properties() const;
    // Published property by name (ignoring case); nullptr when none.
    const TPropInfo* FindProperty(std::string_view name) const;
    // Own or inherited, ignoring case; nullptr when none.
    const TMethodInfo* FindMethod(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;

    bool CanCreate() const { return static_cast<bool>(factory_); }
    // A new component of this class owned by owner; raises Exception for a class without factory.
    TComponent* Create(TComponent* owner) const;

private:
    template <class T, class Base>
    friend class TClassBuilder;

    // An own entry: a new property or the publication of an ancestor's available one.
    struct TEntry {
        TPropInfo Prop;
        bool PublishInherited = false;  // Prop.Name names an ancestor's property; the
                                        // overrides below replace its default/stored
        bool OverrideDefault = false;
        bool OverrideStored = false;
        TStreamDefault DefaultOverride;
    };
    // The lists point into the tables' own entries, an ancestor's or this one's, so a class shares
    // its ancestors' rows instead of copying them; only a row this class publishes anew (with its
    // own default or stored predicate) is a copy, kept here.
    struct TResolved {
        std::vector<const TPropInfo*> Published;
        std::vector<const TPropInfo*> All;  // published and available, for descendants to publish
        std::deque<TPropInfo> Republished;
    };
    const TResolved& Resolve() const;
    void CheckOpen() const;

    std::string name_;
    std::type_index type_;
    std::optional<std::type_index> parent_;
    std::vector<TEntry> entries_;
    std::vector<TMethodInfo> methods_;
    std::vector<TFieldInfo> fields_;
    std::function<TComponent*(TComponent*)> factory_;
    mutable std::unique_ptr<TResolved> resolved_;
};

// The class registry. Returns the registered table, or nullptr when the type had one already (the
// new one is dropped, so a registration may run more than once). A second type under a registered
// name raises Exception.
TClassInfo* RegisterClass(std::unique_ptr<TClassInfo> info);
// By registered name (ignoring case) or type; nullptr when none.
const TClassInfo* FindClassInfo(std::string_view name);
const TClassInfo* FindClassInfo(std::type_index type);
// The table of object's dynamic class; raises Exception when that class has none.
const TClassInfo& ClassInfoOf(const TObject& object);

// The core's own tables (TPersistent, TComponent); the registry runs this before its first lookup.
// Each layer above registers its classes itself, before it makes its first object.
void RegisterCoreClasses();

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
