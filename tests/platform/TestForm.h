// A form class as a program declares one, for tests that read stored forms into it.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/ClassBuilder.h"

// Component fields and handlers bound by a stored form.
class TTestForm : public TForm {
public:
    // Declaring here, in the constructor body, means the class's names are registered by the time
    // the first instance is complete.
    explicit TTestForm(TComponent* owner) : TForm(owner) { Declare(); }

    // The pointers stay null until a component is bound to them. FormCreate allows for a null
    // ComboBox1, but the change and click handlers use theirs directly, so they may run only after
    // binding.
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    std::vector<std::string> log;

    // Records the state at the moment of the call, so a test can tell whether the event came
    // before or after the components were read: with nothing bound the combo text shows as '?'.
    void FormCreate(TObject*) {
        log.push_back("create: " + std::to_string(ComponentCount()) + " components, combo '" +
                      (ComboBox1 != nullptr ? ComboBox1->Text() : std::string("?")) + "', loading " +
                      (ComponentState().Contains(csLoading) ? "yes" : "no"));
    }
    void ComboBox1Change(TObject*) { log.push_back("change " + ComboBox1->Text()); }
    void CheckBox1Click(TObject*) { log.push_back(std::string("click ") + (CheckBox1->Checked() ? "on" : "off")); }
    void Panel1MouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    }

private:
    static void Declare() {
        // A static local is initialised once, so later forms skip the registration. The strings
        // below are the names under which members are registered, and they have to change together
        // with the members.
        static const bool declared = [] {
            TClassBuilder<TTestForm, TForm>("TTestForm")
                .Field("Panel1", &TTestForm::Panel1)
                .Field("Label1", &TTestForm::Label1)
                .Field("ComboBox1", &TTestForm::ComboBox1)
                .Field("CheckBox1", &TTestForm::CheckBox1)
                .Method("FormCreate", &TTestForm::FormCreate)
                .Method("ComboBox1Change", &TTestForm::ComboBox1Change)
                .Method("CheckBox1Click", &TTestForm::CheckBox1Click)
                .Method("Panel1MouseDown", &TTestForm::Panel1MouseDown);
            return true;
        }();
        (void)declared;
    }
};
