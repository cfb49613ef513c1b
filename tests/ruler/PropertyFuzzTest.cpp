// Hostile writes of every published property of four rulers, one of each kind, found through the
// class tables (sub-objects included, so a property added later is covered without a change
// here), interleaved with size changes, paint requests and track moves, all drawn from a fixed
// seed. Every operation returns, raises no error but the ruler's own "Invalid ruler kind!" (and a
// component name's own check), leaves the live GDI objects as they were and trips no sanitizer.
// Afterwards each ruler, given back the values of a new one, draws exactly what a new one draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/core/Colors.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"
#include "ruler/ZelkGraphicRuler.h"
#include "tests/PublishedValues.h"

namespace {

// The sanitizers make every operation several times dearer; the count still covers each
// property with each hostile value many times over.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOperations = 20000;
#else
constexpr int kOperations = 100000;
#endif

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr std::int64_t kIntegers[] = {0, -1, kInt32Min, kInt32Max, 100000};
constexpr std::int64_t kColors[] = {0, -1, kInt32Min, kInt32Max, clNone, clDefault, 0xFFFFFF, clBtnFace};
constexpr double kDoubles[] = {0.0,   -0.0,   -1.0,  1e-300, -1e-300, 1e300, -1e300,
                               std::numeric_limits<double>::quiet_NaN(), kInf, -kInf,
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
const std::string kTexts[] = {"", "cm", std::string(300, 'W'), "\xff\xfe\x80", std::string("a\0b", 3), "%s%n"};

constexpr TSize kSizes[] = {{0, 0}, {1, 100000}, {100000, 1}, {257, 21}, {21, 257}, {1, 1}, {600, 40}, {40, 600}};

using zelk_test::CopyValue;
using zelk_test::PropsOf;
using zelk_test::TPropPath;

// The hostile values of an ordinal property's kind.
std::vector<std::int64_t> OrdinalValues(const TPropInfo& prop) {
    std::vector<std::int64_t> values;
    switch (prop.Kind()) {
        case TPropKind::Integer: {
            // Values beyond the property's own type are not writable through it at all.
            const TOrdinalAccess& range = prop.Ordinal();
            for (std::int64_t v : kIntegers) values.push_back(std::clamp(v, range.MinValue, range.MaxValue));
            break;
        }
        case TPropKind::Color: values.assign(std::begin(kColors), std::end(kColors)); break;
        case TPropKind::Boolean: values = {0, 1}; break;
        case TPropKind::Enumeration: {
            std::int64_t highest = 0;
            for (const TIdentName& n : prop.As<TEnumAccess>().Names) {
                values.push_back(n.Value);
                highest = std::max(highest, n.Value);
            }
            values.push_back(highest + 1);  // every enumeration here is one byte wide
            values.push_back(255);
            break;
        }
        case TPropKind::Set: {
            std::int64_t all = 0;
            for (const TIdentName& n : prop.As<TSetAccess>().Names) all |= std::int64_t{1} << n.Value;
            values = {0, all, -1};
            break;
        }
        default: break;
    }
    return values;
}

std::size_t ValueCount(const TPropInfo& prop) {
    switch (prop.Kind()) {
        case TPropKind::Double: return std::size(kDoubles);
        case TPropKind::Text: return std::size(kTexts);
        default: return OrdinalValues(prop).size();
    }
}

// Value number `index` of the property's hostile table, as a failure message shows it.
std::string HostileText(const TPropPath& path, std::size_t index) {
    std::ostringstream text;
    switch (path.Prop->Kind()) {
        case TPropKind::Double: text << kDoubles[index]; break;
        case TPropKind::Text: text << "text #" << index; break;
        default: text << OrdinalValues(*path.Prop)[index]; break;
    }
    return path.Name + " := " + text.str();
}

void WriteHostile(const TPropPath& path, std::size_t index) {
    const TPropInfo& prop = *path.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: prop.SetDouble(path.Target, kDoubles[index]); break;
        case TPropKind::Text: prop.SetText(path.Target, kTexts[index]); break;
        default: prop.SetOrdinal(path.Target, OrdinalValues(prop)[index]); break;
    }
}

bool ValidKind(TRulerKind kind) { return IsHorizontalKind(kind) || IsVerticalKind(kind); }

class RulerPropertyFuzz : public ::testing::Test {
protected:
    static constexpr TRulerKind kKinds[] = {rkLeft, rkTop, rkRight, rkBottom};

    void SetUp() override {
        // Width and Height take 2^31 - 1 here too, and every rebuild fills the whole surface, so the
        // surfaces are kept to a size at which the operations stay quick; sizes still reach the
        // ruler's arithmetic whole.
        TWinControl::SetSurfaceSideLimit(256);
        Screen->SetPixelsPerInch(96);
        form = MakeForm();
        for (TRulerKind kind : kKinds) rulers.push_back(MakeRuler(form.get(), kind));
    }
    void TearDown() override {
        rulers.clear();
        form.reset();
        pristineForm.reset();
        TWinControl::SetSurfaceSideLimit(TWinControl::MaxSurfaceSide);
        EXPECT_EQ(GdiObjectCount(), gdiAtStart);
    }

