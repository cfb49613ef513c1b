// A stored form as text, read back into plain values for checking: for each component its
// properties as written ("StartPos" -> "-0.26458333333333334", "Measure" -> "rmInch"). Values
// not written are at their stream default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class TSavedForm {
public:
    // Raises on text that is not a stored form.
    explicit TSavedForm(std::string_view text);

    bool Has(const std::string& component) const { return components_.count(component) != 0; }
    // The value as written (strings decoded, lists and sets as their items joined by ','), or
    // nothing when the property was not written. An unknown component raises.
    std::optional<std::string> Value(const std::string& component, const std::string& property) const;
    // The value as a double; fallback when not written.
    double Number(const std::string& component, const std::string& property, double fallback) const;

private:
    std::map<std::string, std::map<std::string, std::string>> components_;
};
