// Where a lower layer used to call up, it now goes through what the upper layer gives it: the
// tables each layer declares, the host's close message and the error report. ctest runs each test
// in a process of its own, so a test here sees the registry as a fresh program does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Forms.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/ErrorReport.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Host.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/Messages.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TNamedClassRow {
    std::string Name;
    std::string_view ClassName;
};

class StoredFormNamesAClass : public ::testing::TestWithParam<TNamedClassRow> {};

// A program may read a stored form before it has made any control: every layer linked into it
// has declared its tables by the first lookup, or the class would be unknown.
TEST_P(StoredFormNamesAClass, BeforeAnyObjectOfItsLayerIsMade) {
    const std::string text = "object Thing1: " + std::string(GetParam().ClassName) + "\n  Tag = 7\nend\n";
    std::unique_ptr<TComponent> made(CreateComponentFromText(text, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), GetParam().ClassName);
    EXPECT_EQ(made->Tag(), 7);
}

INSTANTIATE_TEST_SUITE_P(PlatformClasses, StoredFormNamesAClass,
                         ::testing::Values(TNamedClassRow{"Panel", "TPanel"}, TNamedClassRow{"Label", "TLabel"},
                                           TNamedClassRow{"ComboBox", "TComboBox"},
                                           TNamedClassRow{"CheckBox", "TCheckBox"}, TNamedClassRow{"Form", "TForm"}),
                         zelk_test::RowName{});

struct TToolRow {
    std::string Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
    std::string_view Property;
};

class DrawingToolTable : public ::testing::TestWithParam<TToolRow> {};

// A drawing tool may be stored by code that has made no control and looked nothing up: the tool
// brings its layer's tables with it.
TEST_P(DrawingToolTable, ComesWithTheToolAlone) {
    const std::unique_ptr<TPersistent> tool = GetParam().Make();
    const TClassInfo& info = ClassInfoOf(*tool);
    EXPECT_NE(info.FindProperty(GetParam().Property), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tools, DrawingToolTable,
                         ::testing::Values(TToolRow{"Pen", [] { return std::make_unique<TPen>(); }, "Mode"},
                                           TToolRow{"Brush", [] { return std::make_unique<TBrush>(); }, "Style"},
                                           TToolRow{"Font", [] { return std::make_unique<TFont>(); }, "Charset"}),
                         zelk_test::RowName{});

struct TCloseRow {
    std::string Name;
    std::function<void(TForm*)> Close;
};

class FormClose : public ::testing::TestWithParam<TCloseRow> {};

// The host closes a window with WM_CLOSE; a form answers it as Close does (closing the main form
// ends the loop).
TEST_P(FormClose, ClosesTheFormAsCloseDoes) {
    Application->Initialize();
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    GetParam().Close(main);
    EXPECT_FALSE(main->Visible());
    EXPECT_TRUE(Application->Terminated());
    delete main;
    Application->Initialize();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FormClose,
    ::testing::Values(TCloseRow{"Message", [](TForm* form) { form->Perform(WM_CLOSE, 0, 0); }},
                      TCloseRow{"HostDelivery", [](TForm* form) { DeliverClose(form); }}),
    zelk_test::RowName{});

// An error that leaves a handler during a delivery reaches the application's handler through the
// host interface's report, not the host.
TEST(ErrorReport, AHandlersErrorReachesTheApplication) {
    std::string reported;
    Application->SetOnException([&](const std::exception& e) { reported = e.what(); });
    auto* form = new TForm(nullptr);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetOnMouseDown(
        [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("handler failed"); });
    DeliverMouseDown(panel, mbLeft, TShiftState{}, 2, 2);
    EXPECT_EQ(reported, "handler failed");

    reported.clear();
    ReportError(Exception("straight to the report"));
    EXPECT_EQ(reported, "straight to the report");
    Application->SetOnException(nullptr);
    delete form;
}

}  // namespace
