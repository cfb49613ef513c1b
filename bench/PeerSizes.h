// One peer drawing per ruler size, made at its first use and kept, and the seconds it takes,
// measured once per size: every benchmark of a size relates itself to the same figure.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "Floor.h"

template <class TPeer>
class TPeerSizes {
public:
    TPeer& Of(std::int32_t length, bool vertical) {
        auto& peer = peers_[{length, vertical}];
        if (!peer) peer = std::make_unique<TPeer>(length, vertical);
        return *peer;
    }
    double Seconds(std::int32_t length, bool vertical) {
        if (const auto known = seconds_.find({length, vertical}); known != seconds_.end()) return known->second;
        TPeer& peer = Of(length, vertical);
        return seconds_[{length, vertical}] = BestSecondsOf([&] { peer.Draw(); });
    }

private:
    std::map<std::pair<std::int32_t, bool>, std::unique_ptr<TPeer>> peers_;
    std::map<std::pair<std::int32_t, bool>, double> seconds_;
};
