// Puts a pen's settings back when the scope ends, also when drawing in between fails: the shape
// of every "borrow the canvas pen, draw, restore" sequence.
#pragma once

#include "platform/graphics/Pen.h"

class TPenSaver {
public:
    explicit TPenSaver(TPen* pen) : pen_(pen) { saved_.Assign(pen); }
    ~TPenSaver() { pen_->Assign(&saved_); }
    TPenSaver(const TPenSaver&) = delete;
    TPenSaver& operator=(const TPenSaver&) = delete;

private:
    TPen* pen_;
    TPen saved_;
};
