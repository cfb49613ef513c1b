/*
 * Implements copying between objects, the tree of owned components and a text list that reports
 * its changes. Assign hands the work to the source's AssignTo, whose base version raises an
 * exception. An owner's list and the back pointer of the component in it change together, in
 * InsertComponent and RemoveComponent; construction, destruction and DestroyComponents go through
 * these two. Names are compared with the owner's list both on renaming and on joining. The text
 * list checks an index before it touches its items and calls its handler once the change is in
 * place.
 */
#include "platform/core/Classes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <typeinfo>

#include "platform/core/IdentTable.h"

std::string TObject::ClassName() const {
    // Our class names live in the global namespace, so the demangled type name is the class name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it is released with std::free and not with
    // delete. For a class TPen the mangled text is 4TPen, which is also what the caller gets when
    // demangling fails.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void TPersistent::Assign(TPersistent* source) {
    if (source != nullptr) {
        // The roles swap here: the source receives the target, so a class can support copying into
        // targets that know nothing of it.
        source->AssignTo(this);
        return;
    }
    throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) {
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

// ---------------------------------------------------------------------------------------------
// TComponent

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

bool IsValidIdent(std::string_view s) {
    if (s.empty() || !IsIdentStart(s[0])) return false;
    for (char c : s)
        if (!IsIdentChar(c)) return false;
    return true;
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
    // The owner's Notification runs from here while only the TComponent part of this object
    // exists, so an override must not rely on the derived class of a component that is just
    // joining.
    if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    state_.Include(csDestroying);
    DestroyComponents();
    // Derived destructors have already run, so the removals above reached this object's empty base
    // Notification. This step still reaches an override in the owner.
    if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& value) {
    if (value == name_) return;
    if (!value.empty() && !IsValidIdent(value)) throw EComponentError("'" + value + "' is not a valid component name");
    if (owner_ != nullptr && !value.empty()) {
        TComponent* other = owner_->FindComponent(value);
        // The search ignores case, so renaming button1 to Button1 finds this very component and
        // has to be let through.
        if (other != nullptr && other != this) throw EComponentError("A component named " + value + " already exists");
    }
    name_ = value;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameIdent(c->name_, name)) return c;
    return nullptr;
}

void TComponent::SetComponentStateFlag(TComponentStateFlag flag, bool present) {
    if (present)
        state_.Include(flag);
    else
        state_.Exclude(flag);
}

void TComponent::SetDesigning(bool value, bool recursive) {
    SetComponentStateFlag(csDesigning, value);
    if (recursive)
        for (TComponent* c : components_) c->SetDesigning(value, true);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::SetParentComponent(TComponent*) {}

TComponent* TComponent::GetParentComponent() const { return nullptr; }

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    if (root != this) return;
    // A copy: proc may be anything, even code that creates or deletes components.
    const std::vector<TComponent*> owned = components_;
    for (TComponent* c : owned)
        if (c->GetParentComponent() == nullptr) proc(c);
}

void TComponent::InsertComponent(TComponent* component) {
    if (component == nullptr || component->owner_ == this) return;
    // Leaving the old owner first keeps the component in one list only; otherwise both owners
    // would delete it.
    if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
    // A name that clashes here cannot come along.
    if (!component->name_.empty() && FindComponent(component->name_) != nullptr) component->name_.clear();
    components_.push_back(component);
    component->owner_ = this;
    // The state is only switched on here: a component that is already designing stays so under an
    // owner that is not.
    if (state_.Contains(csDesigning)) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (component == nullptr || component->owner_ != this) return;
    // Searched from the end: the component removed is most often the one added last.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if (*it == component) {
            // A reverse iterator's base() lies one element further on, so it is advanced first.
            // For the last of three components, it.base() is end() and next(it).base() is the
            // element at index 2.
            components_.erase(std::next(it).base());
            break;
        }
    }
    // Cleared before the notification, so an override told of opRemove already sees a component
    // without an owner.
    component->owner_ = nullptr;
    Notification(component, opRemove);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Removing before deleting leaves the component without an owner, so its destructor does
        // not come back to this list. The loop reads the end of the list anew each round, which
        // lets components come or go during a deletion.
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::Notification(TComponent*, TOperation) {}

// ---------------------------------------------------------------------------------------------
// TStrings

const std::string& TStrings::operator[](int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

void TStrings::SetStrings(int index, std::string value) {
    CheckIndex(index, Count());
    items_[static_cast<std::size_t>(index)] = std::move(value);
    Changed();
}

int TStrings::Add(std::string value) {
    items_.push_back(std::move(value));
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, std::string value) {
    // The limit is one higher than elsewhere because inserting at the end is allowed: with 3
    // items, index 3 appends and index 4 raises.
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, std::move(value));
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index, Count());
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

int TStrings::IndexOf(std::string_view value) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == value) return static_cast<int>(i);
    return -1;
}

void TStrings::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TStrings*>(source);
    if (other == nullptr) {
        // A null source lands here too, since casting it gives null, and ends in EConvertError.
        TPersistent::Assign(source);
        return;
    }
    if (other == this) return;
    items_ = other->items_;
    Changed();
}

void TStrings::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}
