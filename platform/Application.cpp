/*
 * Creates the global application object, which shows the main form, leaves the message loop to the
 * host and reports errors to a handler or stderr.
 */
#include "platform/Application.h"

#include <iostream>

#include "platform/Host.h"
#include "platform/TypInfo.h"

namespace {
TApplication* NewApplication() { return new TApplication(nullptr); }
}  // namespace

TApplication* Application = NewApplication();

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

// Done here because the base destructor could no longer reach this class's Notification override.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() {
    // Any lookup makes the registry declare the platform's tables.
    (void)FindClassInfo("TForm");
    terminated_ = false;
}

void TApplication::Run() {
    if (mainForm_ != nullptr) mainForm_->Show();
    // Showing the form may already have called Terminate; the loop is then never entered.
    if (terminated_) return;
    Host()->Run();
}

void TApplication::Terminate() {
    terminated_ = true;
    Host()->Terminate();
}

void TApplication::ProcessMessages() { Host()->ProcessMessages(); }

void TApplication::HandleException(const std::exception& error) {
    if (onException_) {
        onException_(error);
        return;
    }
    std::cerr << error.what() << '\n';
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Forgets a removed main form, so a later Run skips Show instead of following a dangling
    // pointer.
    if (operation == opRemove && component == mainFormComponent_) {
        mainForm_ = nullptr;
        mainFormComponent_ = nullptr;
    }
}
