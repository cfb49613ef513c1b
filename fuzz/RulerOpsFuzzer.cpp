// libFuzzer entry point: the input decoded as a sequence of operations on a ruler and a second
// ruler beside it: writes of every published value through the class tables (sub-objects
// included, so a property added later is covered without a change here), sizes, kinds, refresh,
// rebuild, present, track moves, assigning tick styles, track, range and fonts from one ruler to
// the other, OnPaintLogical handlers that write the ruler again, and stored-form round trips.
// After each operation the live GDI objects are what they were and the buffer matches the
// client size; after the sequence a new ruler given the first one's published values draws the
// same pixels. The only errors allowed are the ones the ruler and the platform define for such
// input: an invalid kind, a rebuild nested too deep, a component name that is not one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Gdi.h"
#include "ruler/ZelkGraphicRuler.h"
#include "tests/PublishedValues.h"

namespace {

// ZELK_FUZZ_TRACE=1 in the environment prints each operation, to read what a finding did.
bool trace = false;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_ruler_ops: %s\n", what.c_str());
    std::abort();
}

// Every rebuild fills the whole buffer: surfaces stay small so that operations stay quick, while
// sizes still reach the ruler's arithmetic whole.
constexpr std::int32_t kSurfaceSide = 128;
constexpr int kFormSide = 400;

using zelk_test::CopyValue;
using zelk_test::PropsOf;
using zelk_test::TPropPath;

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

void WriteValue(FuzzedDataProvider& in, const TPropPath& path) {
    const TPropInfo& prop = *path.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: prop.SetDouble(path.Target, HostileDouble(in)); break;
        case TPropKind::Text: prop.SetText(path.Target, in.ConsumeRandomLengthString(64)); break;
        default: prop.SetOrdinal(path.Target, HostileOrdinal(in, prop)); break;
    }
}

bool SameValue(const TPropPath& a, const TPropPath& b) {
    const TPropInfo& prop = *a.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: return SameDouble(prop.GetDouble(a.Target), prop.GetDouble(b.Target));
        case TPropKind::Text: return prop.GetText(a.Target) == prop.GetText(b.Target);
        default: return prop.GetOrdinal(a.Target) == prop.GetOrdinal(b.Target);
    }
}

bool ValidKind(TRulerKind kind) { return IsHorizontalKind(kind) || IsVerticalKind(kind); }

bool SamePixels(const TBitmap* a, const TBitmap* b) {
    if (a->Width() != b->Width() || a->Height() != b->Height()) return false;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x)
            if (a->Canvas()->Pixels(x, y) != b->Canvas()->Pixels(x, y)) return false;
    return true;
}

std::unique_ptr<TForm> MakeForm() {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, kFormSide, kFormSide);
    return form;
}

TZelkGraphicRuler* MakeRuler(TForm* form) {
    auto* ruler = new TZelkGraphicRuler(form);
    ruler->SetParent(form);
    return ruler;
}

enum class TOp : std::uint8_t {
    Write, Bounds, Refresh, Rebuild, Present, Track, AssignPart, Handler, RoundTrip, kMaxValue = RoundTrip
};

class TSession {
public:
    TSession() : form_(MakeForm()) {
        rulers_[0] = MakeRuler(form_.get());
        rulers_[1] = MakeRuler(form_.get());
        for (int i = 0; i < 2; ++i) props_[i] = PropsOf(rulers_[i]);
        live_ = GdiObjectCount();
    }

