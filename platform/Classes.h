// The object model's roots: every platform and component class derives from TObject; classes
// whose values can be copied into one another and streamed derive from TPersistent.
#pragma once

#include <string>

#include "platform/Events.h"
#include "platform/SysUtils.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class's own name, e.g. "TPen".
    std::string ClassName() const;
};

class TPersistent : public TObject {
public:
    // Copies source's values into this object. The base knows no way and lets the source try
    // AssignTo; when that fails too it raises EConvertError "Cannot assign a <source> to a <target>".
    virtual void Assign(TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest);
};
