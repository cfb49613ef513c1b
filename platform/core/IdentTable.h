// Tables that name values (an enumeration's names, colours, character sets, cursors): one row
// type and one lookup each way, with names compared as the stored form compares identifiers.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

#pragma GCC visibility push(default)

// One row: constexpr TEnumName<TPenMode> Names[] = {{pmCopy, "pmCopy"}}. Rows hold their names
// by view, so a table's names are string literals.
template <class V>
struct TEnumName {
    V Value;
    std::string_view Name;
};

// A row with its value widened to 64 bits, as a property description keeps an enumeration's or a
// set's names.
using TIdentName = TEnumName<std::int64_t>;

// Compares identifiers as the form format does: ASCII letters without regard to case.
bool SameIdent(std::string_view a, std::string_view b);
// The order of identifiers under that comparison, for maps keyed by name.
bool IdentLess(std::string_view a, std::string_view b);

// The name of value in names; empty when it has none.
template <class Names, class V>
std::string_view EnumName(const Names& names, V value) {
    for (const auto& n : names)
        if (n.Value == value) return n.Name;
    return {};
}

// The value that names calls name (ignoring case); nullopt when none.
template <class Names>
auto EnumValue(const Names& names, std::string_view name)
    -> std::optional<std::remove_cvref_t<decltype(std::begin(names)->Value)>> {
    for (const auto& n : names)
        if (SameIdent(n.Name, name)) return n.Value;
    return std::nullopt;
}

#pragma GCC visibility pop
