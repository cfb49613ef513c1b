// Every published value of an object, found through the class tables with the values of its
// object-valued properties (a ruler's Steps.LargeStep.Offset), for tests and fuzzing targets that
// write them all, including ones added later, without naming them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypInfo.h"

namespace zelk_test {

// One published value, e.g. Steps.LargeStep.Offset, with the object that holds it.
struct TPropPath {
    std::string Name;
    TObject* Target;
    const TPropInfo* Prop;
};

// Values only: handlers and lists are left out.
inline void CollectProps(TObject* object, const std::string& prefix, std::vector<TPropPath>& out) {
    for (const TPropInfo& prop : ClassInfoOf(*object).Properties()) {
        if (prop.Kind() == TPropKind::Event || prop.Kind() == TPropKind::Strings) continue;
        if (prop.Kind() == TPropKind::Object) {
            if (TPersistent* sub = prop.GetObject(object)) CollectProps(sub, prefix + prop.Name + ".", out);
            continue;
        }
        out.push_back({prefix + prop.Name, object, &prop});
    }
}

inline std::vector<TPropPath> PropsOf(TObject* object) {
    std::vector<TPropPath> props;
    CollectProps(object, "", props);
    return props;
}

// Writes from's value into to, the same property of another object.
inline void CopyValue(const TPropPath& from, const TPropPath& to) {
    const TPropInfo& prop = *to.Prop;
    switch (prop.Kind()) {
        case TPropKind::Double: prop.SetDouble(to.Target, prop.GetDouble(from.Target)); break;
        case TPropKind::Text: prop.SetText(to.Target, prop.GetText(from.Target)); break;
        default: prop.SetOrdinal(to.Target, prop.GetOrdinal(from.Target)); break;
    }
}

}  // namespace zelk_test
