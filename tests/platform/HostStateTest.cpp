// What a host hears about the windows of a form read from its stored text: nothing while a
// window's stored values are still being read (the defaults they replace need not be shown), and
// the window's state once they are all read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/Host.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Streaming.h"

namespace {

// What the host was told, with what the window held at that moment.
struct TStateCall {
    std::string Name;
    bool Reading;
    std::string Shown;  // the list's style and selection, or the box's check
};

class TStateSpyHost : public TNullHost {
public:
    void StateChanged(TWinControl* control) override {
        std::string shown;
        if (const auto* list = dynamic_cast<const TComboBox*>(control)) {
            shown = "style " + std::to_string(list->Style()) + " item " + std::to_string(list->ItemIndex());
        } else if (const auto* box = dynamic_cast<const TCheckBox*>(control)) {
            shown = box->Checked() ? "checked" : "unchecked";
        }
        calls.push_back({control->Name(), control->ComponentState().Contains(csReading), shown});
    }
    std::vector<TStateCall> calls;
};

constexpr const char* kForm =
    "object Form: TForm\n"
    "  object List: TComboBox\n"
    "    Style = csDropDownList\n"
    "    Items.Strings = (\n"
    "      'mm'\n"
    "      'cm')\n"
    "    ItemIndex = 1\n"
    "  end\n"
    "  object Box: TCheckBox\n"
    "    Checked = True\n"
    "  end\n"
    "end\n";

TEST(HostState, AWindowsStateReachesTheHostOnlyOnceItsStoredValuesAreRead) {
    TStateSpyHost host;
    SetHost(&host);
    {
        auto form = std::make_unique<TForm>(nullptr);
        ReadComponent(kForm, form.get());
    }
    SetHost(nullptr);

    const std::string storedList = "style " + std::to_string(csDropDownList) + " item 1";
    for (const auto& [name, stored] : {std::pair{"List", storedList}, std::pair{"Box", std::string("checked")}}) {
        SCOPED_TRACE(name);
        std::vector<std::string> told;
        for (const TStateCall& call : host.calls) {
            if (call.Name != name) continue;
            EXPECT_FALSE(call.Reading) << "told while still reading, showing " << call.Shown;
            told.push_back(call.Shown);
        }
        ASSERT_FALSE(told.empty()) << "never told";
        EXPECT_EQ(told.front(), stored);
    }
}

}  // namespace
