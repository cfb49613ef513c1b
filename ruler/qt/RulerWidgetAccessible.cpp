// The ruler widget for screen readers. It is a picture of a scale that reports a value, read-only:
// no Qt role says "ruler", a slider would be offered for adjusting, an indicator reaches AT-SPI
// as an unknown object (and UI Automation as a custom one), and a progress bar is spoken as a
// percentage and its updates announced while the pointer merely moves the track line. As a
// graphic (AT-SPI and UI Automation: image) it is read by its name, which says which ruler it is
// and its unit, and its description, which gives the range band in the ruler's own numbers; the
// value under the track line is there for whoever asks, and its changes are told quietly.
#include "ruler/qt/RulerWidgetAccessible_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QVariant>

#include <cmath>
#include <optional>

#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"

namespace {

RulerFacts factsOf(const ZelkRulerWidget& ruler) { return rulerFacts(ruler, ruler.width(), ruler.height()); }

// The description as read, without the tool tip that stands in for a missing one.
QString descriptionOf(const ZelkRulerWidget& ruler) {
    // One the application gave the widget is its own to keep, as its name is.
    const QString own = ruler.accessibleDescription();
    return own.isEmpty() ? RulerSpeech::description(factsOf(ruler)) : own;
}

bool sameValue(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return *a == *b || (std::isnan(*a) && std::isnan(*b));
}

class RulerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RulerAccessible(ZelkRulerWidget* ruler) : QAccessibleWidget(ruler, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        const ZelkRulerWidget* ruler = this->ruler();
        if (ruler == nullptr) return QAccessibleWidget::text(t);
        switch (t) {
            case QAccessible::Description: {
                const QString description = descriptionOf(*ruler);
                return description.isEmpty() ? QAccessibleWidget::text(t) : description;
            }
            case QAccessible::Value: return RulerSpeech::value(factsOf(*ruler));
            default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // No value while the track line is hidden: it points at nothing then.
    QVariant currentValue() const override {
        const std::optional<RulerFacts> facts = this->facts();
        return facts && facts->track ? QVariant(*facts->track) : QVariant();
    }
    // The ruler is read, never set by a screen reader.
    void setCurrentValue(const QVariant&) override {}
    QVariant minimumValue() const override {
        const std::optional<RulerFacts> facts = this->facts();
        return facts ? QVariant(std::fmin(facts->first, facts->last)) : QVariant();
    }
    QVariant maximumValue() const override {
        const std::optional<RulerFacts> facts = this->facts();
        return facts ? QVariant(std::fmax(facts->first, facts->last)) : QVariant();
    }
    // The least the value under the track line moves by: a pixel's worth, which tells a screen
    // reader how many decimals are worth speaking.
    QVariant minimumStepSize() const override {
        const std::optional<RulerFacts> facts = this->facts();
        return facts ? QVariant(std::fabs(facts->perPixel)) : QVariant();
    }

private:
    // None once the ruler's own destructor has run: QWidget's still tells of the widget going.
    const ZelkRulerWidget* ruler() const { return qobject_cast<const ZelkRulerWidget*>(object()); }
    std::optional<RulerFacts> facts() const {
        const ZelkRulerWidget* ruler = this->ruler();
        return ruler != nullptr ? std::optional(factsOf(*ruler)) : std::nullopt;
    }
};

QAccessibleInterface* rulerAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(ZelkRulerWidget::staticMetaObject.className())) return nullptr;
    auto* ruler = qobject_cast<ZelkRulerWidget*>(object);
    return ruler != nullptr ? new RulerAccessible(ruler) : nullptr;
}

// Tells assistive technology what changed after each write: the value under the track line, and
// the description when the range band, the unit or the scale under the band change. It sends an
// event only when what a screen reader reads has changed, not for every notify signal. Each event
// is also announced(), for whoever mirrors what the ruler says (a log, a test).
class RulerAnnouncer : public QObject {
    Q_OBJECT

public:
    explicit RulerAnnouncer(ZelkRulerWidget* ruler)
        : QObject(ruler),
          ruler_(ruler),
          value_(factsOf(*ruler).track),
          description_(RulerSpeech::description(factsOf(*ruler))) {
        setObjectName(QStringLiteral("zelkRulerAnnouncer"));
        // The pointer and the scroll move the track and the scale at every step: those writes
        // make the description again only while the range band shows, whose numbers they move.
        for (auto changed : {&ZelkRulerWidget::trackPositionChanged, &ZelkRulerWidget::identStartChanged}) {
            connect(ruler, changed, this, &RulerAnnouncer::trackOrScaleMoved);
        }
        for (auto changed : {&ZelkRulerWidget::trackVisibleChanged, &ZelkRulerWidget::oppositeChanged}) {
            connect(ruler, changed, this, &RulerAnnouncer::trackOrScaleMoved);
        }
        for (auto changed : {&ZelkRulerWidget::startPosChanged, &ZelkRulerWidget::scaleFactorChanged,
                             &ZelkRulerWidget::measureFactorChanged}) {
            connect(ruler, changed, this, &RulerAnnouncer::trackOrScaleMoved);
        }
        for (auto changed : {&ZelkRulerWidget::rangeStartChanged, &ZelkRulerWidget::rangeEndChanged}) {
            connect(ruler, changed, this, &RulerAnnouncer::anythingChanged);
        }
        for (auto changed : {&ZelkRulerWidget::rangeEnabledChanged, &ZelkRulerWidget::rangeToTrackChanged,
                             &ZelkRulerWidget::measureVisibleChanged}) {
            connect(ruler, changed, this, &RulerAnnouncer::anythingChanged);
        }
        connect(ruler, &ZelkRulerWidget::measureChanged, this, &RulerAnnouncer::anythingChanged);
        connect(ruler, &ZelkRulerWidget::measureTextChanged, this, &RulerAnnouncer::anythingChanged);
    }

signals:
    void announced(QAccessible::Event event);

private:
    void trackOrScaleMoved() {
        const RulerFacts facts = factsOf(*ruler_);
        tellValue(facts);
        if (facts.range) tellDescription(facts);
    }

    void anythingChanged() {
        const RulerFacts facts = factsOf(*ruler_);
        tellValue(facts);
        tellDescription(facts);
    }

    void tellValue(const RulerFacts& facts) {
        if (sameValue(facts.track, value_)) return;
        value_ = facts.track;
        QAccessibleValueChangeEvent event(ruler_, value_ ? QVariant(*value_) : QVariant());
        send(event);
    }

    void tellDescription(const RulerFacts& facts) {
        const QString description = RulerSpeech::description(facts);
        if (description == description_) return;
        description_ = description;
        // A description the application gave the widget is what is read: Qt tells of its changes.
        if (!ruler_->accessibleDescription().isEmpty()) return;
        QAccessibleEvent event(ruler_, QAccessible::DescriptionChanged);
        send(event);
    }

    void send(QAccessibleEvent& event) {
        QAccessible::updateAccessibility(&event);
        emit announced(event.type());
    }

    ZelkRulerWidget* ruler_;
    // What assistive technology was last told, and the ruler's own description as last made.
    std::optional<double> value_;
    QString description_;
};

}  // namespace

void attachRulerAccessibility(ZelkRulerWidget* widget) {
    // With every widget: Qt empties its list of factories when the first application ends, and an
    // application may be made again (installing twice keeps one).
    QAccessible::installFactory(&rulerAccessibleFactory);
    new RulerAnnouncer(widget);
}

#include "RulerWidgetAccessible.moc"
