// The ruler as a form designer places it: TZelkCustomGraphicRuler with its properties published,
// so stored forms save and load them.
#pragma once

#include "ruler/ZelkCustomGraphicRuler.h"

#pragma GCC visibility push(default)

class TZelkGraphicRuler : public TZelkCustomGraphicRuler {
public:
    explicit TZelkGraphicRuler(TComponent* owner);
};

// Registers the ruler's classes with the stored-form reader; safe to call more than once. Creating
// a ruler registers them too.
void RegisterRulerClasses();

#pragma GCC visibility pop