    static std::unique_ptr<TForm> MakeForm() {
        auto f = std::make_unique<TForm>(nullptr);
        f->SetBounds(0, 0, 900, 700);
        return f;
    }
    static TZelkGraphicRuler* MakeRuler(TForm* owner, TRulerKind kind) {
        auto* ruler = new TZelkGraphicRuler(owner);
        ruler->SetParent(owner);
        ruler->SetKind(kind);
        ruler->SetBounds(30, 30, IsHorizontalKind(kind) ? 300 : 21, IsHorizontalKind(kind) ? 21 : 300);
        return ruler;
    }

    bool AnyInvalidKind() const {
        for (TZelkGraphicRuler* r : rulers)
            if (!ValidKind(r->Kind())) return true;
        return false;
    }

    std::size_t gdiAtStart = GdiObjectCount();
    std::unique_ptr<TForm> form;
    std::unique_ptr<TForm> pristineForm;
    std::vector<TZelkGraphicRuler*> rulers;
};

TEST_F(RulerPropertyFuzz, HostileWritesResizesPaintsAndTrackMovesKeepEveryRulerSound) {
    std::vector<std::vector<TPropPath>> props;
    for (TZelkGraphicRuler* r : rulers) props.push_back(PropsOf(r));
    // The class tables reach the sub-objects: a sample of what must be among the writes.
    for (const char* name : {"StartPos", "Kind", "Measure", "Color", "Steps.LargeStep.Offset", "Track.Position",
                             "Track.Pen.Width", "Range.PosEnd", "NumFont.Height", "Font.Name", "Width"}) {
        EXPECT_TRUE(std::any_of(props[0].begin(), props[0].end(), [&](const TPropPath& p) { return p.Name == name; }))
            << name;
    }

    std::mt19937_64 random(0x5EEDF00Dull);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::size_t gdiLive = GdiObjectCount();
    int kindErrors = 0;

    for (int op = 0; op < kOperations; ++op) {
        const std::size_t which = pick(rulers.size());
        TZelkGraphicRuler* ruler = rulers[which];
        std::string what;
        bool namingError = false;
        try {
            const std::size_t roll = pick(100);
            if (roll < 80) {
                const TPropPath& path = props[which][pick(props[which].size())];
                const std::size_t index = pick(ValueCount(*path.Prop));
                what = HostileText(path, index);
                namingError = path.Name == "Name";
                WriteHostile(path, index);
            } else if (roll < 88) {
                const TSize size = kSizes[pick(std::size(kSizes))];
                what = "size " + std::to_string(size.cx) + "x" + std::to_string(size.cy);
                ruler->SetBounds(ruler->Left(), ruler->Top(), size.cx, size.cy);
            } else if (roll < 94) {
                what = "Refresh";
                ruler->Refresh();
            } else {
                const std::int64_t position = kIntegers[pick(std::size(kIntegers))];
                what = "track to " + std::to_string(position);
                ruler->Track()->SetPosition(static_cast<std::int32_t>(position));
                ruler->Refresh();
            }
        } catch (const EComponentError& e) {
            ASSERT_TRUE(namingError) << "operation " << op << " (" << what << "): " << e.what();
        } catch (const Exception& e) {
            ASSERT_TRUE(e.Message() == "Invalid ruler kind!" && AnyInvalidKind())
                << "operation " << op << " (" << what << "): " << e.what();
            ++kindErrors;
        } catch (const std::exception& e) {
            FAIL() << "operation " << op << " (" << what << "): " << e.what();
        }
        ASSERT_EQ(GdiObjectCount(), gdiLive) << "operation " << op << " (" << what << ")";
    }
    // Kinds outside the four were written and drawn, not merely skipped.
    EXPECT_GT(kindErrors, 0);

    // Each ruler, given every published value of a new ruler of its kind, draws what that one draws.
    // First every ruler gets one of the four kinds back: while one has another kind, each of its
    // rebuilds fails, also those that the new bounds of a sibling set off. The writer stores the kind
    // before anything is drawn, so a sibling's failure does not undo it.
    for (std::size_t i = 0; i < rulers.size(); ++i) {
        try {
            rulers[i]->SetKind(kKinds[i]);
        } catch (const Exception& e) {
            ASSERT_EQ(e.Message(), "Invalid ruler kind!");
        }
    }
    ASSERT_FALSE(AnyInvalidKind());
    pristineForm = MakeForm();
    for (std::size_t i = 0; i < rulers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "ruler of kind " << int{kKinds[i]});
        TZelkGraphicRuler* pristine = MakeRuler(pristineForm.get(), kKinds[i]);
        const std::vector<TPropPath> model = PropsOf(pristine);
        ASSERT_EQ(model.size(), props[i].size());
        // Twice: a Kind that turns the ruler swaps its bounds, which the second pass puts right.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t p = 0; p < model.size(); ++p)
                if (model[p].Name != "Name") CopyValue(model[p], props[i][p]);
        rulers[i]->RebuildBuffer();
        pristine->RebuildBuffer();
        const TSurface* got = rulers[i]->Buffer()->Surface();
        const TSurface* want = pristine->Buffer()->Surface();
        ASSERT_EQ(got->Width(), want->Width());
        ASSERT_EQ(got->Height(), want->Height());
        EXPECT_EQ(std::memcmp(got->Bits(), want->Bits(), want->Stride() * static_cast<std::size_t>(want->Height())), 0);
    }
}

}  // namespace
