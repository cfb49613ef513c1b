// Reading a stored form: a recursive-descent parser over TFormLexer that creates components and
// sets their values through the property tables.
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/core/Colors.h"
#include "platform/core/FormLexer_p.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"

namespace {

// Deeper nesting than any real form; it bounds the reader's recursion on hostile input.
constexpr int MaxObjectDepth = 64;

// An object's opening line. Name stays empty when the text gives a class alone, and the readers
// then skip both naming the component and looking for a field to hold it.
struct THeader {
    std::string Name;
    std::string ClassName;
    int Line = 1;
};

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Parses a whole Integer token; nullopt when it does not fit 64 bits.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    if (!text.empty() && text[0] == '$') {
        std::uint64_t bits = 0;
        const auto r = std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16);
        // Hex is read as unsigned and then held to the signed maximum: $FF gives 255, while
        // $8000000000000000 is one too large and gives nullopt rather than wrapping to a negative
        // number.
        if (r.ec != std::errc() || bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(bits);
    }
    // from_chars accepts a leading minus but not a leading plus, so the plus goes first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Everything created and marked by one read, undone unless the read completes.
class TLoadSession {
public:
    TLoadSession(TComponent* root, const TClassInfo& rootInfo, int rootLine)
        : root_(root), rootInfo_(rootInfo), rootLine_(rootLine) {}
    TLoadSession(const TLoadSession&) = delete;
    TLoadSession& operator=(const TLoadSession&) = delete;

    ~TLoadSession() {
        // Finish sets committed_ as its last step, so an exception at any earlier point of the
        // read gets past this line and is undone.
        if (committed_) return;
        // The root's fields are cleared before the components are deleted, so none of them is left
        // pointing at a deleted one. Property values already written to the root are not restored.
        for (const TFieldInfo* field : fields_) field->Set(root_, nullptr);
        // Children come after their parents, so deleting in reverse never meets a component
        // that another deletion took along; the ownership check makes sure of it.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            if (OwnedByRoot(it->Component)) delete it->Component;
        // The root outlives the session even when the read fails, so its flags are cleared here;
        // the components that carried the same flags are gone by now.
        root_->SetComponentStateFlag(csReading, false);
        root_->SetComponentStateFlag(csLoading, false);
    }

    TComponent* Root() const { return root_; }
    const TClassInfo& RootInfo() const { return rootInfo_; }
    void Created(TComponent* component, const TClassInfo& info, int line) {
        // A component is recorded before its body is read, which puts parents ahead of their
        // children. Both the order of the Loaded calls and the reverse deletion depend on it.
        created_.push_back({component, &info, line});
    }
    void FieldSet(const TFieldInfo* field) { fields_.push_back(field); }

    // The root adjusts what it read (a form scales to the screen), then Loaded runs on the root
    // first, then on the components in the order they were read. What
    // Loaded sets off (alignment, resizes, the handlers those reach) can fail like any writer; the
    // error names the object whose Loaded failed, and the read is undone.
    void Finish() {
        // csReading ends before the root adjusts its values, but csLoading stays set on the root
        // and on the components until every Loaded call has returned. Code run by one Loaded can
        // therefore still see that the others are not finished.
        root_->SetComponentStateFlag(csReading, false);
        try {
            root_->StoredValuesRead();
        } catch (const Exception& e) {
            ThrowReadError(rootLine_, "cannot finish reading " + rootInfo_.Name() + " " + root_->Name() + ": " + e.Message());
        }
        Loaded(root_, rootInfo_, rootLine_);
        for (const TCreated& c : created_) Loaded(c.Component, *c.Info, c.Line);
        root_->SetComponentStateFlag(csLoading, false);
        for (const TCreated& c : created_) c.Component->SetComponentStateFlag(csLoading, false);
        // Has to stay last: set any earlier, a failing Loaded would leave a half-finished set of
        // components behind.
        committed_ = true;
    }

private:
    struct TCreated {
        TComponent* Component;
        const TClassInfo* Info;
        int Line;  // of its 'object' header
    };

    // Calls Loaded and gives a failure the line of the object's header, since the text has been
    // read to its end by then and the lexer's position would say nothing useful.
    static void Loaded(TComponent* component, const TClassInfo& info, int line) {
        try {
            component->Loaded();
        } catch (const EReadError&) {
            // An error that already names its line passes unchanged, so it does not get a second
            // "line N" in front and keeps the more exact place.
            throw;
        } catch (const Exception& e) {
            ThrowReadError(line, "cannot finish loading " + info.Name() + " " + component->Name() + ": " + e.Message());
        }
    }

