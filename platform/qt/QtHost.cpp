#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/Host.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtErrorReport.h"
#include "platform/qt/QtWindows.h"

namespace {

// Qt's event delivery with the platform's rule: an exception that leaves a handler is reported
// and the loop goes on. The host's own deliveries already catch; this is the last line.
class TQtApplication final : public QApplication {
public:
    TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            Application->HandleException(e);
        } catch (...) {
            Application->HandleException(Exception("An unknown exception left an event handler"));
        }
        return false;
    }
};

class TQtHost final : public THost {
public:
    ~TQtHost() override {
        for (auto& [control, window] : windows_) window->Detach();
    }

    void WindowCreated(TWinControl* control) override {
        TWinControl* parent = control->Parent();
        // Without a parent control, a window made inside a widget that the platform does not own.
        QWidget* foreignParent = parent == nullptr ? static_cast<QWidget*>(control->ParentWindow()) : nullptr;
        QWidget* parentWidget = parent != nullptr ? WidgetOf(parent) : foreignParent;
        TQtWindow* window = nullptr;
        if (auto* combo = dynamic_cast<TComboBox*>(control)) {
            window = new TQtComboBox(combo, parentWidget);
        } else if (auto* box = dynamic_cast<TCheckBox*>(control)) {
            window = new TQtCheckBox(box, parentWidget);
        } else {
            window = new TQtSurfaceWidget(control, parentWidget);
        }
        // The widget that holds a foreign window decides what input reaches it: the pointer
        // passes through to that widget, which hands the control what it wants it to have.
        if (foreignParent != nullptr) window->Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
        windows_[control] = window;
        // A list made while its stored values are read would become editable (the default style)
        // only to turn back at the next line; its state comes once, when loading is done.
        if (!control->ComponentState().Contains(csReading)) window->SyncState();
        window->SyncText();
        window->SyncGeometry();
        window->SyncVisible();
    }

    void WindowDestroyed(TWinControl* control) override {
        const auto it = windows_.find(control);
        if (it == windows_.end()) return;
        TQtWindow* window = it->second;
        windows_.erase(it);
        window->Detach();
        QWidget* widget = window->Widget();
        widget->hide();
        // Inside one of our own deliveries Qt may still be using the widget.
        if (DispatchDepth() > 0) {
            widget->deleteLater();
        } else {
            delete widget;
        }
    }

    void BoundsChanged(TWinControl* control) override {
        if (TQtWindow* w = Find(control)) w->SyncGeometry();
    }

    void VisibleChanged(TWinControl* control) override {
        TQtWindow* w = Find(control);
        if (w == nullptr) return;
        if (control->Visible() && w->Widget()->isWindow()) ApplyTabOrder(control);
        w->SyncVisible();
    }

    void TextChanged(TWinControl* control) override {
        if (TQtWindow* w = Find(control)) w->SyncText();
    }

    void StateChanged(TWinControl* control) override {
        if (TQtWindow* w = Find(control)) w->SyncState();
    }

    void InvalidateRect(TWinControl* control, const TRect& rect) override {
        if (TQtWindow* w = Find(control)) w->Invalidate(rect);
    }

    // The core has painted already; the widget shows the surface at its next paint.
    void Flush(TWinControl* control, const TRect& rect) override {
        if (TQtWindow* w = Find(control)) w->Show(rect);
    }

    void SurfaceChanged(TWinControl* control) override {
        if (TQtWindow* w = Find(control)) w->Widget()->update();
    }

    void Run() override { QApplication::exec(); }
    void Terminate() override { QCoreApplication::exit(0); }
    void ProcessMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    // Qt's window is the client area alone and the real frame belongs to the window manager; the
    // classic frame keeps stored forms, laid out with it, at their designed client size.
    TRect FormFrame() const override { return TRect{4, 30, 4, 4}; }

    QWidget* WidgetOf(const TWinControl* control) const {
        const auto it = windows_.find(control);
        return it == windows_.end() ? nullptr : it->second->Widget();
    }

private:
    TQtWindow* Find(const TWinControl* control) const {
        const auto it = windows_.find(control);
        return it == windows_.end() ? nullptr : it->second;
    }

