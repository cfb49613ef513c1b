// libFuzzer entry point: the input decoded as a sequence of operations on two rulers on a form and
// on the ruler view that the Qt front ends show (TRulerView).
//
// The rulers: writes of every published value through the class tables (sub-objects included, so
// a property added later is covered without a change here), sizes, kinds, refresh, rebuild,
// present, track moves, assigning tick styles, track, range and fonts from one ruler to the other,
// OnPaintLogical handlers that write the ruler again, and stored-form round trips. After each
// operation the live GDI objects are what they were and the buffer matches the client size; after
// the sequence a new ruler given the first one's published values draws the same pixels.
//
// The view, as a front end drives it: its setters in logical pixels, the ruler's values written
// through it, bursts of writes between pictures, device pixel ratios and screen resolutions (taken
// and refused), sizes, following a scrolled content (offsets, the viewport's place, the content
// origin), the pointer over the content at and beyond its edges and leaving it, pointer presses on
// the ruler, themes, colours claimed and released, enabled and mirrored. After each operation (a
// burst counts as one) the front end paints: the picture is the size the view says, the view is no
// longer stale, a picture that changed was announced to the front end, and the picture is, byte for
// byte, the picture of a fresh view given the same values.
//
// The only errors allowed are the ones the ruler and the platform define for such input: an
// invalid kind, a rebuild nested too deep, a component name that is not one.
//
// What it costs: a rebuild's time goes into its fonts, text extents and number fitting more than
// into its pixels, and the round trips' rulers rebuild at every value they read. So the surfaces
// are small, the rulers and the view are made when the input first uses them, a round trip
// comes seldom and a text seen to settle is not read again, a reference picture (the fresh view's,
// the copy's) is drawn again only when the values it is drawn from changed, and font sizes that
// draw the renderer's largest glyphs come seldom.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ErrorReport.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/view/RulerView.h"

namespace {

// ZELK_FUZZ_TRACE=1 in the environment prints each operation, to read what a finding did.
bool trace = false;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_ruler_ops: %s\n", what.c_str());
    std::abort();
}

// Every rebuild fills the whole buffer: surfaces stay small so that operations stay quick (a
// rebuild's time goes into its pixels), while sizes still reach the ruler's arithmetic whole.
constexpr std::int32_t kSurfaceSide = 64;
constexpr int kFormSide = 400;

// One published value of a ruler: its path (NumFont.Height), the object that holds it, its table
// entry, and whether a copy of the ruler takes it (all but its name and its place).
struct TValue {
    const std::string* Name;
    TObject* Target;
    const TPropInfo* Prop;
    bool Copied;
};

// Where the published values of a ruler lie, found once through the class tables with the values
// of its object-valued properties (sub-objects included, so that a property added later is
// covered without a change here): every ruler's sub-objects are of the same classes and are never
// replaced, so each ruler's values are then found without a look into the tables. Also for a
// ruler whose class adds nothing to the tables (the view's own).
class TRulerShape {
public:
    static std::vector<TValue> ValuesOf(TZelkGraphicRuler* ruler) {
        static const TRulerShape shape(ruler);
        std::vector<TObject*> objects(shape.objects_.size());
        objects[0] = ruler;
        for (std::size_t i = 1; i < objects.size(); ++i)
            objects[i] = shape.objects_[i].Prop->GetObject(objects[shape.objects_[i].Parent]);
        std::vector<TValue> values;
        values.reserve(shape.values_.size());
        for (const TValueStep& step : shape.values_)
            values.push_back({&step.Name, objects[step.Object], step.Prop, step.Copied});
        return values;
    }

private:
    explicit TRulerShape(TZelkGraphicRuler* ruler) {
        objects_.push_back({0, nullptr});
        Collect(*FindClassInfo(std::type_index(typeid(TZelkGraphicRuler))), ruler, 0, "");
    }

    void Collect(const TClassInfo& info, TObject* object, std::size_t index, const std::string& prefix) {
        for (const TPropInfo& prop : info.Properties()) {
            // Values only: handlers and lists are left out.
            if (prop.Kind() == TPropKind::Event || prop.Kind() == TPropKind::Strings) continue;
            if (prop.Kind() == TPropKind::Object) {
                TPersistent* sub = prop.GetObject(object);
                if (sub == nullptr) continue;
                objects_.push_back({index, &prop});
                Collect(ClassInfoOf(*sub), sub, objects_.size() - 1, prefix + prop.Name + ".");
                continue;
            }
            const std::string name = prefix + prop.Name;
            // A view places its ruler itself, and a copy is placed by its caller.
            const bool placing = name == "Left" || name == "Top" || name == "Width" || name == "Height";
            values_.push_back({name, index, &prop, name != "Name" && !placing});
        }
    }

    struct TObjectStep {
        std::size_t Parent;
        const TPropInfo* Prop;
    };
    struct TValueStep {
        std::string Name;
        std::size_t Object;
        const TPropInfo* Prop;
        bool Copied;
    };
    std::vector<TObjectStep> objects_;
    std::vector<TValueStep> values_;
};

std::vector<TValue> RulerValues(TZelkGraphicRuler* ruler) { return TRulerShape::ValuesOf(ruler); }

