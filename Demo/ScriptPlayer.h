// Replays a script of user input on a form through Qt's event delivery, as the input of a user
// would arrive: mouse events sent to the widgets, picks in drop-down lists, clicks.
#pragma once

#include <vector>

#include "Demo/DemoScript.h"

class TForm;

// Names are looked up among the form's components (or are the form's own name). An unknown
// component, a component without anything on screen, an item that the list does not hold or a
// select on something that is no list raises EScriptError naming the line.
void PlayScript(const std::vector<TScriptCommand>& script, TForm* form);
