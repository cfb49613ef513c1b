// The track: a short line across the ruler at a position along it, a cursor that follows the
// mouse. It is drawn over the presented copy of the scale, never into the ruler's buffer, so
// moving it costs a copy and a line.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Classes.h"
#include "platform/Pen.h"

class TCanvas;
class TZelkCustomGraphicRuler;

class TRulerTrack : public TPersistent {
public:
    explicit TRulerTrack(TZelkCustomGraphicRuler* owner);
    ~TRulerTrack() override;

    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* value) { pen_->Assign(value); }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Update(visible_, value); }
    // Along the ruler, counted from the end of the ruler's start indent.
    std::int32_t Position() const { return position_; }
    void SetPosition(std::int32_t value) { Update(position_, value); }
    std::int32_t Min() const { return min_; }
    void SetMin(std::int32_t value) { Update(min_, value); }
    std::int32_t Max() const { return max_; }
    void SetMax(std::int32_t value) { Update(max_, value); }
    // Across the ruler, from the control's top (horizontal) or left (vertical) edge.
    std::int32_t BorderOffset() const { return borderOffset_; }
    void SetBorderOffset(std::int32_t value) { Update(borderOffset_, value); }
    std::int32_t TrackLen() const { return trackLen_; }
    void SetTrackLen(std::int32_t value) { Update(trackLen_, value); }

    // The owner's notification, called with the track as sender for every change.
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    void DrawTrack(TCanvas* canvas) const;
    // Copies every published value of another track, its pen's settings included.
    void Assign(TPersistent* source) override;
    void Changed();

private:
    template <class T>
    void Update(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    TZelkCustomGraphicRuler* owner_;
    TNotifyEvent onChange_;
    std::unique_ptr<TPen> pen_;
    bool visible_ = true;
    std::int32_t position_ = 0;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    std::int32_t borderOffset_ = 1;
    std::int32_t trackLen_ = 21;
};
