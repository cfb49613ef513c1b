// The program object: creates the forms (the first becomes the main form), runs the host's event
// loop until the program ends, and reports exceptions that escape event handlers.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/core/Classes.h"
#include "platform/forms/Form.h"

#pragma GCC visibility push(default)

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Prepares the platform's class tables; call before creating forms.
    void Initialize();

    // Creates a form of class T owned by the application and stores it in reference; the first
    // form created this way becomes the main form. An exception from T's constructor leaves
    // reference unchanged.
    template <class T>
    void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        if (mainForm_ == nullptr) {
            mainForm_ = form;
            mainFormComponent_ = form;
        }
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the host's event loop until Terminate. The null host has no
    // loop: Run returns at once.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Lets the host handle what is waiting (input, paint requests), then returns.
    void ProcessMessages();

    // Reports an exception that left an event handler and carries on: through the handler set
    // with SetOnException, or else as a message on standard error.
    void HandleException(const std::exception& error);
    void SetOnException(std::function<void(const std::exception&)> handler) { onException_ = std::move(handler); }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TForm* mainForm_ = nullptr;
    // The same object seen as a component, for recognising it while it is being destroyed.
    TComponent* mainFormComponent_ = nullptr;
    bool terminated_ = false;
    std::string title_;
    std::function<void(const std::exception&)> onException_;
};

// The program's application object; never null. It lives until the process ends, together with
// the forms it owns, so nothing runs during static destruction.
extern TApplication* Application;

#pragma GCC visibility pop
