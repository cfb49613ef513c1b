// Delivers a script's input through Qt's event delivery, as the input of a user would arrive:
// mouse events sent to the widgets, picks in drop-down lists, clicks, window resizes.
#pragma once

#include <Qt>

#include "Demo/ScriptPlayer.h"

class TQtScriptInput : public TScriptInput {
public:
    bool Shows(TWinControl* window) const override;
    void Press(const TScriptTarget& target, TPoint at, TMouseButton button) override;
    void Move(const TScriptTarget& target, TPoint at) override;
    void Release(const TScriptTarget& target, TPoint at, TMouseButton button) override;
    void Select(const TScriptTarget& target, int index) override;
    void Click(const TScriptTarget& target) override;
    void Resize(const TScriptTarget& target, int width, int height) override;
    void Settle() override;

private:
    Qt::MouseButtons held_;
};
