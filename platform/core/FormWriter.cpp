// Writing a stored form: every published value that differs from its stream default, in
// published order, with the children that GetChildren lists nested in their parents.
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/Colors.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"

namespace {

// The reader takes no deeper nesting; a deeper chain of object-valued properties is a cycle.
constexpr int MaxObjectDepth = 64;
// Depth 0 is the component itself, so a dotted name may pass through 32 nested objects and the
// 33rd throws.
constexpr int MaxPropertyDepth = 32;

// Printable runs in quotes, other bytes below 32 and 127 as #nnn; bytes from 128 up (UTF-8)
// stay as they are.
std::string QuoteString(std::string_view s) {
    // A quoted run closes before each escaped byte and reopens after it: the three bytes a,
    // newline, b become 'a'#10'b'.
    std::string out;
    bool inQuotes = false;
    for (const char c : s) {
        // Where char is signed, bytes from 128 up are negative and would pass the test for control
        // bytes without this cast.
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) {
            if (inQuotes) out += '\'';
            inQuotes = false;
            out += '#';
            out += std::to_string(code);
            continue;
        }
        if (!inQuotes) out += '\'';
        inQuotes = true;
        out += c;
        // A quote inside a run is doubled, so it's becomes 'it''s' and does not end the run early.
        if (c == '\'') out += '\'';
    }
    if (inQuotes) out += '\'';
    // The loop adds nothing for an empty string, which still needs a pair of quotes to be a value.
    return out.empty() ? "''" : out;
}

