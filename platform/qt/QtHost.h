// The Qt host: it puts the platform's forms on screen with Qt 6 Widgets. A TQtHostSession creates
// the QApplication for a program of ours; AttachQtHost joins one that an application made itself.
// Either way the host takes the screen's pixels per inch and the palette's system colours. A
// session reports exceptions that leave event handlers in a message box and on standard error,
// and TApplication::Run then runs Qt's event loop.
#pragma once

#include <memory>

#pragma GCC visibility push(default)

class QWidget;
class TWinControl;

class TQtHostSession {
public:
    // Qt takes its own options (-platform, -style ...) out of argc/argv. Only one session may
    // exist at a time; a second raises Exception.
    TQtHostSession(int& argc, char** argv);
    // Ends the program's GUI: the application's forms go first, while the host that shows them
    // still exists; then the host and the QApplication, and the platform's defaults return.
    ~TQtHostSession();
    TQtHostSession(const TQtHostSession&) = delete;
    TQtHostSession& operator=(const TQtHostSession&) = delete;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// For widgets in an application that made its own QApplication: installs the host the first time
// it is called, and the host goes when that QApplication is destroyed. Does nothing while a host
// runs (a TQtHostSession or an earlier call). Without a QApplication it raises Exception.
void AttachQtHost();

// The widget that shows control's window; nullptr when it has none or no Qt host runs.
QWidget* QtWidgetOf(const TWinControl* control);

#pragma GCC visibility pop
