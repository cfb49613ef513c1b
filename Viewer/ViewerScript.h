// A script of user input for the viewer, one action a line, replayed once the window shows:
//
//   press NAME left|right|middle X Y [shift|ctrl]   a mouse button goes down at (X, Y) of NAME
//   move NAME [left|right|middle] X Y [shift|ctrl]   the pointer moves there (the button is for
//                                                    reading only)
//   release NAME left|right|middle X Y [shift|ctrl] the button comes up
//   dblclick NAME X Y                     a double-click of the left button
//   wheel NAME DX DY [ctrl|shift]         the wheel turns by DX, DY eighths of a degree (120 a
//                                         notch) where the pointer last moved over NAME
//   key NAME KEYS                         keys as Qt writes them ("Escape", "Ctrl++"); a key that
//                                         is a menu's shortcut goes to the menu, as typed keys do,
//                                         unless the menu's command opens a dialog (refused)
//   keydown NAME KEYS                     the keys go down and stay down ("Space" for a pan)
//   keyup NAME KEYS                       and come up
//   select NAME ITEM                      an item of a box, or for the zoom box a zoom ("150 %")
//   open FILE                             opens an image, as File > Open does
//   tool select|measure                   picks a tool, as the tool bar does
//   scale LENGTH UNIT                     Image > Set Scale on the current measurement
//   copy                                  Edit > Copy Measurement
//
// NAME is image, top, left, corner (the square between the rulers), zoom or unit; X and Y are in
// NAME's coordinates. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <QList>
#include <QString>

#include <optional>

class ViewerWindow;

struct ScriptCommand {
    enum Action { Press, Move, Release, DoubleClick, Wheel, Key, KeyDown, KeyUp, Select, Open, Tool, Scale, Copy };
    int line = 0;
    Action action = Move;
    QString target;
    Qt::MouseButton button = Qt::NoButton;
    int x = 0;  // Press, Move, Release, DoubleClick; the wheel's DX, DY
    int y = 0;
    Qt::KeyboardModifiers modifiers;  // Press, Move, Release, Wheel
    QString text;                     // Key's keys, Select's item, Open's file, Tool's tool, Scale's length
    QString unit;                     // Scale's unit
};

struct ParsedScript {
    QList<ScriptCommand> commands;
    QString error;  // "line N: what", empty when the script was read
};

ParsedScript parseScript(const QString& text);

// Plays the script on the window; an empty result, or "line N: what" for a command it cannot
// follow, after which nothing more is played.
QString playScript(const QList<ScriptCommand>& commands, ViewerWindow& window);
