// What a ruler tells screen readers, in the same words from the widget and from the Qt Quick item
// (which reads this header too): its name, a description of its unit and of the range band, and
// the value under the track line, numbers written as the ruler writes its own.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/SysUtils.h"
#include "ruler/RulerKind.h"
#include "ruler/ScaleArithmetic.h"

class ZelkRulerWidget;

// Gives a new widget its accessible interface and has it tell screen readers when the value
// under the track line or the description changes. Called before the widget first names itself:
// Qt makes a widget's interface at its first accessibility event and keeps it.
void attachRulerAccessibility(ZelkRulerWidget* widget);

// A ruler as a screen reader hears it, read from a front end's properties.
struct RulerFacts {
    bool horizontal = true;
    TRulerMeasure measure = rmPixel;
    QString caption;
    bool captionShown = true;
    // Units a logical pixel is worth: the numbers keep the decimals that tell two pixels apart.
    double perPixel = 1.0;
    // The values at the ruler's two ends, in the order of its pixels.
    double first = 0.0;
    double last = 0.0;
    // While the track line shows.
    std::optional<double> track;
    // While the range band shows: the values at its two ends, in the order it was given.
    std::optional<std::pair<double, double>> range;
};

namespace rulerspeech {

inline int pixelOf(std::int64_t pixel) {
    return static_cast<int>(std::clamp<std::int64_t>(pixel, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A front end's length (an item's is fractional) as the pixel where its far end lies.
inline int endPixel(double length) {
    if (!(length > 0)) return 0;
    return static_cast<int>(std::min(std::round(length), double{std::numeric_limits<int>::max()}));
}

}  // namespace rulerspeech

// Ruler is ZelkRulerWidget or ZelkRulerItem; width and height are its size in logical pixels.
template <class Ruler>
RulerFacts rulerFacts(const Ruler& ruler, double width, double height) {
    RulerFacts facts;
    facts.horizontal = ruler.kind() == Ruler::Top || ruler.kind() == Ruler::Bottom;
    facts.measure = static_cast<TRulerMeasure>(ruler.measure());
    facts.caption = ruler.measureText();
    facts.captionShown = ruler.measureVisible();
    facts.perPixel = ruler.ruler()->UnitsPerPixel() * ruler.rulerPixelRatio();
    facts.first = ruler.valueAt(0);
    facts.last = ruler.valueAt(rulerspeech::endPixel(facts.horizontal ? width : height));
    // The track line lies past the start indent, as the pointer it follows; the range band's ends
    // are counted from the ruler's edge.
    const int trackPixel = rulerspeech::pixelOf(std::int64_t{ruler.trackPosition()} + ruler.identStart());
    if (ruler.trackVisible()) facts.track = ruler.valueAt(trackPixel);
    if (ruler.rangeEnabled()) {
        facts.range = std::pair{ruler.valueAt(ruler.rangeStart()),
                                ruler.valueAt(ruler.rangeToTrack() ? trackPixel : ruler.rangeEnd())};
    }
    return facts;
}

class RulerSpeech {
    Q_DECLARE_TR_FUNCTIONS(ZelkRuler)

public:
    // "Horizontal ruler in millimetres": which ruler it is and what it counts in.
    static QString name(const RulerFacts& facts) {
        QString unit;
        switch (facts.measure) {
            case rmMm: unit = tr("millimetres"); break;
            case rmCm: unit = tr("centimetres"); break;
            case rmDm: unit = tr("decimetres"); break;
            case rmM: unit = tr("metres"); break;
            case rmInch: unit = tr("inches"); break;
            case rmPixel: unit = tr("pixels"); break;
            default: unit = facts.caption; break;
        }
        const QString ruler = facts.horizontal ? tr("Horizontal ruler") : tr("Vertical ruler");
        return unit.isEmpty() ? ruler : tr("%1 in %2").arg(ruler, unit);
    }

    // What the numbers are written with: the caption the ruler shows, else the unit's symbol; a
    // custom unit has no symbol, and its caption names it even while hidden.
    static QString unit(const RulerFacts& facts) {
        if (facts.captionShown && !facts.caption.isEmpty()) return facts.caption;
        switch (facts.measure) {
            case rmMm: return tr("mm", "unit symbol");
            case rmCm: return tr("cm", "unit symbol");
            case rmDm: return tr("dm", "unit symbol");
            case rmM: return tr("m", "unit symbol");
            case rmInch: return tr("in", "unit symbol");
            case rmPixel: return tr("px", "unit symbol");
            default: return facts.caption;
        }
    }

    // value as the ruler would write it at this scale.
    static double rounded(const RulerFacts& facts, double value) {
        const double perPixel = std::fabs(facts.perPixel);
        int decimals = 0;
        for (double step = 1.0; decimals < 15 && perPixel > 0 && step > perPixel; step /= 10) ++decimals;
        return RoundLabel(value, -decimals);
    }
    static QString number(const RulerFacts& facts, double value) {
        return QString::fromStdString(FloatToStr(rounded(facts, value)));
    }

    // "Unit: mm. Selection 12.5 to 40 mm (27.5 mm)"; empty for a ruler of no unit and no band.
    static QString description(const RulerFacts& facts) {
        QStringList sentences;
        const QString symbol = unit(facts);
        if (!symbol.isEmpty()) sentences << tr("Unit: %1").arg(symbol);
        if (facts.range) {
            // Lowest value first whichever way the band was given or the ruler counts, and its
            // length from the numbers as spoken, so that the three add up.
            const double a = rounded(facts, facts.range->first);
            const double b = rounded(facts, facts.range->second);
            const double low = std::min(a, b);
            const double high = std::max(a, b);
            const QString from = number(facts, low);
            const QString to = number(facts, high);
            const QString length = number(facts, high - low);
            sentences << (symbol.isEmpty() ? tr("Selection %1 to %2 (%3)").arg(from, to, length)
                                           : tr("Selection %1 to %2 %3 (%4 %3)").arg(from, to, symbol, length));
        }
        return sentences.join(QStringLiteral(". "));
    }

    // "27.5 mm" under the track line; empty while it is hidden.
    static QString value(const RulerFacts& facts) {
        if (!facts.track) return {};
        const QString symbol = unit(facts);
        const QString written = number(facts, *facts.track);
        return symbol.isEmpty() ? written : tr("%1 %2", "a value and its unit").arg(written, symbol);
    }
};
