/*
 * Reads the text of a stored form into a map from component name to its properties, and answers
 * lookups from that map. The constructor runs a recursive descent parser over the form lexer's
 * tokens, once, and the parser writes straight into the form's own map. Nested components end up
 * side by side, without a record of which holds which. Values stay text until Number converts one,
 * and failures are raised as std::runtime_error.
 */
#include "tests/e2e/SavedForm.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/core/FormLexer_p.h"

namespace {

class TParser {
public:
    TParser(std::string_view text, std::map<std::string, std::map<std::string, std::string>>& out)
        : lexer_(text), out_(out) {}

    void Object() {
        Expect(lexer_.Next().IsIdent("object"), "'object'");
        const TFormToken name = lexer_.Next();
        Expect(name.Kind == TFormTokenKind::Ident, "a component name");
        Expect(lexer_.Next().IsSymbol(':'), "':'");
        Expect(lexer_.Next().Kind == TFormTokenKind::Ident, "a class name");
        // Stays valid while nested objects add their own entries, as a std::map does not move its
        // elements. A name that comes twice shares one entry, where the later value of a property
        // wins.
        auto& props = out_[name.Text];
        for (;;) {
            const TFormToken& next = lexer_.Peek();
            if (next.IsIdent("end")) {
                lexer_.Next();
                return;
            }
            if (next.IsIdent("object")) {
                Object();
                continue;
            }
            // A dotted name is put together again as one key, so Font.Height is looked up as
            // "Font.Height".
            std::string path = lexer_.Next().Text;
            while (lexer_.Peek().IsSymbol('.')) {
                lexer_.Next();
                path += '.' + lexer_.Next().Text;
            }
            Expect(lexer_.Next().IsSymbol('='), "'='");
            props[path] = Value();
        }
    }

private:
    std::string Value() {
        const TFormToken first = lexer_.Next();
        if (first.IsSymbol('(') || first.IsSymbol('[')) {
            const char close = first.IsSymbol('(') ? ')' : ']';
            std::string joined;
            for (TFormToken t = lexer_.Next(); !t.IsSymbol(close); t = lexer_.Next()) {
                // Without this check a list that is never closed would keep the loop from ending.
                Expect(t.Kind != TFormTokenKind::End, "the end of a list");
                if (t.IsSymbol(',')) continue;
                // Separators are written anew, so items parted by blanks or by commas read the
                // same: (1 2) and [1, 2] both give "1,2", and an empty list gives an empty string.
                if (!joined.empty()) joined += ',';
                joined += t.Text;
            }
            return joined;
        }
        Expect(first.Kind != TFormTokenKind::End && first.Kind != TFormTokenKind::Symbol, "a value");
        return first.Text;
    }

    static void Expect(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("saved form: expected ") + what);
    }

    TFormLexer lexer_;
    std::map<std::string, std::map<std::string, std::string>>& out_;
};

}  // namespace

TSavedForm::TSavedForm(std::string_view text) {
    TParser parser(text, components_);
    parser.Object();
}

std::optional<std::string> TSavedForm::Value(const std::string& component, const std::string& property) const {
    const auto c = components_.find(component);
    if (c == components_.end()) throw std::runtime_error("saved form has no component " + component);
    const auto p = c->second.find(property);
    if (p == c->second.end()) return std::nullopt;
    return p->second;
}

double TSavedForm::Number(const std::string& component, const std::string& property, double fallback) const {
    const std::optional<std::string> v = Value(component, property);
    if (!v) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v->c_str(), &end);
    // The first test catches text with no number at its start, the empty string included; the
    // second catches a tail, as in "12px", where strtod stops at the p.
    if (end == v->c_str() || *end != '\0') throw std::runtime_error(property + " is not a number: " + *v);
    return d;
}
