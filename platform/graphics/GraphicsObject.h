// Base of the canvas's drawing tools (pen, brush, font): a persistent object that tells its
// owner through OnChange whenever one of its settings takes a new value.
#pragma once

#include <utility>

#include "platform/core/Classes.h"
#include "platform/core/Events.h"

#pragma GCC visibility push(default)

class TGraphicsObject : public TPersistent {
public:
    TGraphicsObject();

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    void Changed() { onChange_(this); }

    // Stores value and notifies only when it differs from what is held.
    template <class T>
    void Update(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

private:
    TNotifyEvent onChange_;
};

#pragma GCC visibility pop