double HostileDouble(FuzzedDataProvider& in) {
    static constexpr double kEdges[] = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e300, 1e300,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::max(), 2147483648.0, 5.0, 2.54};
    if (in.ConsumeBool()) return in.PickValueInArray(kEdges);
    return in.ConsumeFloatingPoint<double>();
}

std::int64_t HostileOrdinal(FuzzedDataProvider& in, const TPropInfo& prop) {
    switch (prop.Kind()) {
        case TPropKind::Boolean: return in.ConsumeBool() ? 1 : 0;
        case TPropKind::Enumeration: return in.ConsumeIntegral<std::uint8_t>();  // one byte wide, names or not
        case TPropKind::Set: return static_cast<std::int64_t>(in.ConsumeIntegral<std::uint64_t>());
        default:
            if (in.ConsumeBool()) return in.ConsumeBool() ? prop.Ordinal().MinValue : prop.Ordinal().MaxValue;
            return in.ConsumeIntegralInRange(prop.Ordinal().MinValue, prop.Ordinal().MaxValue);
    }
}

// One time in 32: for values whose glyphs cost milliseconds each to make (see FontSize). (Not on
// an input that has run out, which reads as the least value.)
bool Seldom(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange(0, 31) == 31; }

// A font's height or size. Past the renderer's largest size every value draws the same glyphs,
// which cost milliseconds each to make: so the extremes stand for all of them, seldom. The rest
// come from a few sizes, small and past the surface, so that the platform finds their faces, with
// the glyphs drawn so far, while it keeps them.
std::int64_t FontSize(FuzzedDataProvider& in) {
    static constexpr std::int32_t kSizes[] = {0, 1, -1, 2, -7, -9, -11, -13, 13, 21, -21, 40, -100};
    if (Seldom(in)) {
        return in.ConsumeBool() ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    return in.PickValueInArray(kSizes);
}

bool IsFontSize(const TValue& path) {
    return dynamic_cast<const TFont*>(path.Target) != nullptr && (path.Prop->Name == "Height" || path.Prop->Name == "Size");
}

void WriteValue(FuzzedDataProvider& in, const TValue& path) {
    const TPropInfo& prop = *path.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: prop.SetDouble(path.Target, HostileDouble(in)); break;
        case TPropKind::Text: prop.SetText(path.Target, in.ConsumeRandomLengthString(64)); break;
        default: prop.SetOrdinal(path.Target, IsFontSize(path) ? FontSize(in) : HostileOrdinal(in, prop)); break;
    }
}

bool SameValue(const TValue& a, const TValue& b) {
    const TPropInfo& prop = *a.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: return SameDouble(prop.GetDouble(a.Target), prop.GetDouble(b.Target));
        case TPropKind::Text: return prop.GetText(a.Target) == prop.GetText(b.Target);
        default: return prop.GetOrdinal(a.Target) == prop.GetOrdinal(b.Target);
    }
}

// A value as text, for the trace.
std::string Shown(const TValue& path) {
    const TPropInfo& prop = *path.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: return std::to_string(prop.GetDouble(path.Target));
        case TPropKind::Text: return '"' + prop.GetText(path.Target) + '"';
        default: return std::to_string(prop.GetOrdinal(path.Target));
    }
}

bool ValidKind(TRulerKind kind) { return IsHorizontalKind(kind) || IsVerticalKind(kind); }

// A ruler's published values as bytes, to tell whether they are the ones a reference picture
// was drawn from.
std::string KeyOf(const std::vector<TValue>& values) {
    std::string key;
    const auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    for (const TValue& path : values) {
        const TPropInfo& prop = *path.Prop;
        switch (prop.Kind()) {
            case TPropKind::Double: add(prop.GetDouble(path.Target)); break;
            case TPropKind::Text: {
                const std::string text = prop.GetText(path.Target);
                add(text.size());
                key += text;
                break;
            }
            default: add(prop.GetOrdinal(path.Target)); break;
        }
    }
    return key;
}

// A picture kept to compare with later ones.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes;

    static TPixels Of(const TSurface& surface) {
        TPixels kept{surface.Width(), surface.Height(), {}};
        if (!surface.Empty()) kept.Bytes.assign(surface.Bits(), surface.Bits() + surface.Stride() * surface.Height());
        return kept;
    }
    bool Shows(const TSurface& surface) const {
        if (surface.Width() != Width || surface.Height() != Height) return false;
        return surface.Empty() || std::equal(Bytes.begin(), Bytes.end(), surface.Bits());
    }
    // Where surface first differs from this picture, to read what a finding drew.
    std::string Difference(const TSurface& surface) const {
        if (surface.Width() != Width || surface.Height() != Height)
            return std::to_string(surface.Width()) + "x" + std::to_string(surface.Height()) + " against " +
                   std::to_string(Width) + "x" + std::to_string(Height);
        const auto at = std::mismatch(Bytes.begin(), Bytes.end(), surface.Bits());
        if (at.first == Bytes.end()) return "no difference";
        const std::size_t pixel = static_cast<std::size_t>(at.first - Bytes.begin()) / 3;
        return "first at (" + std::to_string(pixel % static_cast<std::size_t>(Width)) + ", " +
               std::to_string(pixel / static_cast<std::size_t>(Width)) + ") of " + std::to_string(Width) + "x" +
               std::to_string(Height);
    }
};

