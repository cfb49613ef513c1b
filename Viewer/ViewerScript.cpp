/*
 * Reads a script of user input into commands and replays them on the viewer's window. parseScript
 * checks the form of the whole text before anything is played, and one bad line leaves no commands
 * at all. playScript then feeds the commands in order to one Player, which turns them into Qt
 * events or direct calls on the window. The Player carries the held mouse buttons and the last
 * pointer places from one command to the next, so a drag is a press, moves and a release in that
 * order. An error in either half is a "line N" text, and an empty text means success.
 */
#include "Viewer/ViewerScript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QWheelEvent>

#include <ruler/qt/ZelkRulerWidget.h>

#include "Viewer/ImageView.h"
#include "Viewer/ViewerWindow.h"
#include "platform/qt/QtInput.h"

namespace {

QString lineError(int line, const QString& what) { return QStringLiteral("line %1: %2").arg(line).arg(what); }

std::optional<Qt::MouseButton> buttonNamed(const QString& word) {
    if (word == "left") return Qt::LeftButton;
    if (word == "right") return Qt::RightButton;
    if (word == "middle") return Qt::MiddleButton;
    return std::nullopt;
}

// Qt keeps points in int and adds a widget's place on the screen to them; a point must leave
// room for that.
std::optional<int> coordinate(const QString& word) {
    bool ok = false;
    const int value = word.toInt(&ok);
    // The limit is 1,073,741,824, half of what an int holds, so a widget's offset of up to the
    // same size can be added without overflow. Fractions such as "1.5" fail in toInt.
    if (!ok || value < -(1 << 30) || value > (1 << 30)) return std::nullopt;
    return value;
}

// One command word, the action it stands for, and the usage line that an error quotes back to the
// script's writer.
struct Form {
    const char* name;
    ScriptCommand::Action action;
    const char* usage;
};

// parseLine looks a line's first word up here, in exactly this spelling. A new command needs an
// entry here, its own checks in parseLine if its words differ from a pointer command's, and a case
// in Player::play.
constexpr Form kForms[] = {
    {"press", ScriptCommand::Press, "press NAME left|right|middle X Y [shift|ctrl]"},
    {"move", ScriptCommand::Move, "move NAME [left|right|middle] X Y [shift|ctrl]"},
    {"release", ScriptCommand::Release, "release NAME left|right|middle X Y [shift|ctrl]"},
    {"dblclick", ScriptCommand::DoubleClick, "dblclick NAME X Y"},
    {"wheel", ScriptCommand::Wheel, "wheel NAME DX DY [ctrl|shift]"},
    {"key", ScriptCommand::Key, "key NAME KEYS"},
    {"keydown", ScriptCommand::KeyDown, "keydown NAME KEYS"},
    {"keyup", ScriptCommand::KeyUp, "keyup NAME KEYS"},
    {"select", ScriptCommand::Select, "select NAME ITEM"},
    {"open", ScriptCommand::Open, "open FILE"},
    {"tool", ScriptCommand::Tool, "tool select|measure"},
    {"scale", ScriptCommand::Scale, "scale LENGTH UNIT"},
    {"copy", ScriptCommand::Copy, "copy"},
};

std::optional<Qt::KeyboardModifiers> modifierNamed(const QString& word) {
    if (word == "ctrl") return Qt::ControlModifier;
    if (word == "shift") return Qt::ShiftModifier;
    return std::nullopt;
}

const QRegularExpression& blanks() {
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

// The line after its first n words, without outer blanks: an item's or a file's name may hold
// blanks of its own.
QString restAfter(const QString& line, int n) {
    // The anchor limits each removal to the first word left. For "select unit My item" and n = 2,
    // the passes leave " unit My item" and then " My item", which is trimmed at the end. A line
    // with too few words gives an empty text.
    static const QRegularExpression word(QStringLiteral("^\\s*\\S+"));
    QString rest = line;
    for (int i = 0; i < n; ++i) rest.remove(word);
    return rest.trimmed();
}

// Needs a line with at least one word, because takeFirst may not be called on an empty list;
// parseScript skips blank lines before it calls. On failure the result is empty and *error says
// why.
std::optional<ScriptCommand> parseLine(int line, const QString& text, QString* error) {
    QStringList args = text.split(blanks(), Qt::SkipEmptyParts);
    const QString name = args.takeFirst();
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if (name == QLatin1String(f.name)) form = &f;
    if (form == nullptr) {
        *error = lineError(line, QStringLiteral("unknown command '%1'").arg(name.left(40)));
        return std::nullopt;
    }
    ScriptCommand command;
    command.line = line;
    command.action = form->action;
    // The shared answer to a line of the wrong shape; more specific mistakes, such as an unknown
    // button, write their own message.
    const auto wrong = [&] {
        *error = lineError(line, QStringLiteral("expected '%1'").arg(QLatin1String(form->usage)));
        return std::nullopt;
    };
    // Commands that act on the window as a whole name no widget, so they are finished here, before
    // the first argument is taken as a target.
    switch (form->action) {
        case ScriptCommand::Open:
            command.text = restAfter(text, 1);
            if (command.text.isEmpty()) return wrong();
            return command;
        case ScriptCommand::Copy:
            if (!args.isEmpty()) return wrong();
            return command;
        case ScriptCommand::Tool:
            if (args.size() != 1 || (args[0] != "select" && args[0] != "measure")) return wrong();
            command.text = args[0];
            return command;
        case ScriptCommand::Scale:
            // The unit's name may hold blanks of its own.
            if (args.size() < 2) return wrong();
            command.text = args[0];
            // For "scale 10 light years" the length is "10" and the unit "light years". Whether
            // they make a usable scale is left to the window when the command is played.
            command.unit = restAfter(text, 2);
            return command;
        default: break;
    }
    if (args.isEmpty()) return wrong();
    command.target = args[0];
    if (form->action == ScriptCommand::Key || form->action == ScriptCommand::Select ||
        form->action == ScriptCommand::KeyDown || form->action == ScriptCommand::KeyUp) {
        // Taken from the line and not from args, so that blanks inside an item's name survive as
        // they were written.
        command.text = restAfter(text, 2);
        if (command.text.isEmpty()) return wrong();
        return command;
    }

    // A last word that names a modifier holds it; only the wheel and the buttons take one.
    const bool takesModifier = form->action != ScriptCommand::DoubleClick;
    // The target is still in args, so more than three words means there is one beyond NAME X Y.
    // "move image 10 20 ctrl" has four: ctrl is taken off and three remain. With three or fewer,
    // the last word is needed as a coordinate.
    if (takesModifier && args.size() > 3 && modifierNamed(args.last())) {
        command.modifiers = *modifierNamed(args.takeLast());
    } else if (takesModifier && args.size() > 3 && !coordinate(args.last())) {
        *error = lineError(line, QStringLiteral("unknown modifier '%1' (ctrl or shift)").arg(args.last().left(40)));
        return std::nullopt;
    }
    qsizetype at = 1;
    // Counted after the modifier is gone, so four words for a move can only mean that a button is
    // named. A wheel line with four words left falls through to the usage error.
    const bool takesButton = form->action == ScriptCommand::Press || form->action == ScriptCommand::Release ||
                             (form->action == ScriptCommand::Move && args.size() == 4);
    if (takesButton) {
        if (args.size() != 4) return wrong();
        // Moves the index past the button, so that the coordinates start at args[2] here and at
        // args[1] when no button is given.
        const std::optional<Qt::MouseButton> button = buttonNamed(args[at++]);
        if (!button) {
            *error = lineError(line, QStringLiteral("unknown mouse button '%1' (left, right or middle)").arg(args[1].left(40)));
            return std::nullopt;
        }
        // A move keeps its button only as text for the reader: play passes the buttons that
        // earlier presses left held.
        command.button = *button;
    } else if (args.size() != 3) {
        return wrong();
    }
    // The wheel's two turns pass the same test, so they too must be whole numbers within the same
    // limits.
    const std::optional<int> x = coordinate(args[at]);
    const std::optional<int> y = coordinate(args[at + 1]);
    if (!x || !y) {
        *error = lineError(line, QStringLiteral("'%1 %2' are not two whole numbers within reach of the pointer")
                                     .arg(args[at].left(40), args[at + 1].left(40)));
        return std::nullopt;
    }
    command.x = *x;
    command.y = *y;
    return command;
}

// Plays commands one at a time against a window that must outlive it. It must be the same Player
// for the whole script, since the held buttons and pointer places live in it.
class Player {
public:
    explicit Player(ViewerWindow& window) : window_(window) {}

    // Commands for the window itself are done in the first switch, and those for a named widget in
    // the second, once the name is known to exist. A non-empty result ends the script.
    QString play(const ScriptCommand& command) {
        switch (command.action) {
            case ScriptCommand::Open: window_.openImage(command.text); return {};
            case ScriptCommand::Tool:
                window_.view()->setTool(command.text == "measure" ? ImageView::Tool::Measure : ImageView::Tool::Select);
                return {};
            case ScriptCommand::Scale:
                // Refused as the dialog refuses: with the reason, and nothing changes.
                if (const QString error = window_.setScale(command.text, command.unit); !error.isEmpty())
                    window_.reportError(error);
                // Empty even after a refusal: the viewer has shown the reason, and the script goes
                // on with its next command.
                return {};
            case ScriptCommand::Copy: window_.copyMeasurement(); return {};
            default: break;
        }
        // Names are looked up only now, not while parsing, so a misspelt one stops the script
        // after the commands before it have already taken effect.
        QWidget* target = widgetNamed(command.target);
        if (target == nullptr)
            return lineError(command.line, QStringLiteral("unknown name '%1' (image, top, left, corner, zoom or unit)")
                                               .arg(command.target.left(40)));
        const QPoint at(command.x, command.y);
        switch (command.action) {
            case ScriptCommand::Press:
                // Passes the buttons held before this press; the new one joins held_ afterwards,
                // so that following moves count as a drag.
                SendMousePress(target, at, command.button, held_, command.modifiers);
                held_ |= command.button;
                break;
            case ScriptCommand::Move:
                SendMouseMove(target, at, held_, command.modifiers);
                // Only moves are remembered for the wheel; a press or release elsewhere does not
                // change where it turns.
                pointer_[target] = at;
                break;
            case ScriptCommand::Release:
                // Cleared before the event is sent, so a release reports the buttons that are
                // still down after it. Releasing a button that was not held changes nothing.
                held_ &= ~Qt::MouseButtons(command.button);
                SendMouseRelease(target, at, command.button, held_, command.modifiers);
                break;
            case ScriptCommand::DoubleClick: doubleClick(target, at); break;
            case ScriptCommand::Wheel: wheel(target, command); break;
            case ScriptCommand::Key: return key(target, command, true, true);
            case ScriptCommand::KeyDown: return key(target, command, true, false);
            case ScriptCommand::KeyUp: return key(target, command, false, true);
            case ScriptCommand::Select: return select(target, command);
            default: break;
        }
        return {};
    }

private:
    QWidget* widgetNamed(const QString& name) const {
        // A Qt scroll area gets its mouse input through the viewport, so events for the image go
        // there and coordinates count from the viewport's corner, not from the image's.
        if (name == "image") return window_.view()->viewport();
        if (name == "top") return window_.topRuler();
        if (name == "left") return window_.leftRuler();
        if (name == "corner") return window_.corner();
        if (name == "zoom") return window_.zoomBox();
        if (name == "unit") return window_.unitBox();
        return nullptr;
    }

    // As Qt delivers one: a click, then a double-click event in place of the second press.
    void doubleClick(QWidget* target, QPoint at) {
        // The four events leave the left button as they found it, so held_ needs no change. The
        // double-click event itself has to count the left button as down.
        SendMousePress(target, at, Qt::LeftButton, held_);
        SendMouseRelease(target, at, Qt::LeftButton, held_);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                          held_ | Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &twice);
        SendMouseRelease(target, at, Qt::LeftButton, held_);
    }

    void wheel(QWidget* target, const ScriptCommand& command) {
        // Without an earlier move over this widget, the wheel turns at its centre.
        const QPointF at = pointer_.value(target, target->rect().center());
        // The pixel delta stays empty and the turn is given as an angle, as from a mouse with
        // notches: 120 is one notch.
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(command.x, command.y), held_,
                          command.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // Sends each combination in the text in turn, as a press, a release or both. An error at a
    // later combination leaves the earlier ones played.
    QString key(QWidget* target, const ScriptCommand& command, bool down, bool up) {
        // Portable text spells keys the same on each platform and in each language, so one script
        // works everywhere.
        const QKeySequence keys(command.text, QKeySequence::PortableText);
        if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown)
            return lineError(command.line, QStringLiteral("unknown keys '%1'").arg(command.text.left(40)));
        for (int i = 0; i < keys.count(); ++i) {
            const QKeyCombination combination = keys[i];
            // Only a full stroke can set off a shortcut. keydown and keyup go straight to the
            // widget, because a key held for a pan has to arrive there as a press without its
            // release.
            if (QAction* action = down && up ? shortcutFor(target, combination) : nullptr) {
                // The dialog would wait, modal, for an answer that no line of the script can give.
                if (ViewerWindow::opensDialog(action))
                    return lineError(command.line,
                                     QStringLiteral("'%1' opens a dialog, which a script cannot answer (use 'open FILE' "
                                                    "or 'scale LENGTH UNIT')")
                                         .arg(QKeySequence(combination).toString(QKeySequence::PortableText)));
                action->trigger();
                continue;
            }
            // The text a key would type: none with Ctrl or Alt, a blank for Space, else the first
            // character of the key's name, so "5" gives "5".
            const QString text = combination.keyboardModifiers() & ~Qt::ShiftModifier
                                     ? QString()
                                     : combination.key() == Qt::Key_Space ? QStringLiteral(" ")
                                     : QKeySequence(combination.key()).toString().left(1);
            if (down) {
                QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers(), text);
                QApplication::sendEvent(target, &press);
            }
            if (up) {
                QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers(), text);
                QApplication::sendEvent(target, &release);
            }
        }
        return {};
    }

    // Typed keys reach an action's shortcut before the widget with the focus, unless the widget
    // claims them; keys sent to a widget skip that step, so it is taken here. The action whose
    // shortcut the keys are, or none.
    QAction* shortcutFor(QWidget* target, QKeyCombination combination) {
        QKeyEvent claim(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
        // A new event counts as accepted, so it is ignored first; if it comes back accepted, a
        // widget has claimed the keys for itself.
        claim.ignore();
        QApplication::sendEvent(target, &claim);
        if (claim.isAccepted()) return nullptr;
        const QKeySequence keys(combination);
        // Disabled actions are passed over, and their keys then go to the widget. If two enabled
        // actions share a shortcut, the first one found wins.
        for (QAction* action : window_.findChildren<QAction*>())
            if (action->isEnabled() && action->shortcuts().contains(keys)) return action;
        return nullptr;
    }

    QString select(QWidget* target, const ScriptCommand& command) {
        auto* box = qobject_cast<QComboBox*>(target);
        if (box == nullptr)
            return lineError(command.line, QStringLiteral("'%1' is not a box to select in").arg(command.target));
        // A fixed-string match compares the whole item regardless of case.
        int index = box->findText(command.text, Qt::MatchFixedString);
        // The unit box lists names, so a symbol such as "mm" finds no item by text. It is turned
        // into a unit and looked up by the number kept as the item's data.
        if (index < 0 && box == window_.unitBox()) {
            ViewerUnit unit;
            if (unitFromText(command.text, &unit)) index = box->findData(static_cast<int>(unit));
        }
        if (index >= 0) {
            ActivateItem(box, index);
            emit box->textActivated(box->itemText(index));
            return {};
        }
        // Tried only once no listed item matches. zoomFromText serves as the test here; the window
        // gets the text itself by the signal below.
        if (box == window_.zoomBox() && window_.zoomFromText(command.text)) {
            // Typed into the box and confirmed, as a user enters a zoom of their own.
            box->setEditText(command.text);
            emit box->textActivated(command.text);
            return {};
        }
        return lineError(command.line, QStringLiteral("'%1' has no item '%2'").arg(command.target, command.text.left(40)));
    }

    ViewerWindow& window_;
    // The buttons that press commands have put down and no release has lifted yet.
    Qt::MouseButtons held_;
    // The last place per widget, in that widget's own coordinates, so a move over one ruler does
    // not shift the wheel over another.
    QHash<QWidget*, QPointF> pointer_;
};

}  // namespace

ParsedScript parseScript(const QString& text) {
    ParsedScript parsed;
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also drops the carriage return that a file with Windows line ends leaves
        // behind.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // Skipped lines are counted too, so the number in a message is the one an editor shows.
        std::optional<ScriptCommand> command = parseLine(static_cast<int>(i + 1), line, &parsed.error);
        if (!command) {
            // The good lines before the bad one are thrown away, so that a caller cannot play half
            // a script.
            parsed.commands.clear();
            return parsed;
        }
        parsed.commands.append(*command);
    }
    return parsed;
}

QString playScript(const QList<ScriptCommand>& commands, ViewerWindow& window) {
    Player player(window);
    for (const ScriptCommand& command : commands) {
        const QString error = player.play(command);
        if (!error.isEmpty()) return error;
        // Events above are delivered at once, but repaints and posted events wait in the queue.
        // Running them here lets each command meet a window that has caught up with the one
        // before.
        QApplication::processEvents();
    }
    return {};
}
