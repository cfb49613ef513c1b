// The property tables of the controls and the standard controls.
#pragma once

// Declares them (and the drawing tools' tables they refer to); every control runs it when made.
void RegisterControlClasses();
