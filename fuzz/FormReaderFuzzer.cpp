// libFuzzer entry point: arbitrary bytes as a stored form. A text whose root is the demo's window
// class is read into such a window emptied of its own components (ReadComponent); any other text
// makes a component of the class it names (CreateComponentFromText). A malformed form may raise
// EReadError and nothing else; a form that loads is written back, and the writer's text must load
// again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/Forms.h"
#include "platform/core/FormLexer_p.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"

#include "Demo/MainForm.h"

using TRootForm = TForm1;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_form_reader: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The class named by the text's first object header; empty when it starts with none.
std::string RootClassName(std::string_view text) {
    try {
        TFormLexer lexer(text);
        if (!lexer.Next().IsIdent("object")) return {};
        const TFormToken first = lexer.Next();
        if (first.Kind != TFormTokenKind::Ident) return {};
        if (!lexer.Peek().IsSymbol(':')) return first.Text;
        lexer.Next();
        const TFormToken name = lexer.Next();
        return name.Kind == TFormTokenKind::Ident ? name.Text : std::string();
    } catch (const EReadError&) {
        return {};
    }
}

// Whether an object header after the first names the demo's window class. Such a window reads
// the demo's whole stored form when it is made, a hundred times the work of most inputs; the
// reader makes it as it makes any nested form (TForm, which inputs still nest), so these inputs
// are left out to keep the target fast.
bool NestsADemoWindow(std::string_view text, const std::string& windowClass) {
    int headers = 0;
    try {
        TFormLexer lexer(text);
        for (TFormToken t = lexer.Next(); t.Kind != TFormTokenKind::End; t = lexer.Next()) {
            if (!t.IsIdent("object")) continue;
            TFormToken named = lexer.Next();
            if (lexer.Peek().IsSymbol(':')) {
                lexer.Next();
                named = lexer.Next();
            }
            if (++headers > 1 && named.Kind == TFormTokenKind::Ident && SameIdent(named.Text, windowClass)) return true;
        }
    } catch (const EReadError&) {
        // the reader stops at the same place
    }
    return false;
}

// The root window that ReadComponent fills. The demo's window reads its whole stored form when it
// is made, which costs far more than most inputs do; so one window is kept, emptied after each
// use and given back its first published values. If they do not come back exactly (an input set
// something they do not mention), a new window is made.
class TRootKeeper {
public:
    TRootForm* Fresh() {
        if (form_ && !Restore()) form_.reset();
        if (!form_) {
            form_ = std::make_unique<TRootForm>(nullptr);
            RemoveAllComponents(*form_);
            pristine_ = WriteComponent(form_.get());
        }
        return form_.get();
    }

private:
    bool Restore() {
        RemoveAllComponents(*form_);
        try {
            ReadComponent(pristine_, form_.get());
            return WriteComponent(form_.get()) == pristine_;
        } catch (const Exception&) {
            return false;
        }
    }

    std::unique_ptr<TRootForm> form_;
    std::string pristine_;
};

TRootKeeper& Roots() {
    static TRootKeeper keeper;
    return keeper;
}

// The writer's text of what loaded must load again the same way.
template <class Load>
void CheckRoundTrip(TComponent* loaded, Load&& load) {
    std::string written;
    try {
        written = WriteComponent(loaded);
    } catch (const EWriteError&) {
        return;  // a value the text format cannot express
    }
    try {
        load(written);
    } catch (const EReadError& e) {
        Fail("the writer's own text does not load", std::string(e.what()) + "\n" + written);
    }
}

void ReadAsNamedClass(std::string_view text) {
    std::unique_ptr<TComponent> component;
    try {
        component.reset(CreateComponentFromText(text, nullptr));
    } catch (const EReadError&) {
        return;
    }
    CheckRoundTrip(component.get(),
                   [](const std::string& written) { delete CreateComponentFromText(written, nullptr); });
}

void ReadIntoRootForm(std::string_view text) {
    TRootForm* root = Roots().Fresh();
    try {
        ReadComponent(text, root);
    } catch (const EReadError&) {
        return;
    }
    CheckRoundTrip(root, [](const std::string& written) { ReadComponent(written, Roots().Fresh()); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterMainFormClasses();
    Screen->SetPixelsPerInch(96);
    // Every property write redraws a ruler, so drawing is most of the work of a read. Here the
    // rulers draw into surfaces of at most 4 pixels a side: their scale arithmetic, walks, fonts
    // and handlers all run, at sizes the input gives, while the pixels are left to
    // fuzz_ruler_ops and fuzz_demo_script, which keep 128 and 256 pixels a side.
    TWinControl::SetSurfaceSideLimit(4);
    // Errors that cannot be thrown (one raised while a failed read is undone) go to the
    // application's report, as a user would see them; they are answers, not findings.
    Application->SetOnException([](const std::exception&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string& windowClass = FindClassInfo(typeid(TRootForm))->Name();
    if (NestsADemoWindow(text, windowClass)) return 0;
    try {
        // ReadComponent turns away any other root class right after the header, and a text naming
        // the window class would make a window that has read the demo's form already.
        if (SameIdent(RootClassName(text), windowClass)) {
            ReadIntoRootForm(text);
        } else {
            ReadAsNamedClass(text);
        }
    } catch (const std::exception& e) {
        Fail("an error other than EReadError escaped the reader", std::string(typeid(e).name()) + ": " + e.what());
    }
    return 0;
}