    // Compares addresses without touching the component, so it also works for a pointer whose
    // component has already been deleted along with another one.
    bool OwnedByRoot(const TComponent* component) const {
        for (int i = root_->ComponentCount() - 1; i >= 0; --i)
            if (root_->Components(i) == component) return true;
        return false;
    }

    TComponent* root_;
    const TClassInfo& rootInfo_;
    int rootLine_;
    std::vector<TCreated> created_;
    std::vector<const TFieldInfo*> fields_;
    bool committed_ = false;
};

// The parser proper. ReadHeader comes first and on its own, because the caller needs the class
// name to find or create the root; ReadRoot then continues from the same lexer position. Each
// method consumes exactly its own piece of the grammar, looking one token ahead where it must
// choose.
class TFormReader {
public:
    explicit TFormReader(std::string_view text) : lexer_(text) {}

    // 'object' [Name ':'] Class
    THeader ReadHeader() {
        const TFormToken start = lexer_.Next();
        if (!start.IsIdent("object")) ThrowReadError(start.Line, "expected 'object', found " + DescribeToken(start));
        THeader header;
        header.Line = start.Line;
        std::string first = ExpectIdent("a component name or class");
        // The first identifier is a name or a class depending on what follows: 'object Box1: TBox'
        // gives Name Box1 and ClassName TBox, while 'object TBox' leaves Name empty.
        if (lexer_.Peek().IsSymbol(':')) {
            lexer_.Next();
            header.Name = std::move(first);
            header.ClassName = ExpectIdent("a class name");
        } else {
            header.ClassName = std::move(first);
        }
        return header;
    }

    void ReadRoot(const THeader& header, TComponent* root, const TClassInfo& info) {
        // The session exists before the flags are set and before anything is created, so that its
        // destructor covers every failure from here on.
        TLoadSession session(root, info, header.Line);
        session_ = &session;
        // Both flags go up before the first setter runs, the name's included, so component code
        // can tell stored values from ordinary changes.
        root->SetComponentStateFlag(csLoading, true);
        root->SetComponentStateFlag(csReading, true);
        if (!header.Name.empty())
            Apply(header.Line, "cannot set the name of " + info.Name(), [&] { root->SetName(header.Name); });
        ReadBody(root, info, 1);
        // Text after the root's 'end' is refused before Finish, so no Loaded call runs for a text
        // that is malformed at its tail.
        const TFormToken rest = lexer_.Next();
        if (rest.Kind != TFormTokenKind::End)
            ThrowReadError(rest.Line, "unexpected " + DescribeToken(rest) + " after the final 'end'");
        session.Finish();
        session_ = nullptr;
    }

private:
    std::string ExpectIdent(const std::string& what) {
        const TFormToken t = lexer_.Next();
        if (t.Kind != TFormTokenKind::Ident) ThrowReadError(t.Line, "expected " + what + ", found " + DescribeToken(t));
        return t.Text;
    }

    void ExpectSymbol(char c, const std::string& context = {}) {
        const TFormToken t = lexer_.Next();
        if (!t.IsSymbol(c))
            ThrowReadError(t.Line, std::string("expected '") + c + "'" + context + ", found " + DescribeToken(t));
    }

    // Runs a writer or another call into component code; its errors become read errors that say
    // what was being done ("cannot set Kind of TZelkGraphicRuler: ...").
    template <class F>
    void Apply(int line, const std::string& doing, F&& action) {
        // Calls may nest: an inner read error passes through with its own line, and other
        // exceptions derived from Exception get this line and the description. Exceptions of
        // unrelated types are not translated.
        try {
            action();
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            ThrowReadError(line, doing + ": " + e.Message());
        }
    }

    // Properties and nested objects up to the object's 'end'.
    void ReadBody(TComponent* component, const TClassInfo& info, int depth) {
        for (;;) {
            // The token is looked at but not consumed, because ReadChild expects to read 'object'
            // itself and ReadProperty the first name. It also means that 'end' and 'object' cannot
            // begin a property path.
            const TFormToken& t = lexer_.Peek();
            if (t.IsIdent("end")) {
                lexer_.Next();
                return;
            }
            if (t.IsIdent("object")) {
                // The root's body has depth 1 and each nested object adds one, so with a limit of
                // 64 the root can have 63 levels of objects below it.
                ReadChild(component, depth + 1);
            } else if (t.Kind == TFormTokenKind::Ident) {
                ReadProperty(component, info);
            } else if (t.Kind == TFormTokenKind::End) {
                ThrowReadError(t.Line, "expected 'end' of " + info.Name() + " " + component->Name() +
                                           ", found the end of the text");
            } else {
                ThrowReadError(t.Line, "expected a property, 'object' or 'end', found " + DescribeToken(t));
            }
        }
    }

