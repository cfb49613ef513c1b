/*
 * Holds the registry of property tables and answers lookups in it by class name or run-time type.
 * A lookup first makes sure the core classes and the pending registrars have run, then searches. A
 * class's property lists are merged from its ancestors' on first use and kept from then on, as
 * pointers to entries owned by the class that declared or republished them. Those entries must
 * therefore neither move nor go away while a descendant's table is in use.
 */
#include "platform/core/TypInfo.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/ClassRegistrars.h"

namespace {

// The transparent tag lets byName be searched with a string_view without building a std::string;
// the order ignores ASCII case, so names differing only in case are one key.
struct TIdentLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return IdentLess(a, b); }
};

struct TRegistry {
    // Owns the tables; byName only points at them. Holding them by unique_ptr keeps their
    // addresses fixed when the map rehashes.
    std::unordered_map<std::type_index, std::unique_ptr<TClassInfo>> byType;
    std::map<std::string, TClassInfo*, TIdentLess> byName;
};

// A local static is built on first call, so code running during another unit's static
// initialisation finds it ready. Registrars below relies on the same.
TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

struct TRegistrars {
    bool started = false;
    std::vector<void (*)()> pending;
};

TRegistrars& Registrars() {
    static TRegistrars registrars;
    return registrars;
}

// The tables are declared on the first lookup rather than by static initialisers of their own
// units, which a static library would drop when nothing else in them is used. The layers above
// hand in their registrars in time: static initialisation is over before any lookup that a
// program makes, and a registrar added after the first lookup runs at once.
void EnsureCoreClasses() {
    TRegistrars& registrars = Registrars();
    if (registrars.started) return;
    // Set before anything runs: a registrar that looks up a class comes back here and returns at
    // once instead of recursing. One that adds another registrar has it run immediately, so
    // pending does not grow under the loop below.
    registrars.started = true;
    RegisterCoreClasses();
    for (void (*registrar)() : registrars.pending) registrar();
}

template <class Item>
const Item* FindByName(const std::vector<Item>& items, std::string_view name) {
    for (const Item& item : items)
        if (SameIdent(item.Name, name)) return &item;
    return nullptr;
}

const TPropInfo* FindByName(const std::vector<const TPropInfo*>& props, std::string_view name) {
    for (const TPropInfo* prop : props)
        if (SameIdent(prop->Name, name)) return prop;
    return nullptr;
}

}  // namespace

bool SameDouble(double a, double b) {
    // NaN counts as equal to NaN, and 0.0 as different from -0.0, the reverse of == in both cases.
    // A property at -0.0 with a default of 0.0 is therefore stored.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// A double without a declared default is compared with 0.0, so clearing its default does not make
// it always stored.
bool TDoubleAccess::Stored(TObject* object) const { return !SameDouble(Get(object), Default.value_or(0.0)); }

// The form writer dereferences the list after this test, so null has to give false.
bool TStringsAccess::Stored(TObject* object) const {
    const TStrings* list = Get(object);
    return list != nullptr && list->Count() > 0;
}

// Picks out the access kinds derived from TOrdinalAccess at compile time; asking for the ordinal
// of another kind, such as a double, throws.
const TOrdinalAccess& TPropInfo::Ordinal() const {
    const TOrdinalAccess* ordinal = std::visit(
        []<class A>(const A& a) -> const TOrdinalAccess* {
            if constexpr (std::is_base_of_v<TOrdinalAccess, A>)
                return &a;
            else
                return nullptr;
        },
        Access);
    if (ordinal == nullptr) throw Exception("property " + Name + " has no ordinal value");
    return *ordinal;
}

// monostate means no default: it clears the one a kind has, and is the only value accepted by a
// kind without a Default member. Any other value must hold the very type of that member, apart
// from whole numbers given to doubles.
void SetStreamDefault(TPropInfo& prop, const TStreamDefault& value) {
    const bool fits = std::visit(
        [&value]<class A>(A& a) {
            const bool none = std::holds_alternative<std::monostate>(value);
            if constexpr (requires { a.Default; }) {
                using V = typename decltype(a.Default)::value_type;
                if (none) {
                    a.Default.reset();
                    return true;
                }
                if (const auto* v = std::get_if<V>(&value)) {
                    a.Default = *v;
                    return true;
                }
                if constexpr (std::is_same_v<V, double>) {
                    // A whole number is a fine default for a double (Default(0) on a scale).
                    if (const auto* n = std::get_if<std::int64_t>(&value)) {
                        a.Default = static_cast<double>(*n);
                        return true;
                    }
                }
            }
            return none;
        },
        prop.Access);
    if (!fits) throw Exception("the default given to " + prop.Name + " does not fit its kind");
}

// The IsStored predicate can only hold a value back. When it is absent or agrees, the comparison
// with the default still decides.
bool IsStoredProp(const TPropInfo& prop, TObject* object) {
    if (prop.IsStored && !prop.IsStored(object)) return false;
    return std::visit([object](const auto& a) { return a.Stored(object); }, prop.Access);
}

// ---------------------------------------------------------------------------------------------
// TClassInfo

TClassInfo::TClassInfo(std::string name, std::type_index type, std::optional<std::type_index> parent)
    : name_(std::move(name)), type_(type), parent_(parent) {}

// Only the ancestor's type is kept, so it may be registered after this class; it has to be there
// by the first call.
const TClassInfo* TClassInfo::Parent() const {
    if (!parent_) return nullptr;
    const TClassInfo* parent = FindClassInfo(*parent_);
    if (parent == nullptr) throw Exception("the ancestor of " + name_ + " has no property table");
    return parent;
}

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    // Comparing addresses is enough because RegisterClass keeps one table per type. A class
    // inherits from itself here.
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        if (c == &ancestor) return true;
    return false;
}