// Writes from's value into to, the same value of another ruler.
void CopyValue(const TValue& from, const TValue& to) {
    const TPropInfo& prop = *to.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: prop.SetDouble(to.Target, prop.GetDouble(from.Target)); break;
        case TPropKind::Text: prop.SetText(to.Target, prop.GetText(from.Target)); break;
        default: prop.SetOrdinal(to.Target, prop.GetOrdinal(from.Target)); break;
    }
}

// The copy takes the source's published values (the object-valued ones assigned whole first),
// except its name and its place; from is RulerValues(source).
void CopyRuler(TZelkGraphicRuler* source, const std::vector<TValue>& from, TZelkGraphicRuler* copy) {
    copy->SetSteps(source->Steps());
    copy->SetTrack(source->Track());
    copy->SetRange(source->Range());
    copy->SetNumFont(source->NumFont());
    copy->SetFont(source->Font());
    const std::vector<TValue> to = RulerValues(copy);
    // Some writers set other values too (Measure sets MeasureFactor), so values written earlier
    // may need writing again: passes until one finds every value in the copy.
    for (int pass = 0; pass < 4; ++pass) {
        const TValue* differs = nullptr;
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (!from[i].Copied || SameValue(from[i], to[i])) continue;
            if (pass == 3) differs = &from[i];
            else CopyValue(from[i], to[i]);
            if (differs == nullptr) differs = &from[i];
        }
        if (differs == nullptr) return;
        if (pass == 3) Fail("the copy cannot take " + *differs->Name);
    }
}

std::unique_ptr<TForm> MakeForm() {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, kFormSide, kFormSide);
    return form;
}

// A ruler on form, of its default size or, unplaced, of none.
TZelkGraphicRuler* MakeRuler(TForm* form, bool placed = true) {
    auto* ruler = new TZelkGraphicRuler(form);
    if (!placed) ruler->SetBounds(0, 0, 0, 0);
    ruler->SetParent(form);
    return ruler;
}

void AssignPart(FuzzedDataProvider& in, TZelkGraphicRuler* to, TZelkGraphicRuler* from) {
    switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: to->SetSteps(from->Steps()); break;
        case 1: to->SetTrack(from->Track()); break;
        case 2: to->SetRange(from->Range()); break;
        case 3: to->SetNumFont(from->NumFont()); break;
        case 4: to->SetFont(from->Font()); break;
        case 5: to->Steps()->LargeStep()->Assign(from->Steps()->SmallStep()); break;
        default: to->Track()->Pen()->Assign(from->Range()->Pen()); break;
    }
}

// ---- The view ---------------------------------------------------------------------------------

// Interesting values more often than a uniform draw gives them.
template <class T, std::size_t N>
T Pick(FuzzedDataProvider& in, const T (&edges)[N], T lowest, T highest) {
    if (in.ConsumeBool()) return in.PickValueInArray(edges);
    return in.ConsumeFloatingPointInRange<T>(lowest, highest);
}

