// What many tests share: failure messages that name a table row, a rectangle, a size or a point
// instead of dumping their bytes, and test names taken from the rows' names.
//
// GoogleTest finds a row's printer in the row's own namespace, so a test file brings it into its
// unnamed namespace with `using zelk_test::PrintTo;`; a table instantiates with
// `zelk_test::RowName{}` to name each test after its row. Rows name themselves in a field `Name`.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Types.h"

inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TSize& s, std::ostream* os) { *os << s.cx << "x" << s.cy; }
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << "," << p.Y << ")"; }

namespace zelk_test {

template <class T>
    requires requires(const T& row) { *static_cast<std::ostream*>(nullptr) << row.Name; }
void PrintTo(const T& row, std::ostream* os) {
    *os << row.Name;
}

// The name generator of a parameterised table: each test is named after its row.
struct RowName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return std::string(info.param.Name);
    }
};

}  // namespace zelk_test
