// The property tables of the platform's own classes, registered before the first table lookup.
#include "platform/TypInfo.h"

void RegisterPlatformClasses() {
    TClassBuilder<TPersistent, TObject>("TPersistent");
    TClassBuilder<TComponent, TPersistent>("TComponent")
        .String("Name", &TComponent::Name, &TComponent::SetName)
        .Stored(false)  // the object header carries it
        .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
    RegisterGraphicsClasses();
    RegisterControlClasses();
}