    void ReadChild(TComponent* parent, int depth) {
        const THeader header = ReadHeader();
        // Checked before the class is looked up or anything is created, so an object that is too
        // deep costs no more than its header.
        if (depth > MaxObjectDepth)
            ThrowReadError(header.Line, "objects nested deeper than " + std::to_string(MaxObjectDepth));
        const TClassInfo* info = FindClassInfo(header.ClassName);
        if (info == nullptr) ThrowReadError(header.Line, "unknown class " + Quoted(header.ClassName));
        if (!info->CanCreate()) ThrowReadError(header.Line, "class " + info->Name() + " is not a component class");

        // Every component is created with the root as its owner, however deep it is nested; the
        // enclosing object becomes its parent further down. This is why the undo can look for all
        // of them among the root's own components.
        TComponent* root = session_->Root();
        TComponent* component = nullptr;
        Apply(header.Line, "cannot create a " + info->Name(), [&] { component = info->Create(root); });
        // Recorded straight after creation, since the very next steps can fail and the component
        // must then be deleted with the rest.
        session_->Created(component, *info, header.Line);
        component->SetComponentStateFlag(csLoading, true);
        component->SetComponentStateFlag(csReading, true);
        if (!header.Name.empty()) {
            Apply(header.Line, "cannot set the name of a " + info->Name(), [&] { component->SetName(header.Name); });
            // The name in the text also selects a field of the root's class. A name without a
            // matching field is fine, but a field that refuses this component stops the read.
            if (const TFieldInfo* field = session_->RootInfo().FindField(header.Name)) {
                if (!field->Set(root, component))
                    ThrowReadError(header.Line, "field " + field->Name + " of " + session_->RootInfo().Name() +
                                                    " cannot hold a " + info->Name());
                // Noted after the assignment has succeeded, so the undo resets just the fields
                // this read has set.
                session_->FieldSet(field);
            }
        }
        // The parent is set before the body is read, so the component's own properties and
        // children are applied to an object that already has its place.
        Apply(header.Line, "cannot give " + info->Name() + " " + header.Name + " its parent",
              [&] { component->SetParentComponent(parent); });
        ReadBody(component, *info, depth);
        // Reading ends for this component once its properties and nested objects are done, while
        // csLoading stays until Finish has run all Loaded calls.
        component->SetComponentStateFlag(csReading, false);
    }

    // Name ('.' Name)* '=' value, resolved through object-valued properties.
    void ReadProperty(TComponent* component, const TClassInfo& info) {
        // Kept now because the value may stretch over several lines; an error from the setter is
        // then reported at the property's name. Syntax errors inside the value use the line of the
        // offending token.
        const int line = lexer_.Peek().Line;
        std::vector<std::string> path{ExpectIdent("a property name")};
        while (lexer_.Peek().IsSymbol('.')) {
            lexer_.Next();
            path.push_back(ExpectIdent("a property name after '.'"));
        }
        ExpectSymbol('=', " after " + Quoted(path.back()));

        TObject* target = component;
        const TClassInfo* targetInfo = &info;
        std::string shown;
        // Walks the path from the component: for Font.Size = 9 the first round fetches the Font
        // object and makes it the target, and the second finds Size in that object's table and
        // reads 9 into it. shown grows along, so a message names the path as far as it was
        // resolved.
        for (std::size_t i = 0; i < path.size(); ++i) {
            shown += (i > 0 ? "." : "") + path[i];
            const TPropInfo* prop = targetInfo->FindProperty(path[i]);
            if (prop == nullptr) ThrowReadError(line, "unknown property " + Quoted(shown) + " of " + info.Name());
            const bool last = i + 1 == path.size();
            // A string list may be written as Lines.Strings = (...) as well as Lines = (...). With
            // the path {Lines, Strings}, i is 0 and i + 2 equals 2, so the value goes to Lines
            // itself and Strings is not looked up as a property.
            if (prop->Kind() == TPropKind::Strings && i + 2 == path.size() && SameIdent(path[i + 1], "Strings")) {
                ReadValue(target, *prop, line, shown + " of " + info.Name());
                return;
            }
            if (last) {
                ReadValue(target, *prop, line, shown + " of " + info.Name());
                return;
            }
            const auto* object = std::get_if<TObjectAccess>(&prop->Access);
            if (object == nullptr)
                ThrowReadError(line, "property " + Quoted(shown) + " of " + info.Name() + " has no sub-properties");
            // The sub-object belongs to the target and is modified in place; the reader does not
            // create one when the property is null.
            TPersistent* sub = object->Get(target);
            if (sub == nullptr)
                ThrowReadError(line, "property " + Quoted(shown) + " of " + info.Name() + " is not set");
            // The table is chosen by the object's actual class, not by the property's declared
            // type, so properties added by a derived class can be reached too.
            targetInfo = FindClassInfo(std::type_index(typeid(*sub)));
            if (targetInfo == nullptr)
                ThrowReadError(line, "class " + sub->ClassName() + " of " + Quoted(shown) + " has no property table");
            target = sub;
        }
    }

