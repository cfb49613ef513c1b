// Published-property tables: for each streamable class, its properties in published order
// (inherited ones first), its published methods and component fields, and a factory. The form
// reader and writer work from these tables alone. A table is declared once, in the class's .cpp,
// with TClassBuilder (ClassBuilder.h); an object's table is found from the object itself by its dynamic type, so
// the classes need no virtual override, but every streamed class, even one that adds nothing,
// declares a table (TClassBuilder<TSpy, TBase>("TSpy");).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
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

#pragma GCC visibility pop