// The shortest text that reads back as the same double, always with a '.' or an exponent so it
// reads as a floating number.
std::string FormatDouble(double v) {
    // NaN and the infinities leave first; their text has no '.' or 'e' and would otherwise get
    // ".0" at the end.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string out(buffer, r.ptr);
    // 3 converts to "3" and becomes "3.0", while 0.5 and 1e+22 are left as they are.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

// Collects the text in out_ while WriteObject recurses through components and WriteProperties
// through their object-valued properties. A throw midway leaves a partial form in out_, so the
// text is only meaningful once the outermost WriteObject has returned.
class TFormWriter {
public:
    // Moves the text out, so it is called once, after the last write.
    std::string Take() { return std::move(out_); }

    // depth counts from 1 at the root, which gives the root no indent and its children two blanks.
    // A depth of 0 would turn the indent into a huge unsigned length.
    void WriteObject(TComponent* component, TComponent* root, int depth) {
        if (depth > MaxObjectDepth)
            throw EWriteError("components nested deeper than " + std::to_string(MaxObjectDepth));
        const TClassInfo& info = ClassInfoOf(*component);
        const std::string indent(static_cast<std::size_t>(depth - 1) * 2, ' ');
        out_ += indent + "object ";
        // A component without a name gets its class alone, as in "object TPanel", instead of
        // "object Panel2: TPanel".
        out_ += component->Name().empty() ? info.Name() : component->Name() + ": " + info.Name();
        out_ += '\n';

        {
            // The old state is kept because the flag may already be set, and then has to stay set
            // afterwards. The guard clears or keeps it even when a value or a child throws; the
            // parent's flag stays on while its children are written.
            const bool wasWriting = component->ComponentState().Contains(csWriting);
            component->SetComponentStateFlag(csWriting, true);
            const TScopeGuard restore([&] { component->SetComponentStateFlag(csWriting, wasWriting); });
            // Handlers come after every value: a handler that a value's writer sets off (a
            // ruler's OnPaintLogical fires on each rebuild) is bound, when the text is read
            // back, only once the values it might fail on are in place, as it was when written.
            WriteProperties(component, info, "", indent + "  ", 0, TPass::Values);
            WriteProperties(component, info, "", indent + "  ", 0, TPass::Handlers);
            // Children follow both passes, so a parent's own lines all stand before its first
            // nested object.
            component->GetChildren([&](TComponent* child) { WriteObject(child, root, depth + 1); }, root);
        }
        out_ += indent + "end\n";
    }

private:
    enum class TPass { Values, Handlers };

    // Writes one pass over the object's published properties. Nested objects are entered in both
    // passes, with the pass handed down, so a handler inside a sub-object also waits until all
    // values of the component are written.
    void WriteProperties(TObject* object, const TClassInfo& info, const std::string& prefix, const std::string& indent,
                         int depth, TPass pass) {
        if (depth > MaxPropertyDepth)
            throw EWriteError("object-valued properties nested deeper than " + std::to_string(MaxPropertyDepth) +
                              " at " + prefix);
        for (const TPropInfo& prop : info.Properties()) {
            if (!IsStoredProp(prop, object)) continue;
            const std::string name = prefix + prop.Name;
            const bool values = pass == TPass::Values;
            std::visit(TOverload{
                           [&](const TObjectAccess& a) {
                               // A null sub-object writes nothing. Otherwise its own table is
                               // walked with a longer prefix, so Style inside Font comes out as
                               // "Font.Style" at the same indent.
                               if (TPersistent* sub = a.Get(object))
                                   WriteProperties(sub, ClassInfoOf(*sub), name + ".", indent, depth + 1, pass);
                           },
                           [&](const TStringsAccess& a) {
                               // The dereference relies on IsStoredProp above:
                               // TStringsAccess::Stored is false for a null list and for an empty
                               // one.
                               if (values) WriteList(*a.Get(object), name, indent);
                           },
                           [&](const TEventAccess& a) {
                               if (!values) WriteLine(name, a.MethodName(object), indent);
                           },
                           [&](const auto& a) {
                               // Takes the access kinds that the lambdas above do not name; the
                               // type of a then picks the FormatValue overload. A new kind needs
                               // an overload there or this does not compile.
                               if (values) WriteLine(name, FormatValue(a, object, name), indent);
                           },
                       },
                       prop.Access);
        }
    }

    void WriteLine(const std::string& name, const std::string& value, const std::string& indent) {
        out_ += indent + name + " = " + value + "\n";
    }

    // Each item gets its own line, two blanks deeper than the name, and the closing parenthesis
    // follows the last item directly.
    void WriteList(const TStrings& items, const std::string& name, const std::string& indent) {
        out_ += indent + name + ".Strings = (";
        for (int i = 0; i < items.Count(); ++i) out_ += "\n" + indent + "  " + QuoteString(items[i]);
        out_ += ")\n";
    }

    static std::string FormatValue(const TIntegerAccess& a, TObject* object, const std::string&) {
        const std::int64_t v = a.Get(object);
        std::string ident;
        // The identifier is optional: without a ToIdent function, or for a value it does not know,
        // the number is written.
        if (a.ToIdent != nullptr && a.ToIdent(v, ident)) return ident;
        return std::to_string(v);
    }
    static std::string FormatValue(const TColorAccess& a, TObject* object, const std::string&) {
        const std::int64_t v = a.Get(object);
        std::string ident;
        if (ColorToIdent(static_cast<TColor>(v), ident)) return ident;
        return std::to_string(v);
    }
    static std::string FormatValue(const TBooleanAccess& a, TObject* object, const std::string&) {
        return a.Get(object) != 0 ? "True" : "False";
    }
    static std::string FormatValue(const TEnumAccess& a, TObject* object, const std::string& name) {
        const std::int64_t v = a.Get(object);
        // An empty name means that no row has this value. Unlike integers and colours, an
        // enumeration has no numeric fallback and the whole write fails.
        const std::string_view named = EnumName(a.Names, v);
        if (!named.empty()) return std::string(named);
        throw EWriteError("value " + std::to_string(v) + " of " + name + " has no name");
    }
    // Each named bit is cleared from mask once written, so what remains at the end has no name.
    // With rows for bits 0, 1 and 2, a mask of 5 writes the first and third names and leaves 0; a
    // mask of 9 leaves 8 and throws. An empty set gives "[]".
    static std::string FormatValue(const TSetAccess& a, TObject* object, const std::string& name) {
        auto mask = static_cast<std::uint64_t>(a.Get(object));
        std::string out = "[";
        for (const TIdentName& n : a.Names) {
            // The range test comes before the shift, which is undefined for a negative count or
            // one above 63.
            if (n.Value < 0 || n.Value > 63 || (mask & (std::uint64_t{1} << n.Value)) == 0) continue;
            if (out.size() > 1) out += ", ";
            out += n.Name;
            mask &= ~(std::uint64_t{1} << n.Value);
        }
        if (mask != 0) throw EWriteError("set " + name + " holds elements without names");
        return out + "]";
    }
    static std::string FormatValue(const TDoubleAccess& a, TObject* object, const std::string&) {
        return FormatDouble(a.Get(object));
    }
    static std::string FormatValue(const TTextAccess& a, TObject* object, const std::string&) {
        return QuoteString(a.Get(object));
    }

    std::string out_;
};

}  // namespace

std::string WriteComponent(TComponent* root) {
    if (root == nullptr) throw EWriteError("no component to write");
    TFormWriter writer;
    writer.WriteObject(root, root, 1);
    return writer.Take();
}
