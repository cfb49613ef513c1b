// Tick styles: where across the ruler a kind of tick lies, how long it is and its colour. A ruler
// owns one TRulerSteps with its large, middle and small styles; every changed style value reaches
// the ruler through the steps' owner notification, so the ruler redraws its scale.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Classes.h"
#include "platform/core/Types.h"

#pragma GCC visibility push(default)

class TRulerSteps;

class TLineStep : public TPersistent {
public:
    explicit TLineStep(TRulerSteps* owner);

    std::int32_t Offset() const { return offset_; }
    void SetOffset(std::int32_t value);
    std::int32_t Length() const { return length_; }
    void SetLength(std::int32_t value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // Copies every published value from another TLineStep through the writers, so changes notify.
    void Assign(TPersistent* source) override;

protected:
    virtual void Changed();

private:
    TRulerSteps* owner_;
    std::int32_t offset_;
    std::int32_t length_;
    TColor color_;
};

class TRulerSteps : public TPersistent {
public:
    TRulerSteps();
    ~TRulerSteps() override;

    TLineStep* SmallStep() const { return smallStep_.get(); }
    void SetSmallStep(TLineStep* value) { smallStep_->Assign(value); }
    TLineStep* MiddleStep() const { return middleStep_.get(); }
    void SetMiddleStep(TLineStep* value) { middleStep_->Assign(value); }
    TLineStep* LargeStep() const { return largeStep_.get(); }
    void SetLargeStep(TLineStep* value) { largeStep_->Assign(value); }

    // The owner's notification; called with this object as sender for every changed style value.
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    void Assign(TPersistent* source) override;
    void Changed();

private:
    TNotifyEvent onChange_;  // first: the styles notify through it while they are being built
    std::unique_ptr<TLineStep> largeStep_;
    std::unique_ptr<TLineStep> middleStep_;
    std::unique_ptr<TLineStep> smallStep_;
};

#pragma GCC visibility pop
