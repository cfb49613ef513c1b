// The property tables of the controls and the standard controls.
#pragma once

#pragma GCC visibility push(default)

// Declares them (and the drawing tools' tables they refer to); every control runs it when made.
void RegisterControlClasses();

#pragma GCC visibility pop
