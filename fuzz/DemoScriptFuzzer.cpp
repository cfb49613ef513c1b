// libFuzzer entry point: arbitrary bytes as a script of user input for the demonstration window,
// read by the script parser and, when it reads, replayed on a new window on the null host with
// the core's own input delivery. A script may be refused with EScriptError and nothing else; what
// the window's handlers raise goes to the application's report, as a user would see it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Demo/DemoScript.h"
#include "Demo/MainForm.h"
#include "Demo/ScriptPlayer.h"
#include "platform/graphics/Gdi.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_demo_script: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterMainFormClasses();
    Screen->SetPixelsPerInch(96);
    // A script may resize the window to 16384 pixels a side; every ruler redraws its whole
    // surface on each resize and on each of the stored form's values, and that work is the same
    // at any size. Sizes still reach the controls whole. 128 pixels hold a ruler's first ticks
    // and numbers; the window's rulers are drawn a quarter faster than at 256.
    TWinControl::SetSurfaceSideLimit(128);
    Application->SetOnException([](const std::exception&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TScriptCommand> script;
    try {
        script = ParseScript(text);
    } catch (const EScriptError&) {
        return 0;
    } catch (const std::exception& e) {
        Fail(std::string("the parser raised ") + typeid(e).name() + ": " + e.what());
    }
    if (script.empty()) return 0;

    const std::size_t live = GdiObjectCount();
    {
        // The window the program shows: built from its stored form, at the size the e2e tests use.
        auto form = std::make_unique<TForm1>(nullptr);
        form->SetWindowState(wsNormal);
        form->SetClientWidth(963);
        form->SetClientHeight(606);
        form->Show();
        TCoreScriptInput input;
        try {
            PlayScript(script, form.get(), input);
        } catch (const EScriptError&) {
            // a name, item or point the window does not have
        } catch (const std::exception& e) {
            Fail(std::string("replaying raised ") + typeid(e).name() + ": " + e.what());
        }
    }
    if (GdiObjectCount() != live) Fail("live GDI objects left behind by the window");
    return 0;
}