// As Pick, for what decides the size of the view's text in device pixels: every size is a face of
// its own, whose glyphs are made again (most of a run's time went there when any value came half
// the time), so values between the edges come seldom and the sizes met recur.
template <typename T, std::size_t N>
T PickForText(FuzzedDataProvider& in, const T (&edges)[N], T lowest, T highest) {
    if (!Seldom(in)) return in.PickValueInArray(edges);
    return in.ConsumeFloatingPointInRange<T>(lowest, highest);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A length in logical pixels: small, so that pictures stay cheap, and the sizes that are none.
double LogicalLength(FuzzedDataProvider& in) {
    static constexpr double kEdges[] = {0, 0.4, 0.5, 1, 1.5, 21, 21.25, 64, 400, -5, kNaN, kInf, 1e300};
    return Pick(in, kEdges, -2.0, 140.0);
}

// The ratios Qt offers, ones that are none, and ones of no whole 96ths; seldom the largest, which
// draws every text at the renderer's largest size.
double Ratio(FuzzedDataProvider& in) {
    static constexpr double kEdges[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 0.5, 0.75, 97.0 / 96, 1.01, 1.0 / 96,
                                        1.0 / 97, 1025, 0, -1, kNaN, kInf, 1e9};
    if (Seldom(in)) return 1024;
    return PickForText(in, kEdges, 0.0, 4.0);
}

double Dpi(FuzzedDataProvider& in) {
    static constexpr double kEdges[] = {96, 72, 120, 144, 192, 0, 0.5, 1, 10000, 10001, -96, kNaN, kInf};
    return PickForText(in, kEdges, 0.0, 400.0);
}

// A coordinate of the view or a scroll offset: its edges, just inside and outside them, halves of
// pixels, far away and none.
double Coordinate(FuzzedDataProvider& in, double width, double height) {
    const double edges[] = {0,     -0.5,       -1,     0.5,   width, width - 0.5, width + 0.5, height,
                            -1e15, 2147483648.0, 1e300, -kInf, kNaN,  12.37,       -12.3};
    return Pick(in, edges, -200.0, 400.0);
}

std::int32_t LogicalPixels(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeIntegralInRange<std::int32_t>(-40, 200);
    return in.ConsumeIntegral<std::int32_t>();
}

TColor Colour(FuzzedDataProvider& in) { return TColor(in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF); }

TRulerTheme Theme(FuzzedDataProvider& in) {
    static const char* const kFaces[] = {"", "DejaVu Sans", "DejaVu Sans Mono", "No Such Face"};
    static constexpr double kHeights[] = {0, 1, 8.5, 12, 13, 40, -1, kNaN, 0.4};
    static constexpr double kHuge[] = {kInf, 1e9};
    TRulerTheme theme;
    theme.Background = Colour(in);
    theme.BackgroundTo = in.ConsumeBool() ? theme.Background : Colour(in);
    theme.Ink = Colour(in);
    theme.Caption = Colour(in);
    theme.Range = Colour(in);
    theme.FontFamily = in.ConsumeBool() ? in.PickValueInArray(kFaces) : in.ConsumeRandomLengthString(12);
    theme.TextHeight = Seldom(in) ? in.PickValueInArray(kHuge) : PickForText(in, kHeights, 0.0, 30.0);
    return theme;
}

enum class TViewOp : std::uint8_t {
    Value, Pixels, Unit, Caption, Colour, Theme, Enabled, Mirrored, Size, Ratio, Dpi, Follow, Origin,
    StopFollowing, FollowPointer, Leave, Pointer, Assign, kMaxValue = Assign
};

// What the front end holds itself and gives the view: the screen's resolution, its size in logical
// pixels and whether it is enabled. (The ratio and the mirroring read back from the view.)
struct TFrontEnd {
    double Dpi = 96;
    double Width = 120;
    double Height = 21;
    bool Enabled = true;
};

class TViewSession {
public:
    TViewSession() : view_([this] { ++announced_; }) {
        TZelkGraphicRuler& ruler = *view_.Ruler();
        // As the front ends start: true units, numbered 1-2-5, on a screen of its resolution.
        view_.Write([&] {
            ruler.SetScaleFactor(1);
            ruler.SetStepSeries(rsOneTwoFive);
        });
        view_.SetLogicalDpi(front_.Dpi);
        view_.SetLogicalSize(front_.Width, front_.Height);
        props_ = RulerValues(&ruler);
        // The font its scale's canvas keeps is made, as its first picture would make it, so
        // that the live GDI objects stay where they are from here on.
        ruler.Buffer()->Canvas()->Handle();
    }

    TZelkGraphicRuler* Ruler() const { return view_.Ruler(); }
    bool Naming() const { return naming_; }

    // One operation, then the front end paints.
    void Operate(FuzzedDataProvider& in, TZelkGraphicRuler* const (&rulers)[2]) {
        Step(in, rulers);
        Paint();
    }

    // Writes one after another with no picture between them, then one picture for all of them.
    void Burst(FuzzedDataProvider& in, TZelkGraphicRuler* const (&rulers)[2]) {
        const int count = in.ConsumeIntegralInRange(2, 12);
        for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) Step(in, rulers);
        Paint();
    }

private:
    void Step(FuzzedDataProvider& in, TZelkGraphicRuler* const (&rulers)[2]) {
        const TViewOp op = in.ConsumeEnum<TViewOp>();
        if (trace) std::fprintf(stderr, "  view op %d\n", static_cast<int>(op));
        // Whatever a write raises, the view reports (to the report below) and does not throw on.
        try {
            Do(in, op, rulers);
        } catch (const std::exception& e) {
            Fail(std::string("the view let an error through: ") + e.what());
        }
        naming_ = false;
    }

    void Do(FuzzedDataProvider& in, TViewOp op, TZelkGraphicRuler* const (&rulers)[2]) {
        TZelkGraphicRuler& ruler = *view_.Ruler();
        switch (op) {
            case TViewOp::Value: {
                const TValue& path = props_[in.ConsumeIntegralInRange<std::size_t>(0, props_.size() - 1)];
                naming_ = *path.Name == "Name";
                if (trace) std::fprintf(stderr, "    writes %s\n", path.Name->c_str());
                view_.Write([&] { WriteValue(in, path); });
                if (trace) std::fprintf(stderr, "    now %s\n", Shown(path).c_str());
                break;
            }
            case TViewOp::Pixels: {
                const int which = in.ConsumeIntegralInRange(0, 5);
                const std::int32_t logical = LogicalPixels(in);
                switch (which) {
                    case 0: view_.SetMinPixelsPerBigStep(logical); break;
                    case 1: view_.SetIdentStart(logical); break;
                    case 2: view_.SetIdentEnd(logical); break;
                    case 3: view_.SetTrackPosition(logical); break;
                    case 4: view_.SetRangeStart(logical); break;
                    default: view_.SetRangeEnd(logical); break;
                }
                break;
            }
            case TViewOp::Unit: view_.SetMeasure(static_cast<TRulerMeasure>(in.ConsumeIntegralInRange(0, 6))); break;
            case TViewOp::Caption: {
                const std::string caption = in.ConsumeRandomLengthString(16);
                view_.ClaimCaption();
                view_.Write([&] { ruler.SetMeasureText(caption); });
                break;
            }
            case TViewOp::Colour: {
                const bool to = in.ConsumeBool();
                const auto which = to ? TRulerView::tcColorTo : TRulerView::tcColor;
                if (in.ConsumeBool()) {
                    view_.ReleaseColor(which);
                    break;
                }
                const TColor colour = Colour(in);
                view_.ClaimColor(which);
                view_.Write([&] { to ? ruler.SetColorTo(colour) : ruler.SetColor(colour); });
                break;
            }
            case TViewOp::Theme: {
                const TRulerTheme theme = Theme(in);
                if (trace) std::fprintf(stderr, "    theme \"%s\" %g\n", theme.FontFamily.c_str(), theme.TextHeight);
                view_.SetTheme(theme);
                break;
            }
            case TViewOp::Enabled:
                front_.Enabled = in.ConsumeBool();
                view_.SetEnabled(front_.Enabled);
                break;
            case TViewOp::Mirrored: view_.SetMirrored(in.ConsumeBool()); break;
            case TViewOp::Size:
                front_.Width = LogicalLength(in);
                front_.Height = LogicalLength(in);
                view_.SetLogicalSize(front_.Width, front_.Height);
                repainted_ = true;  // a front end repaints what it resized
                break;
            case TViewOp::Ratio: {
                const double before = view_.Ratio();
                const double ratio = Ratio(in);
                const bool taken = view_.SetRatio(ratio);
                if (trace) std::fprintf(stderr, "    ratio %g %s\n", ratio, taken ? "taken" : "refused");
                const bool takes = ratio != before && ratio >= 1.0 / 96 && ratio <= 1024;
                if (taken != takes) Fail("a ratio of " + std::to_string(ratio) + (taken ? " was taken" : " was refused"));
                if (view_.Ratio() != (taken ? ratio : before)) Fail("the view's ratio is not the one it took");
                // As the front ends do on a new density: the size again, and a repaint.
                if (taken) view_.SetLogicalSize(front_.Width, front_.Height);
                repainted_ = true;
                break;
            }
            case TViewOp::Dpi:
                front_.Dpi = Dpi(in);
                view_.SetLogicalDpi(front_.Dpi);
                break;
            case TViewOp::Follow: {
                const double firstX = Coordinate(in, front_.Width, front_.Height);
                const double firstY = Coordinate(in, front_.Width, front_.Height);
                const double offsetX = Coordinate(in, front_.Width, front_.Height);
                const double offsetY = Coordinate(in, front_.Width, front_.Height);
                view_.Follow(firstX, firstY, offsetX, offsetY);
                break;
            }
            case TViewOp::Origin: {
                const double x = Coordinate(in, front_.Width, front_.Height);
                const double y = Coordinate(in, front_.Width, front_.Height);
                view_.SetContentOrigin(x, y);
                break;
            }
            case TViewOp::StopFollowing: view_.StopFollowing(); break;
            case TViewOp::FollowPointer: {
                const double x = Coordinate(in, front_.Width, front_.Height);
                const double y = Coordinate(in, front_.Width, front_.Height);
                view_.FollowPointer(x, y);
                break;
            }
            case TViewOp::Leave: view_.PointerLeft(); break;
            case TViewOp::Pointer: {
                const int what = in.ConsumeIntegralInRange(0, 2);
                const auto button = static_cast<TMouseButton>(in.ConsumeIntegralInRange(0, 2));
                const TShiftState shift = TShiftState::FromMask(in.ConsumeIntegral<std::uint8_t>() & 0x7F);
                const double x = Coordinate(in, front_.Width, front_.Height);
                const double y = Coordinate(in, front_.Width, front_.Height);
                if (what == 0) view_.PointerDown(button, shift, x, y);
                else if (what == 1) view_.PointerMove(shift, x, y);
                else view_.PointerUp(button, shift, x, y);
                break;
            }
            case TViewOp::Assign: {
                TZelkGraphicRuler* other = rulers[in.ConsumeBool() ? 1 : 0];
                if (other != nullptr) view_.Write([&] { AssignPart(in, &ruler, other); });
                break;
            }
        }
    }

    // The front end asks for the picture, as it does when it paints.
    void Paint() {
        const TSurface& picture = view_.Picture();
        if (view_.Stale()) Fail("the view is stale right after its picture was drawn");
        CheckSizes(picture);
        // A front end repaints when it is told (or when it resized itself): a picture that changed
        // untold would stay off the screen.
        if (!repainted_ && announced_ == announcedAtLast_ && !last_.Shows(picture))
            Fail("the picture changed and the front end was not told");
        last_ = TPixels::Of(picture);
        announcedAtLast_ = announced_;
        repainted_ = false;

        // A failed rebuild keeps the last picture, which a fresh view never had.
        if (!ValidKind(view_.Ruler()->Kind())) return;
        std::string key = ValuesKey();
        // The same values make the same fresh picture: it is drawn again only when they change.
        if (key != freshKey_) {
            fresh_ = FreshPicture();
            freshKey_ = std::move(key);
        }
        if (!fresh_.Shows(picture))
            Fail("the view's picture is not a fresh view's given the same values: " + fresh_.Difference(picture));
    }

    void CheckSizes(const TSurface& picture) const {
        const auto device = [this](double logical) {
            const double nearest = std::round(logical * view_.Ratio());
            if (!(nearest > 0)) return 0;
            return static_cast<int>(std::min(nearest, double{kSurfaceSide}));
        };
        const TZelkGraphicRuler& ruler = *view_.Ruler();
        if (view_.DeviceWidth() != device(front_.Width) || view_.DeviceHeight() != device(front_.Height))
            Fail("the view is " + std::to_string(view_.DeviceWidth()) + "x" + std::to_string(view_.DeviceHeight()) +
                 " device pixels for " + std::to_string(front_.Width) + "x" + std::to_string(front_.Height) +
                 " at a ratio of " + std::to_string(view_.Ratio()));
        if (picture.Width() != view_.DeviceWidth() || picture.Height() != view_.DeviceHeight())
            Fail("the picture is not the view's size");
        if (ruler.Width() != view_.DeviceWidth() || ruler.Height() != view_.DeviceHeight() ||
            ruler.Buffer()->Width() != view_.DeviceWidth() || ruler.Buffer()->Height() != view_.DeviceHeight())
            Fail("the view's ruler or its buffer is not the view's size");
    }

    // Everything a fresh view is given below, as bytes.
    std::string ValuesKey() const {
        std::string key;
        const auto add = [&key](const auto& value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        const TZelkGraphicRuler& ruler = *view_.Ruler();
        add(front_.Dpi);
        add(front_.Width);
        add(front_.Height);
        add(front_.Enabled);
        add(view_.Ratio());
        add(ruler.Mirrored());
        add(ruler.StepSeries());
        return key + KeyOf(props_);
    }

    // A new view given what the front end gave this one and the ruler's values.
    TPixels FreshPicture() const {
        TZelkGraphicRuler& source = *view_.Ruler();
        TRulerView fresh([] {});
        fresh.SetLogicalDpi(front_.Dpi);
        fresh.SetRatio(view_.Ratio());
        fresh.SetLogicalSize(front_.Width, front_.Height);
        fresh.SetEnabled(front_.Enabled);
        fresh.SetMirrored(source.Mirrored());
        fresh.Write([&] {
            fresh.Ruler()->SetStepSeries(source.StepSeries());
            CopyRuler(&source, props_, fresh.Ruler());
        });
        return TPixels::Of(fresh.Picture());
    }

    TFrontEnd front_;
    TRulerView view_;
    std::vector<TValue> props_;
    bool naming_ = false;
    // Times the view told the front end of a change, and how many it had when the front end last
    // painted; whether the front end repaints anyway (it resized itself) since.
    std::size_t announced_ = 0;
    std::size_t announcedAtLast_ = 0;
    bool repainted_ = true;
    TPixels last_;
    // The last fresh picture and the values it was drawn from, kept from one input to the next:
    // every input starts from the same values.
    static inline std::string freshKey_;
    static inline TPixels fresh_;
};

// ---- The session ------------------------------------------------------------------------------

enum class TOp : std::uint8_t {
    Write, Bounds, Refresh, Rebuild, Present, Track, AssignPart, Handler, RoundTrip, View, ViewBurst
};

// The operations by weight: writes to the rulers and the view's operations most; a stored-form
// round trip, which reads two rulers that each rebuild at every value, least.
TOp NextOp(FuzzedDataProvider& in) {
    struct TWeighted {
        TOp Op;
        int Weight;
    };
    static constexpr TWeighted kOps[] = {{TOp::Write, 6},   {TOp::Bounds, 2},     {TOp::Refresh, 2},
                                         {TOp::Rebuild, 2}, {TOp::Present, 2},    {TOp::Track, 2},
                                         {TOp::AssignPart, 2}, {TOp::Handler, 2}, {TOp::View, 8},
                                         {TOp::ViewBurst, 4}, {TOp::RoundTrip, 1}};
    static constexpr int kTotal = [] {
        int total = 0;
        for (const TWeighted& op : kOps) total += op.Weight;
        return total;
    }();
    int pick = in.ConsumeIntegralInRange(0, kTotal - 1);
    for (const TWeighted& op : kOps) {
        if (pick < op.Weight) return op.Op;
        pick -= op.Weight;
    }
    return TOp::Write;
}

class TSession;
TSession* current = nullptr;

class TSession {
public:
    TSession() : form_(MakeForm()) {
        live_ = GdiObjectCount();
        current = this;
    }
    ~TSession() { current = nullptr; }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    void Run(FuzzedDataProvider& in) {
        while (in.remaining_bytes() > 0) {
            const TOp op = NextOp(in);
            const int which = in.ConsumeBool() ? 1 : 0;
            if (trace) std::fprintf(stderr, "op %d on ruler %d\n", static_cast<int>(op), which);
            try {
                Step(in, op, which);
            } catch (const EComponentError& e) {
                if (!naming_) Fail(std::string("a component error without a name written: ") + e.what());
            } catch (const Exception& e) {
                if (!Allowed(e)) Fail(std::string("unexpected error: ") + e.what());
            } catch (const std::exception& e) {
                Fail(std::string("an error that is no Exception: ") + e.what());
            }
            naming_ = false;
            if (GdiObjectCount() != live_) Fail("live GDI objects changed by an operation");
            for (TZelkGraphicRuler* ruler : rulers_)
                if (ruler != nullptr) CheckBufferSize(ruler);
        }
        for (TZelkGraphicRuler* ruler : rulers_)
            if (ruler != nullptr) ruler->SetOnPaintLogical({});
        CheckCopyDrawsTheSame();
    }

    // An error the view reported instead of throwing it on.
    void Reported(const std::exception& error) const {
        const auto* named = dynamic_cast<const EComponentError*>(&error);
        const auto* known = dynamic_cast<const Exception*>(&error);
        const bool viewNaming = view_ != nullptr && view_->Naming();
        if (named != nullptr ? viewNaming || naming_ : known != nullptr && Allowed(*known)) return;
        Fail(std::string("an error reported: ") + error.what());
    }

private:
    bool Allowed(const Exception& e) const {
        const bool kindError = e.Message() == "Invalid ruler kind!" && AnyInvalidKind();
        return kindError || e.Message() == "Stack overflow";
    }

    // The rulers and the view are made when the input first uses them (most inputs use one or two
    // of the three); what they keep of the live GDI objects is theirs from then on.
    TZelkGraphicRuler* RulerAt(int which) {
        if (rulers_[which] == nullptr) {
            rulers_[which] = MakeRuler(form_.get());
            props_[which] = RulerValues(rulers_[which]);
            live_ = GdiObjectCount();
        }
        return rulers_[which];
    }
    TViewSession& View() {
        if (view_ == nullptr) {
            view_ = std::make_unique<TViewSession>();
            live_ = GdiObjectCount();
        }
        return *view_;
    }

    void Step(FuzzedDataProvider& in, TOp op, int which) {
        TZelkGraphicRuler* ruler = op == TOp::View || op == TOp::ViewBurst ? nullptr : RulerAt(which);
        switch (op) {
            case TOp::Write: {
                const std::vector<TValue>& props = props_[which];
                const TValue& path = props[in.ConsumeIntegralInRange<std::size_t>(0, props.size() - 1)];
                naming_ = *path.Name == "Name";
                WriteValue(in, path);
                if (trace) std::fprintf(stderr, "  wrote %s: %s\n", path.Name->c_str(), Shown(path).c_str());
                break;
            }
            case TOp::Bounds: {
                const auto side = [&] {
                    return in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(-2, 600)
                                            : in.ConsumeIntegral<std::int32_t>();
                };
                const std::int32_t left = side(), top = side(), width = side(), height = side();
                ruler->SetBounds(left, top, width, height);
                break;
            }
            case TOp::Refresh: ruler->Refresh(); break;
            case TOp::Rebuild: ruler->RebuildBuffer(); break;
            case TOp::Present: ruler->PresentBuffer(); break;
            case TOp::Track:
                ruler->Track()->SetPosition(in.ConsumeIntegral<std::int32_t>());
                ruler->Refresh();
                break;
            case TOp::AssignPart: AssignPart(in, ruler, in.ConsumeBool() ? RulerAt(1 - which) : View().Ruler()); break;
            case TOp::Handler: SetHandler(in, ruler); break;
            case TOp::RoundTrip: RoundTrip(ruler); break;
            case TOp::View: View().Operate(in, rulers_); break;
            case TOp::ViewBurst: View().Burst(in, rulers_); break;
        }
    }

    static void SetHandler(FuzzedDataProvider& in, TZelkGraphicRuler* ruler) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0: ruler->SetOnPaintLogical({}); break;
            case 1:
                // Moves the track on every rebuild: no rebuild of its own.
                ruler->SetOnPaintLogical([ruler](TObject*) {
                    // One further along, from the last position round to the first.
                    const auto next = static_cast<std::uint32_t>(ruler->Track()->Position()) + 1u;
                    ruler->Track()->SetPosition(static_cast<std::int32_t>(next));
                });
                break;
            case 2: {
                // Writes a drawing value once more: one nested rebuild, then it stops.
                auto armed = std::make_shared<bool>(true);
                ruler->SetOnPaintLogical([ruler, armed](TObject*) {
                    if (!*armed) return;
                    *armed = false;
                    ruler->SetIdentEnd(ruler->IdentEnd());
                });
                break;
            }
            default: {
                // Writes on every rebuild: runs into the nesting limit. Once it has, it writes no
                // more: every later rebuild would run the 32 nested ones again to the same end.
                auto limited = std::make_shared<bool>(false);
                ruler->SetOnPaintLogical([ruler, limited](TObject*) {
                    if (*limited) return;
                    try {
                        ruler->SetStartPos(ruler->StartPos());
                    } catch (const Exception& e) {
                        if (e.Message() == "Stack overflow") *limited = true;
                        throw;
                    }
                });
                break;
            }
        }
    }

    // The writer's text of a ruler loads, and what loads writes a text that loads into itself.
    // (The text need not give back the ruler exactly: Measure, stored after MeasureFactor, sets
    // MeasureFactor again, as it does in every stored form.)
    static void RoundTrip(TZelkGraphicRuler* ruler) {
        std::string written;
        try {
            written = WriteComponent(ruler);
        } catch (const EWriteError&) {
            return;  // a value the text format cannot express
        }
        // Reading is the same every time: a text seen to settle settles again. (Inputs the fuzzer
        // makes from one another write the same few texts over and over.)
        static std::unordered_set<std::string> settled;
        if (settled.count(written) != 0) return;
        const std::string again = WriteLoaded(written);
        // A text that came back as it was has settled already: loading it again is loading it.
        if (again != written && WriteLoaded(again) != again)
            Fail("a ruler's text does not settle after one round:\n" + again);
        if (settled.size() >= 4096) settled.clear();
        settled.insert(written);
    }

    static std::string WriteLoaded(const std::string& text) {
        // A ruler rebuilds at each value it reads, and nobody looks at these pixels: the texts
        // are what is compared. Tiny surfaces keep every rebuild's arithmetic, walk and fonts.
        TWinControl::SetSurfaceSideLimit(4);
        const TScopeGuard restore([] { TWinControl::SetSurfaceSideLimit(kSurfaceSide); });
        std::unique_ptr<TComponent> loaded;
        try {
            loaded.reset(CreateComponentFromText(text, nullptr));
        } catch (const EReadError& e) {
            Fail(std::string("the writer's text of a ruler does not load: ") + e.what() + "\n" + text);
        }
        return WriteComponent(loaded.get());
    }

    static void CheckBufferSize(TZelkGraphicRuler* ruler) {
        const std::int64_t width = std::clamp<std::int64_t>(ruler->ClientWidth(), 0, kSurfaceSide);
        const std::int64_t height = std::clamp<std::int64_t>(ruler->ClientHeight(), 0, kSurfaceSide);
        if (ruler->Buffer()->Width() != width || ruler->Buffer()->Height() != height)
            Fail("the buffer is " + std::to_string(ruler->Buffer()->Width()) + "x" +
                 std::to_string(ruler->Buffer()->Height()) + " for a client area of " +
                 std::to_string(ruler->ClientWidth()) + "x" + std::to_string(ruler->ClientHeight()));
    }

    // A ruler on a form of its own, given the first ruler's published values, draws what the
    // first one draws once both rebuild.
    void CheckCopyDrawsTheSame() {
        TZelkGraphicRuler* source = rulers_[0];
        // An input that never used the first ruler has none to compare.
        if (source == nullptr || !ValidKind(source->Kind())) return;
        // The other ruler goes, so that the source's place depends on nothing the copy lacks.
        delete rulers_[1];
        rulers_[1] = nullptr;
        try {
            source->RebuildBuffer();
        } catch (const Exception& e) {
            Fail(std::string("a ruler's rebuild fails: ") + e.what());
        }
        // The same values make the same copy: it is made again only when they change.
        std::string key = KeyOf(props_[0]);
        if (key != copyKey_) {
            MakeCopy(source);
            copyKey_ = std::move(key);
        }
        if (copyBounds_ != source->BoundsRect()) Fail("the copy is placed elsewhere");
        if (!copy_.Shows(*source->Buffer()->Surface()))
            Fail("the copy draws other pixels than its source: " + copy_.Difference(*source->Buffer()->Surface()));
    }

    // The place and the picture of a ruler on a form of its own given the source's values.
    void MakeCopy(TZelkGraphicRuler* source) {
        const auto copyForm = MakeForm();
        // Every value written rebuilds: at no size until the last, which takes the place.
        TZelkGraphicRuler* copy = MakeRuler(copyForm.get(), false);
        try {
            CopyRuler(source, props_[0], copy);
            const TRect unplaced = copy->BoundsRect();
            copy->SetBounds(source->Left(), source->Top(), source->Width(), source->Height());
            // Taking another size rebuilt the copy; so does this, where it took none.
            if (copy->Width() == unplaced.Width() && copy->Height() == unplaced.Height()) copy->RebuildBuffer();
        } catch (const Exception& e) {
            Fail(std::string("copying a ruler's values fails: ") + e.what());
        }
        copyBounds_ = copy->BoundsRect();
        copy_ = TPixels::Of(*copy->Buffer()->Surface());
    }

    bool AnyInvalidKind() const {
        return (view_ != nullptr && !ValidKind(view_->Ruler()->Kind())) ||
               std::any_of(std::begin(rulers_), std::end(rulers_),
                           [](const TZelkGraphicRuler* r) { return r != nullptr && !ValidKind(r->Kind()); });
    }

    // The last copy and the values it was given, kept from one input to the next: many inputs
    // leave the first ruler as it was made.
    static inline std::string copyKey_;
    static inline TRect copyBounds_{};
    static inline TPixels copy_;

    std::unique_ptr<TForm> form_;
    TZelkGraphicRuler* rulers_[2] = {};
    std::vector<TValue> props_[2];
    std::unique_ptr<TViewSession> view_;
    std::size_t live_ = 0;
    bool naming_ = false;
};

void OnReportedError(const std::exception& error) {
    if (current == nullptr) Fail(std::string("an error reported outside a session: ") + error.what());
    current->Reported(error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterRulerClasses();
    Screen->SetPixelsPerInch(96);
    TWinControl::SetSurfaceSideLimit(kSurfaceSide);
    SetErrorReport(OnReportedError);
    const char* traceSetting = std::getenv("ZELK_FUZZ_TRACE");
    trace = traceSetting != nullptr && *traceSetting != '\0';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t live = GdiObjectCount();
    {
        FuzzedDataProvider in(data, size);
        TSession session;
        session.Run(in);
    }
    if (GdiObjectCount() != live) Fail("live GDI objects left behind by two rulers, a view and their form");
    return 0;
}
