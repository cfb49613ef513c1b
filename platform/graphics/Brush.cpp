/*
 * Takes colour and style from another brush together, writing both before Changed() is called
 * once.
 */
#include "platform/graphics/Brush.h"

void TBrush::Assign(TPersistent* source) {
    auto* brush = dynamic_cast<TBrush*>(source);
    if (brush == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (color_ == brush->color_ && style_ == brush->style_) return;
    color_ = brush->color_;
    style_ = brush->style_;
    Changed();
}
