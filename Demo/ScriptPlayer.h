// Replays a script of user input on a form: finds each line's component, checks that the input can
// reach it, and hands the input to a TScriptInput, which delivers it as a user's would arrive
// (through Qt's event delivery in the program, through the core's own on the null host).
#pragma once

#include <vector>

#include "Demo/DemoScript.h"
#include "platform/controls/ControlTypes.h"
#include "platform/core/Types.h"

class TControl;
class TForm;
class TWinControl;

// Where the input of a line goes: its control, and the window that receives input for it (the
// control itself, or for a control painted on its parent, a label, that parent with the
// control's place in it as Offset).
struct TScriptTarget {
    TControl* Control = nullptr;
    TWinControl* Window = nullptr;
    TPoint Offset{};
};

class TScriptInput {
public:
    virtual ~TScriptInput() = default;
    // The window is on screen, so that input can reach it.
    virtual bool Shows(TWinControl* window) const = 0;
    // at is in target.Window's client coordinates.
    virtual void Press(const TScriptTarget& target, TPoint at, TMouseButton button) = 0;
    virtual void Move(const TScriptTarget& target, TPoint at) = 0;
    virtual void Release(const TScriptTarget& target, TPoint at, TMouseButton button) = 0;
    // index is an item of target.Control, a TComboBox.
    virtual void Select(const TScriptTarget& target, int index) = 0;
    virtual void Click(const TScriptTarget& target) = 0;
    // target.Control is a form; its client area becomes width x height.
    virtual void Resize(const TScriptTarget& target, int width, int height) = 0;
    // Runs what the input set off (paint requests and the like) before the next line.
    virtual void Settle() = 0;
};

// Names are looked up among the form's components (or are the form's own name). An unknown
// component, a component without anything on screen, an item that the list does not hold, a
// select on something that is no list or a resize of something that is no form raises
// EScriptError naming the line.
void PlayScript(const std::vector<TScriptCommand>& script, TForm* form, TScriptInput& input);

// The core's own delivery, for a form on the null host: what a host calls when input arrives.
class TCoreScriptInput : public TScriptInput {
public:
    bool Shows(TWinControl* window) const override;
    void Press(const TScriptTarget& target, TPoint at, TMouseButton button) override;
    void Move(const TScriptTarget& target, TPoint at) override;
    void Release(const TScriptTarget& target, TPoint at, TMouseButton button) override;
    void Select(const TScriptTarget& target, int index) override;
    void Click(const TScriptTarget& target) override;
    void Resize(const TScriptTarget& target, int width, int height) override;
    void Settle() override {}

private:
    TShiftState held_;
};
