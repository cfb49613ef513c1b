#include "ruler/LineStep.h"

TLineStep::TLineStep(TRulerSteps* owner) : owner_(owner) {}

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
std::unique_ptr<TLineStep> MakeStyle(TRulerSteps* owner, std::int32_t offset, std::int32_t length) {
    auto style = std::make_unique<TLineStep>(owner);
    style->SetOffset(offset);
    style->SetLength(length);
    style->SetColor(kRulerInkColor);
    return style;
}
}  // namespace

// The owner notification is not connected yet, so setting the defaults notifies nobody.
TRulerSteps::TRulerSteps()
    : largeStep_(MakeStyle(this, 2, 7)), middleStep_(MakeStyle(this, 3, 4)), smallStep_(MakeStyle(this, 4, 1)) {}

TRulerSteps::~TRulerSteps() {
    largeStep_.reset();
    middleStep_.reset();
    smallStep_.reset();
}

void TRulerSteps::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TRulerSteps*>(source)) {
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