    // Picks the value's grammar from the kind of property. In each case the value is parsed
    // completely before the setter is called, so a malformed value leaves the property untouched
    // and errors from the setter stay apart from syntax errors.
    void ReadValue(TObject* target, const TPropInfo& prop, int line, const std::string& what) {
        const auto set = [&](auto&& write) { Apply(line, "cannot set " + what, write); };
        std::visit(TOverload{
                       [&](const TIntegerAccess& a) {
                           const std::int64_t v = ReadInteger(a, what, [&](const TFormToken& t, std::int64_t& value) {
                               // Returning false means that the property takes no identifiers, and
                               // ReadInteger then reports that it expected an integer. An
                               // identifier that is merely unknown gets the clearer message below.
                               if (a.FromIdent == nullptr) return false;
                               if (!a.FromIdent(t.Text, value))
                                   ThrowReadError(t.Line, "unknown value " + Quoted(t.Text) + " for " + what);
                               return true;
                           });
                           set([&] { a.Set(target, v); });
                       },
                       [&](const TColorAccess& a) {
                           const std::int64_t v = ReadInteger(a, what, [&](const TFormToken& t, std::int64_t& value) {
                               TColor color = 0;
                               if (!IdentToColor(t.Text, color))
                                   ThrowReadError(t.Line, "unknown colour " + Quoted(t.Text) + " for " + what);
                               value = color;
                               return true;
                           });
                           set([&] { a.Set(target, v); });
                       },
                       [&](const TBooleanAccess& a) {
                           const TFormToken t = lexer_.Next();
                           bool v = false;
                           if (t.IsIdent("True"))
                               v = true;
                           else if (!t.IsIdent("False"))
                               ThrowReadError(t.Line,
                                              "expected True or False for " + what + ", found " + DescribeToken(t));
                           set([&] { a.Set(target, v ? 1 : 0); });
                       },
                       [&](const TEnumAccess& a) {
                           const std::int64_t v = ReadName(a.Names, what);
                           set([&] { a.Set(target, v); });
                       },
                       [&](const TSetAccess& a) {
                           const std::int64_t v = ReadSet(a.Names, what);
                           set([&] { a.Set(target, v); });
                       },
                       [&](const TDoubleAccess& a) {
                           const double v = ReadDouble(what);
                           set([&] { a.Set(target, v); });
                       },
                       [&](const TTextAccess& a) {
                           const std::string v = ReadString(what);
                           set([&] { a.Set(target, v); });
                       },
                       [&](const TStringsAccess& a) {
                           // The list lives just for this case, so a setter receives a pointer
                           // that is valid during the call and no longer.
                           TStrings items;
                           ReadList(items, what);
                           set([&] {
                               // A property with a setter gets the new list passed to it; one
                               // without has the lines assigned to the list it already holds.
                               if (a.Set)
                                   a.Set(target, &items);
                               else if (TStrings* list = a.Get(target))
                                   list->Assign(&items);
                           });
                       },
                       [&](const TEventAccess& a) { ReadEvent(target, a, line, what); },
                       [&](const TObjectAccess&) {
                           ThrowReadError(line, what + " is an object: give its properties, as in '" + prop.Name +
                                                    ".Name = ...'");
                       },
                   },
                   prop.Access);
    }

