#include "platform/forms/Application.h"

#include <iostream>

#include "platform/controls/ErrorReport.h"
#include "platform/controls/Host.h"
#include "platform/forms/FormsInfo.h"

namespace {
TApplication* NewApplication() {
    // Errors that leave handlers go to whatever application the global names at the time.
    SetErrorReport([](const std::exception& error) {
        if (Application != nullptr) Application->HandleException(error);
    });
    return new TApplication(nullptr);
}
}  // namespace

TApplication* Application = NewApplication();

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() {
    // A stored form read from here on may name any class of the platform.
    RegisterFormClasses();
    terminated_ = false;
}

void TApplication::Run() {
    if (mainForm_ != nullptr) mainForm_->Show();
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
    if (operation == opRemove && component == mainFormComponent_) {
        mainForm_ = nullptr;
        mainFormComponent_ = nullptr;
    }
}