    // Tab moves between the windows of each parent in their TabOrder.
    void ApplyTabOrder(TWinControl* parent) {
        std::vector<TWinControl*> children;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            if (auto* child = dynamic_cast<TWinControl*>(parent->Controls(i))) children.push_back(child);
        }
        std::stable_sort(children.begin(), children.end(),
                         [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
        QWidget* previous = nullptr;
        for (TWinControl* child : children) {
            ApplyTabOrder(child);
            QWidget* widget = WidgetOf(child);
            if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus) continue;
            if (previous != nullptr) QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }

    std::unordered_map<const TWinControl*, TQtWindow*> windows_;
};

TQtHost* gQtHost = nullptr;

// The palette's colours for the platform's system colours.
void TakeSystemColors(const QPalette& palette) {
    struct TRole {
        TColor Color;
        QPalette::ColorGroup Group;
        QPalette::ColorRole Role;
    };
    const TRole roles[] = {
        {clScrollBar, QPalette::Active, QPalette::Button},
        {clBackground, QPalette::Active, QPalette::Window},
        {clActiveCaption, QPalette::Active, QPalette::Highlight},
        {clInactiveCaption, QPalette::Inactive, QPalette::Highlight},
        {clMenu, QPalette::Active, QPalette::Window},
        {clWindow, QPalette::Active, QPalette::Base},
        {clWindowFrame, QPalette::Active, QPalette::Shadow},
        {clMenuText, QPalette::Active, QPalette::WindowText},
        {clWindowText, QPalette::Active, QPalette::Text},
        {clCaptionText, QPalette::Active, QPalette::HighlightedText},
        {clActiveBorder, QPalette::Active, QPalette::Window},
        {clInactiveBorder, QPalette::Inactive, QPalette::Window},
        {clAppWorkSpace, QPalette::Active, QPalette::Mid},
        {clHighlight, QPalette::Active, QPalette::Highlight},
        {clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {clBtnFace, QPalette::Active, QPalette::Button},
        {clBtnShadow, QPalette::Active, QPalette::Dark},
        {clGrayText, QPalette::Disabled, QPalette::Text},
        {clBtnText, QPalette::Active, QPalette::ButtonText},
        {clInactiveCaptionText, QPalette::Inactive, QPalette::HighlightedText},
        {clBtnHighlight, QPalette::Active, QPalette::Light},
        {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
        {cl3DLight, QPalette::Active, QPalette::Midlight},
        {clInfoText, QPalette::Active, QPalette::ToolTipText},
        {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
    };
    for (const TRole& r : roles) SetSystemColor(static_cast<int>(r.Color & 0xFF), FromQColor(palette.color(r.Group, r.Role)));
}

// The screen's resolution in device pixels: its logical resolution, which Qt scales text by too,
// times its device pixel ratio, since the platform draws in device pixels.
std::int32_t ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 96;
    const double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
    if (!std::isfinite(dpi) || dpi < 1 || dpi > 10000) return 96;
    return static_cast<std::int32_t>(std::lround(dpi));
}

// The host put in place with what it takes from Qt: the screen's pixels per inch and the
// palette's system colours. Undone in reverse when it goes.
class TInstalledHost {
public:
    TInstalledHost() : host_(std::make_unique<TQtHost>()), savedPixelsPerInch_(Screen->PixelsPerInch()) {
        gQtHost = host_.get();
        SetHost(gQtHost);
        Screen->SetPixelsPerInch(ScreenPixelsPerInch());
        TakeSystemColors(QApplication::palette());
    }
    ~TInstalledHost() {
        ResetSystemColors();
        Screen->SetPixelsPerInch(savedPixelsPerInch_);
        SetHost(nullptr);
        gQtHost = nullptr;
    }
    TInstalledHost(const TInstalledHost&) = delete;
    TInstalledHost& operator=(const TInstalledHost&) = delete;

private:
    std::unique_ptr<TQtHost> host_;
    std::int32_t savedPixelsPerInch_;
};

// The host attached to an application's own QApplication, until that goes.
std::unique_ptr<TInstalledHost> gAttached;

// In someone else's application an error report is a warning through Qt's message handler, which
// the application may route where it wants; a message box of ours would be a surprise there.
void WarnOfException(const std::exception& error) { qWarning("%s", error.what()); }

}  // namespace

struct TQtHostSession::TState {
    std::unique_ptr<TQtApplication> App;
    std::unique_ptr<TInstalledHost> Host;
};

TQtHostSession::TQtHostSession(int& argc, char** argv) {
    if (gQtHost != nullptr || QCoreApplication::instance() != nullptr)
        throw Exception("a Qt host session is already running");
    state_ = std::make_unique<TState>();
    state_->App = std::make_unique<TQtApplication>(argc, argv);
    // The main form decides when the program ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    state_->Host = std::make_unique<TInstalledHost>();
    Application->SetOnException(ReportException);
}

TQtHostSession::~TQtHostSession() {
    Application->DestroyComponents();
    Application->SetOnException(nullptr);
    // Windows that no form owns (an error report nobody closed) go before the QApplication.
    std::vector<QPointer<QWidget>> leftOver;
    for (QWidget* w : QApplication::topLevelWidgets()) leftOver.emplace_back(w);
    for (QPointer<QWidget>& w : leftOver) delete w.data();
    state_->Host.reset();
    state_->App.reset();
}

void AttachQtHost() {
    if (gQtHost != nullptr) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(app) == nullptr) throw Exception("the Qt host needs a QApplication");
    gAttached = std::make_unique<TInstalledHost>();
    Application->SetOnException(WarnOfException);
    // Widgets may outlive the application (its destructor leaves them to their owners): they keep
    // their windows on the null host, and a later QApplication gets a host of its own.
    QObject::connect(app, &QObject::destroyed, [] {
        Application->SetOnException(nullptr);
        gAttached.reset();
    });
}

QWidget* QtWidgetOf(const TWinControl* control) {
    return gQtHost != nullptr ? gQtHost->WidgetOf(control) : nullptr;
}
