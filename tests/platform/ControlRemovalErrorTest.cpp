// A control that leaves its parent as it is destroyed makes the parent realign the controls that
// stay, and a resize there can fail. The error cannot leave the destructor: it reaches the
// application's error report, and the control is gone from its parent all the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Messages.h"

namespace {

class TRefusesSizes : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    bool refuse = false;

protected:
    void WndProc(TMessage& message) override {
        TCustomControl::WndProc(message);
        if (message.Msg == WM_SIZE && refuse) throw Exception("size refused");
    }
};

TEST(ControlRemoval, AnErrorOfTheRealignIsReportedNotThrownFromTheDestructor) {
    std::vector<std::string> reported;
    Application->SetOnException([&](const std::exception& e) { reported.emplace_back(e.what()); });
    {
        TForm form(nullptr);
        form.SetBounds(0, 0, 300, 200);
        auto* filling = new TRefusesSizes(&form);
        filling->SetParent(&form);
        filling->SetAlign(alClient);
        auto* top = new TPanel(&form);
        top->SetParent(&form);
        top->SetHeight(40);
        top->SetAlign(alTop);
        const int fillingHeight = filling->Height();

        filling->refuse = true;
        delete top;  // the client control grows into the room, and its resize fails
        EXPECT_EQ(reported, std::vector<std::string>{"size refused"});
        EXPECT_EQ(form.ControlCount(), 1);
        EXPECT_GT(filling->Height(), fillingHeight);
        filling->refuse = false;
    }
    Application->SetOnException(nullptr);
}

}  // namespace
