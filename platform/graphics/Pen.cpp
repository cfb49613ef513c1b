/*
 * Copies the fields directly, because going through the setters would fire OnChange once for each
 * differing setting.
 */
#include "platform/graphics/Pen.h"

void TPen::Assign(TPersistent* source) {
    auto* pen = dynamic_cast<TPen*>(source);
    if (pen == nullptr) {
        // Null sources land here too.
        TPersistent::Assign(source);
        return;
    }
    if (color_ == pen->color_ && width_ == pen->width_ && style_ == pen->style_ && mode_ == pen->mode_) return;
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    Changed();
}