    // An integer token in the range of the property's type, or an identifier that fromIdent
    // turns into a value (it returns false when the property takes no identifiers).
    template <class F>
    std::int64_t ReadInteger(const TOrdinalAccess& a, const std::string& what, F fromIdent) {
        const TFormToken t = lexer_.Next();
        std::int64_t v = 0;
        // Numbers are tested here so that the message can show the allowed range: for a property
        // of 0..255, $100 parses to 256 and is refused. A Float such as 1.5 falls through to the
        // error below.
        if (t.Kind == TFormTokenKind::Integer) {
            const auto parsed = ParseInteger(t.Text);
            if (!parsed || *parsed < a.MinValue || *parsed > a.MaxValue)
                ThrowReadError(t.Line, "integer " + t.Text + " out of range for " + what + " (" +
                                           std::to_string(a.MinValue) + ".." + std::to_string(a.MaxValue) + ")");
            v = *parsed;
        } else if (t.Kind != TFormTokenKind::Ident || !fromIdent(t, v)) {
            ThrowReadError(t.Line, "expected an integer for " + what + ", found " + DescribeToken(t));
        }
        // Catches identifiers whose value lies outside the property's range; plain numbers have
        // already passed the same limits.
        if (v < a.MinValue || v > a.MaxValue) ThrowReadError(t.Line, Quoted(t.Text) + " is out of range for " + what);
        return v;
    }

    std::int64_t ReadName(const std::vector<TIdentName>& names, const std::string& what) {
        const TFormToken t = lexer_.Next();
        if (t.Kind != TFormTokenKind::Ident)
            ThrowReadError(t.Line, "expected a value name for " + what + ", found " + DescribeToken(t));
        if (const auto value = EnumValue(names, t.Text)) return *value;
        ThrowReadError(t.Line, "invalid value " + Quoted(t.Text) + " for " + what);
    }

    std::int64_t ReadSet(const std::vector<TIdentName>& names, const std::string& what) {
        ExpectSymbol('[', " for " + what);
        std::uint64_t mask = 0;
        // The empty set needs its own test because the loop below starts by demanding a name. For
        // the same reason a comma right before ']' is an error.
        if (lexer_.Peek().IsSymbol(']')) {
            lexer_.Next();
            return 0;
        }
        for (;;) {
            const std::int64_t element = ReadName(names, what);
            // The mask has 64 bits, and a shift by a negative count or by 64 and more is undefined
            // in C++, so the range is checked before the shift.
            if (element < 0 || element > 63) ThrowReadError(lexer_.Peek().Line, "set element out of range in " + what);
            // Each element sets the bit of its value: elements 0 and 2 give 1 | 4 = 5. Naming an
            // element twice changes nothing.
            mask |= std::uint64_t{1} << element;
            const TFormToken t = lexer_.Next();
            if (t.IsSymbol(']')) break;
            if (!t.IsSymbol(','))
                ThrowReadError(t.Line, "expected ',' or ']' in " + what + ", found " + DescribeToken(t));
        }
        return static_cast<std::int64_t>(mask);
    }

    double ReadDouble(const std::string& what) {
        TFormToken t = lexer_.Next();
        bool negative = false;
        // The lexer delivers -Inf as a symbol and an identifier, whereas -2.5 arrives as one
        // number token. A separate minus is therefore accepted before Inf and nothing else, which
        // rules out -NaN.
        if (t.IsSymbol('-')) {
            negative = true;
            t = lexer_.Next();
            if (!t.IsIdent("Inf"))
                ThrowReadError(t.Line, "expected a number for " + what + ", found " + DescribeToken(t));
        }
        if (t.IsIdent("Inf"))
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        if (t.IsIdent("NaN")) return std::numeric_limits<double>::quiet_NaN();
        // from_chars does not know the $ form, so hex goes through ParseInteger and shares its
        // 64-bit limit. Large values may be rounded, as a double holds 53 significant bits.
        if (t.Kind == TFormTokenKind::Integer && !t.Text.empty() && t.Text[0] == '$') {
            const auto parsed = ParseInteger(t.Text);
            if (!parsed) ThrowReadError(t.Line, "number " + t.Text + " out of range for " + what);
            return static_cast<double>(*parsed);
        }
        if (t.Kind != TFormTokenKind::Integer && t.Kind != TFormTokenKind::Float)
            ThrowReadError(t.Line, "expected a number for " + what + ", found " + DescribeToken(t));
        std::string_view text = t.Text;
        if (text[0] == '+') text.remove_prefix(1);
        double v = 0;
        // from_chars reads the C locale's format whatever the user's locale is.
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // A number that a double cannot hold, such as 1e999, is an error here and does not turn
        // into infinity; that has to be written as Inf.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            ThrowReadError(t.Line, "number " + t.Text + " out of range for " + what);
        return v;
    }