TPropList TClassInfo::Properties() const { return TPropList(Resolve().Published); }

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const { return FindByName(Resolve().Published, name); }

// Methods and fields are not merged like properties: the search climbs from this class, so the
// nearest declaration hides an ancestor's of the same name.
const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        if (const TMethodInfo* m = FindByName(c->methods_, name)) return m;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        if (const TFieldInfo* f = FindByName(c->fields_, name)) return f;
    return nullptr;
}

TComponent* TClassInfo::Create(TComponent* owner) const {
    if (!factory_) throw Exception("class " + name_ + " cannot be created by name");
    return factory_(owner);
}

// Throws once Resolve has merged the entries, since a later one would not reach the lists already
// in use.
void TClassInfo::CheckOpen() const {
    if (resolved_) throw Exception("the property table of " + name_ + " is already in use");
}

// Merges the ancestors' lists with this class's entries. Done on first use, not at declaration,
// because tables are declared in any order.
const TClassInfo::TResolved& TClassInfo::Resolve() const {
    if (resolved_) return *resolved_;
    // Built aside and stored only at the end, so a throw leaves the table unresolved and the next
    // call starts afresh.
    auto result = std::make_unique<TResolved>();
    if (const TClassInfo* parent = Parent()) {
        // Copies the ancestor's pointers, not its properties, and so starts with its order.
        result->Published = parent->Resolve().Published;
        result->All = parent->Resolve().All;
    }

    for (const TEntry& entry : entries_) {
        // All includes the ancestors' properties, so declaring an inherited name again throws too,
        // even in different case.
        if (!entry.PublishInherited && FindByName(result->All, entry.Prop.Name) != nullptr)
            throw Exception(name_ + " declares '" + entry.Prop.Name + "' twice");
        if (!entry.PublishInherited) {
            result->All.push_back(&entry.Prop);
            if (entry.Prop.Published) result->Published.push_back(&entry.Prop);
            continue;
        }
        const TPropInfo* inherited = FindByName(result->All, entry.Prop.Name);
        if (inherited == nullptr)
            throw Exception(name_ + " publishes '" + entry.Prop.Name + "', which no ancestor declares");
        // Works on a copy, which leaves the ancestor and its other descendants unchanged. The
        // lists point at these copies, so adding one must not move those before it.
        TPropInfo& prop = result->Republished.emplace_back(*inherited);
        prop.Published = true;
        if (entry.OverrideDefault) {
            try {
                SetStreamDefault(prop, entry.DefaultOverride);
            } catch (const Exception& e) {
                throw Exception(name_ + " publishes '" + prop.Name + "': " + e.Message());
            }
        }
        if (entry.OverrideStored) prop.IsStored = entry.Prop.IsStored;
        // Both lists swap the ancestor's pointer for the copy in place. If an ancestor publishes
        // A, B, C and this class republishes B, the order stays A, B, C with the new B.
        for (auto* list : {&result->All, &result->Published}) {
            for (const TPropInfo*& p : *list)
                if (SameIdent(p->Name, prop.Name)) p = &prop;
        }
        // An ancestor's published property keeps its place; an available one takes this place.
        if (FindByName(result->Published, prop.Name) == nullptr) result->Published.push_back(&prop);
    }
    resolved_ = std::move(result);
    return *resolved_;
}

// ---------------------------------------------------------------------------------------------
// Registry

bool AddClassRegistrar(void (*registrar)()) {
    TRegistrars& registrars = Registrars();
    if (registrars.started) {
        registrar();
    } else {
        registrars.pending.push_back(registrar);
    }
    return true;
}

// A type registered before gives null: the first table stands and the new one is destroyed. A name
// taken by another type throws, ignoring case.
TClassInfo* RegisterClass(std::unique_ptr<TClassInfo> info) {
    TRegistry& registry = Registry();
    if (registry.byType.contains(info->Type())) return nullptr;
    const auto named = registry.byName.find(info->Name());
    if (named != registry.byName.end())
        throw Exception("class name " + info->Name() + " is already registered for another class");
    // Taken before the move below, after which info is null.
    TClassInfo* raw = info.get();
    registry.byType.emplace(raw->Type(), std::move(info));
    registry.byName.emplace(raw->Name(), raw);
    return raw;
}

const TClassInfo* FindClassInfo(std::string_view name) {
    EnsureCoreClasses();
    const TRegistry& registry = Registry();
    const auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

const TClassInfo* FindClassInfo(std::type_index type) {
    EnsureCoreClasses();
    const TRegistry& registry = Registry();
    const auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second.get();
}

// Looks up the object's exact run-time type, so a descendant without a table of its own throws
// even when its ancestor has one.
const TClassInfo& ClassInfoOf(const TObject& object) {
    if (const TClassInfo* info = FindClassInfo(std::type_index(typeid(object)))) return *info;
    throw Exception("class " + object.ClassName() + " has no property table");
}
