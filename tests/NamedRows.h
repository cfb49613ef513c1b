// GoogleTest shows a parameter it has no printer for as a dump of its bytes. Rows of a parameter
// table carry a name, and this prints it. GoogleTest finds a row's printer in the row's own
// namespace, so a test file brings it into its unnamed namespace with `using zelk_test::PrintTo;`.
#pragma once

#include <ostream>

namespace zelk_test {

template <class T>
    requires requires(const T& row) { *static_cast<std::ostream*>(nullptr) << row.Name; }
void PrintTo(const T& row, std::ostream* os) {
    *os << row.Name;
}

template <class T>
    requires requires(const T& row) { *static_cast<std::ostream*>(nullptr) << row.name; }
void PrintTo(const T& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace zelk_test