    // One or more string tokens joined by '+' (long texts split over lines).
    std::string ReadString(const std::string& what) {
        TFormToken t = lexer_.Next();
        if (t.Kind != TFormTokenKind::String)
            ThrowReadError(t.Line, "expected a string for " + what + ", found " + DescribeToken(t));
        std::string value = std::move(t.Text);
        // A string without '+' in front is left for the caller, which is how ReadList tells a
        // continued item from a new one.
        while (lexer_.Peek().IsSymbol('+')) {
            lexer_.Next();
            t = lexer_.Next();
            if (t.Kind != TFormTokenKind::String)
                ThrowReadError(t.Line, "expected a string after '+' in " + what + ", found " + DescribeToken(t));
            value += t.Text;
        }
        return value;
    }

    void ReadList(TStrings& items, const std::string& what) {
        ExpectSymbol('(', " for " + what);
        for (;;) {
            const TFormToken& t = lexer_.Peek();
            if (t.IsSymbol(')')) {
                lexer_.Next();
                return;
            }
            if (t.Kind != TFormTokenKind::String)
                ThrowReadError(t.Line, "expected a string or ')' in " + what + ", found " + DescribeToken(t));
            // Items follow each other without commas: ('a' 'b' + 'c') adds two, a and bc. An empty
            // pair of parentheses gives an empty list.
            items.Add(ReadString(what));
        }
    }

    void ReadEvent(TObject* target, const TEventAccess& event, int line, const std::string& what) {
        const TFormToken t = lexer_.Next();
        if (t.Kind != TFormTokenKind::Ident)
            ThrowReadError(t.Line, "expected a method name for " + what + ", found " + DescribeToken(t));
        // Handlers are looked up in the root's class whichever component the event belongs to, and
        // are bound to the root object.
        const TClassInfo& rootInfo = session_->RootInfo();
        const TMethodInfo* method = rootInfo.FindMethod(t.Text);
        if (method == nullptr) ThrowReadError(t.Line, "unknown method " + Quoted(t.Text) + " of " + rootInfo.Name());
        // The handler travels in a std::any, which hides its type from the compiler, so the two
        // event types are compared before it is handed over.
        if (method->EventType != event.Type)
            ThrowReadError(t.Line, "method " + method->Name + " of " + rootInfo.Name() + " does not fit " + what);
        const std::any handler = method->MakeEvent(session_->Root());
        Apply(line, "cannot set " + what, [&] { event.Set(target, handler); });
    }

    TFormLexer lexer_;
    TLoadSession* session_ = nullptr;
};

}  // namespace

// Fills a component the caller already has. On failure the components created by the read are
// removed and the root stays with the caller, keeping the property values that were set before the
// error.
void ReadComponent(std::string_view text, TComponent* root) {
    if (root == nullptr) throw EReadError("line 1: no component to read into");
    TFormReader reader(text);
    const THeader header = reader.ReadHeader();
    // Looked up by the root's actual class, which the header must then name. A base class in the
    // text is refused, since its table could lack properties of the real one.
    const TClassInfo* info = FindClassInfo(std::type_index(typeid(*root)));
    if (info == nullptr) ThrowReadError(header.Line, "class " + root->ClassName() + " has no property table");
    if (!SameIdent(header.ClassName, info->Name()))
        ThrowReadError(header.Line,
                       "expected an object of class " + info->Name() + ", found " + Quoted(header.ClassName));
    reader.ReadRoot(header, root, *info);
}

// Creates the root from the class named in the text and returns it after a complete read; on
// failure the exception leaves nothing behind for the caller to delete.
TComponent* CreateComponentFromText(std::string_view text, TComponent* owner) {
    TFormReader reader(text);
    const THeader header = reader.ReadHeader();
    const TClassInfo* info = FindClassInfo(header.ClassName);
    if (info == nullptr) ThrowReadError(header.Line, "unknown class " + Quoted(header.ClassName));
    if (!info->CanCreate()) ThrowReadError(header.Line, "class " + info->Name() + " is not a component class");
    // Holds the root while the read can still fail. The session inside ReadRoot is destroyed
    // first, so its undo works on a live root, and then the root itself is deleted.
    std::unique_ptr<TComponent> root(info->Create(owner));
    reader.ReadRoot(header, root.get(), *info);
    return root.release();
}