    void Run(FuzzedDataProvider& in) {
        while (in.remaining_bytes() > 0) {
            const TOp op = in.ConsumeEnum<TOp>();
            const int which = in.ConsumeBool() ? 1 : 0;
            if (trace) std::fprintf(stderr, "op %d on ruler %d\n", static_cast<int>(op), which);
            try {
                Step(in, op, which);
            } catch (const EComponentError& e) {
                if (!naming_) Fail(std::string("a component error without a name written: ") + e.what());
            } catch (const Exception& e) {
                const bool kindError = e.Message() == "Invalid ruler kind!" && AnyInvalidKind();
                if (!kindError && e.Message() != "Stack overflow") Fail(std::string("unexpected error: ") + e.what());
            } catch (const std::exception& e) {
                Fail(std::string("an error that is no Exception: ") + e.what());
            }
            naming_ = false;
            if (GdiObjectCount() != live_) Fail("live GDI objects changed by an operation");
            for (TZelkGraphicRuler* ruler : rulers_) CheckBufferSize(ruler);
        }
        for (TZelkGraphicRuler* ruler : rulers_) ruler->SetOnPaintLogical({});
        CheckCopyDrawsTheSame();
    }

private:
    void Step(FuzzedDataProvider& in, TOp op, int which) {
        TZelkGraphicRuler* ruler = rulers_[which];
        switch (op) {
            case TOp::Write: {
                const std::vector<TPropPath>& props = props_[which];
                const TPropPath& path = props[in.ConsumeIntegralInRange<std::size_t>(0, props.size() - 1)];
                naming_ = path.Name == "Name";
                WriteValue(in, path);
                if (trace) std::fprintf(stderr, "  wrote %s\n", path.Name.c_str());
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
            case TOp::AssignPart: AssignPart(in, ruler, rulers_[1 - which]); break;
            case TOp::Handler: SetHandler(in, ruler); break;
            case TOp::RoundTrip: RoundTrip(ruler); break;
        }
    }

    static void AssignPart(FuzzedDataProvider& in, TZelkGraphicRuler* to, TZelkGraphicRuler* from) {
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

    static void SetHandler(FuzzedDataProvider& in, TZelkGraphicRuler* ruler) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0: ruler->SetOnPaintLogical({}); break;
            case 1:
                // Moves the track on every rebuild: no rebuild of its own.
                ruler->SetOnPaintLogical([ruler](TObject*) { ruler->Track()->SetPosition(ruler->Track()->Position() + 1); });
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
            default:
                // Writes on every rebuild: runs into the nesting limit.
                ruler->SetOnPaintLogical([ruler](TObject*) { ruler->SetStartPos(ruler->StartPos()); });
                break;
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
        const std::string again = WriteLoaded(written);
        if (WriteLoaded(again) != again) Fail("a ruler's text does not settle after one round:\n" + again);
    }

    static std::string WriteLoaded(const std::string& text) {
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

    // A ruler on a form of its own, given the first ruler's published values (the object-valued
    // ones assigned whole first), draws what the first one draws once both rebuild.
    void CheckCopyDrawsTheSame() {
        TZelkGraphicRuler* source = rulers_[0];
        if (!ValidKind(source->Kind())) return;
        // The other ruler goes, so that the source's place depends on nothing the copy lacks.
        delete rulers_[1];
        rulers_[1] = nullptr;
        const auto copyForm = MakeForm();
        TZelkGraphicRuler* copy = MakeRuler(copyForm.get());
        try {
            copy->SetSteps(source->Steps());
            copy->SetTrack(source->Track());
            copy->SetRange(source->Range());
            copy->SetNumFont(source->NumFont());
            copy->SetFont(source->Font());
            const std::vector<TPropPath> from = PropsOf(source);
            const std::vector<TPropPath> to = PropsOf(copy);
            // Some writers set other values too (Measure sets MeasureFactor), so values written
            // earlier may need writing again: passes until the copy holds every value.
            for (int pass = 0; pass < 3; ++pass)
                for (std::size_t i = 0; i < from.size(); ++i)
                    if (from[i].Name != "Name" && !SameValue(from[i], to[i])) CopyValue(from[i], to[i]);
            for (std::size_t i = 0; i < from.size(); ++i)
                if (from[i].Name != "Name" && !SameValue(from[i], to[i])) Fail("the copy cannot take " + from[i].Name);
            copy->SetBounds(source->Left(), source->Top(), source->Width(), source->Height());
            source->RebuildBuffer();
            copy->RebuildBuffer();
        } catch (const Exception& e) {
            Fail(std::string("copying a ruler's values fails: ") + e.what());
        }
        if (copy->BoundsRect() != source->BoundsRect()) Fail("the copy is placed elsewhere");
        if (!SamePixels(copy->Buffer(), source->Buffer())) Fail("the copy draws other pixels than its source");
    }

    bool AnyInvalidKind() const {
        return std::any_of(std::begin(rulers_), std::end(rulers_),
                           [](const TZelkGraphicRuler* r) { return r != nullptr && !ValidKind(r->Kind()); });
    }

    std::unique_ptr<TForm> form_;
    TZelkGraphicRuler* rulers_[2] = {};
    std::vector<TPropPath> props_[2];
    std::size_t live_ = 0;
    bool naming_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterRulerClasses();
    Screen->SetPixelsPerInch(96);
    TWinControl::SetSurfaceSideLimit(kSurfaceSide);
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
    if (GdiObjectCount() != live) Fail("live GDI objects left behind by two rulers and their form");
    return 0;
}
