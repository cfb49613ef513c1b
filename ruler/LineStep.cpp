/*
 * Keeps the offset, length and colour of a ruler's large, middle and small steps and reports edits
 * upward. A setter that really changes a value notifies the step's owner, which calls onChange_ if
 * a handler is set. Copying uses the same setters, so it reports once per differing value, not
 * once per copy.
 */
#include "ruler/LineStep.h"

#include "ruler/RulerDefaults_p.h"

TLineStep::TLineStep(TRulerSteps* owner)
    : owner_(owner), offset_(kDefaultLineStep.Offset), length_(kDefaultLineStep.Length), color_(kDefaultLineStepColor) {}

void TLineStep::SetOffset(std::int32_t value) {
    if (value == offset_) return;
    offset_ = value;
    Changed();
}

void TLineStep::SetLength(std::int32_t value) {
    if (value == length_) return;
    length_ = value;
    Changed();
}

void TLineStep::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    Changed();
}

void TLineStep::Assign(TPersistent* source) {
    // A null source or one of another type fails the cast and is left to the base class.
    if (auto* other = dynamic_cast<TLineStep*>(source)) {
        SetOffset(other->Offset());
        SetLength(other->Length());
        SetColor(other->Color());
        return;
    }
    TPersistent::Assign(source);
}

void TLineStep::Changed() {
    if (owner_ != nullptr) owner_->Changed();
}

namespace {
std::unique_ptr<TLineStep> MakeStyle(TRulerSteps* owner, TLineStepDefault start) {
    auto style = std::make_unique<TLineStep>(owner);
    style->SetOffset(start.Offset);
    style->SetLength(start.Length);
    style->SetColor(kRulerInkColor);
    return style;
}
}  // namespace

// The owner notification is not connected yet, so setting the defaults notifies nobody.
TRulerSteps::TRulerSteps()
    : largeStep_(MakeStyle(this, kDefaultLargeStep)),
      middleStep_(MakeStyle(this, kDefaultMiddleStep)),
      smallStep_(MakeStyle(this, kDefaultSmallStep)) {}

TRulerSteps::~TRulerSteps() {
    // Each step holds a raw pointer to this object, so the steps go while its other members still
    // exist.
    largeStep_.reset();
    middleStep_.reset();
    smallStep_.reset();
}

void TRulerSteps::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TRulerSteps*>(source)) {
        // The existing steps take the values and keep their own owner. If all nine values differ,
        // onChange_ runs nine times, and the early calls see the middle and large steps still
        // unchanged.
        smallStep_->Assign(other->SmallStep());
        middleStep_->Assign(other->MiddleStep());
        largeStep_->Assign(other->LargeStep());
        return;
    }
    TPersistent::Assign(source);
}

void TRulerSteps::Changed() {
    if (onChange_) onChange_(this);
}
