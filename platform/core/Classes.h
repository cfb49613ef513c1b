// The object model's roots: every platform and component class derives from TObject; classes
// whose values can be copied into one another and streamed derive from TPersistent; TComponent
// adds ownership, names and the loading/designing states; TStrings is the ordered text list that
// list controls publish.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Set.h"
#include "platform/core/SysUtils.h"

#pragma GCC visibility push(default)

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

// Raised for invalid or duplicate component names.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// Raised for an index outside a list.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

enum TComponentStateFlag : std::uint8_t { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation : std::uint8_t { opInsert, opRemove };

// A named part of a form. A component made with `new T(owner)` belongs to owner, which deletes
// it (last created first) when it is deleted itself; a component deleted earlier leaves its
// owner's list. Owner-less components belong to whoever created them.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }

    const std::string& Name() const { return name_; }
    // An identifier (letter or '_' first, then letters, digits, '_') that no other component of
    // the same owner has (ignoring case), or empty; anything else raises EComponentError.
    virtual void SetName(const std::string& value);

    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t value) { tag_ = value; }

    // Owned components in order of creation.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // Raises EComponentError for an index outside 0..ComponentCount()-1.
    TComponent* Components(int index) const;
    // The owned component of that name, ignoring case; nullptr for none or an empty name.
    TComponent* FindComponent(std::string_view name) const;

    TComponentState ComponentState() const { return state_; }
    // The form reader marks what it is loading with this; tests use it to put a component in
    // the same state. Ordinary code only reads ComponentState().
    void SetComponentStateFlag(TComponentStateFlag flag, bool present);
    // Marks the component (and, when recursive, everything it owns) as placed in a designer.
    // Components inserted into a designing owner become designing too.
    void SetDesigning(bool value, bool recursive = true);

    // Runs once on the component a stored form was read into, when every value of it and of the
    // components it holds is set and before any Loaded: the last moment to adjust them all as
    // one, while nothing aligns yet. Nothing in the base.
    virtual void StoredValuesRead() {}
    // Runs once after a stored form has set all values of this component; clears csLoading.
    virtual void Loaded();

    // Parent/child structure for the form reader and writer, which know no controls: the reader
    // hands each component the enclosing object before reading its values, the writer nests the
    // components that GetChildren lists.
    virtual void SetParentComponent(TComponent* parent);
    virtual TComponent* GetParentComponent() const;
    // Calls proc for each child to be stored inside this component when root is stored. The base
    // lists, for the root itself, its owned components that have no parent component, in order
    // of creation; controls list their child controls in their own order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

    // Takes over or gives up ownership; the constructor and destructor use these.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Deletes all owned components, last created first.
    void DestroyComponents();

protected:
    // Told when a component joins (opInsert) or leaves (opRemove) this owner.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    TComponent* owner_ = nullptr;
    std::string name_;
    std::int32_t tag_ = 0;
    TComponentState state_;
    std::vector<TComponent*> components_;
};

// An ordered list of texts, e.g. the items of a drop-down list.
class TStrings : public TPersistent {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EStringListError for an index outside 0..Count()-1.
    const std::string& operator[](int index) const;
    const std::string& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, std::string value);
    const std::vector<std::string>& Items() const { return items_; }

    // Each change below fires OnChange once.
    int Add(std::string value);
    void Insert(int index, std::string value);  // 0..Count()
    void Delete(int index);
    void Clear();
    // -1 when absent; compares exactly.
    int IndexOf(std::string_view value) const;

    // Copies the items of another TStrings; other sources go to the base.
    void Assign(TPersistent* source) override;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    friend bool operator==(const TStrings& a, const TStrings& b) { return a.items_ == b.items_; }

private:
    void CheckIndex(int index, int limit) const;
    void Changed() { onChange_(this); }

    std::vector<std::string> items_;
    TNotifyEvent onChange_;
};

#pragma GCC visibility pop
