// The property tables of the core's own classes, registered before the first table lookup.
#include "platform/core/ClassBuilder.h"
#include "platform/core/TypInfo.h"

void RegisterCoreClasses() {
    TClassBuilder<TPersistent, TObject>("TPersistent");
    TClassBuilder<TComponent, TPersistent>("TComponent")
        .String("Name", &TComponent::Name, &TComponent::SetName)
        .Stored(false)  // the object header carries it
        .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
}
