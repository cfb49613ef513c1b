/*
 * Checks forms as windows, the Screen and Application objects, and the path from stored text to a
 * working form and back. A stored form is read into a TTestForm, which creates the child controls,
 * fills the form's pointers to them, connects handlers by name and then fires OnCreate. The form's
 * log records the handlers that ran, so the tests can tell loading apart from later user input.
 * Application is shared by the tests that use it, so they put its state back before they end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"
#include "tests/platform/TestForm.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Panel1 and ComboBox1 carry fonts of their own with ParentFont off, while Label1 stores none and
// inherits from Panel1. Panel1's stored bounds disagree with its alClient alignment on purpose of
// the load test below. ItemIndex 2 counts from zero and selects '20'.
constexpr std::string_view kStoredForm = R"(object Form1: TTestForm
  Left = 192
  Top = 114
  Width = 971
  Height = 640
  Caption = 'Demo'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  WindowState = wsMaximized
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 21
    Top = 21
    Width = 921
    Height = 564
    Align = alClient
    BevelOuter = bvNone
    Caption = 'Drag here'
    Color = 4210752
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    OnMouseDown = Panel1MouseDown
    object Label1: TLabel
      Left = 248
      Top = 52
      Width = 54
      Height = 13
      Caption = 'Scale (%)'
    end
    object ComboBox1: TComboBox
      Left = 310
      Top = 48
      Width = 113
      Height = 21
      Style = csDropDownList
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      ItemHeight = 13
      Items.Strings = (
        '1'
        '10'
        '20')
      ItemIndex = 2
      ParentFont = False
      TabOrder = 0
      OnChange = ComboBox1Change
    end
    object CheckBox1: TCheckBox
      Left = 247
      Top = 105
      Width = 76
      Height = 17
      Alignment = taLeftJustify
      Caption = 'Opposite'
      State = cbChecked
      TabOrder = 1
      OnClick = CheckBox1Click
    end
  end
end
)";

// The frame takes 4 pixels at the left, right and bottom and 30 at the top: 971 - 8 = 963, 640 -
// 34 = 606, and the client origin is 192 + 4, 114 + 30. Setting the client width works backwards,
// 500 + 8 = 508. A form smaller than its frame gets an empty client area, not a negative one.
TEST(Form, HasAWindowFromCreationAndAClientAreaInsideItsFrame) {
    TForm form(nullptr);
    EXPECT_TRUE(form.HandleAllocated());
    EXPECT_FALSE(form.Visible());
    form.SetBounds(192, 114, 971, 640);
    EXPECT_EQ(form.ClientWidth(), 963);
    EXPECT_EQ(form.ClientHeight(), 606);
    EXPECT_EQ(form.Surface()->Width(), 963);
    EXPECT_EQ(form.Surface()->Height(), 606);
    EXPECT_EQ(form.ClientOrigin(), (TPoint{196, 144}));
    form.SetClientWidth(500);
    EXPECT_EQ(form.Width(), 508);
    form.SetBounds(0, 0, 3, 3);  // smaller than its frame
    EXPECT_EQ(form.ClientRect(), (TRect{0, 0, 0, 0}));
}

TEST(Screen, HasNinetySixPixelsPerInchUntilToldOtherwise) {
    TScreen screen;
    EXPECT_EQ(screen.PixelsPerInch(), 96);
    screen.SetPixelsPerInch(120);
    EXPECT_EQ(screen.PixelsPerInch(), 120);
    // Unlike TFont, which ignores such a resolution, the screen throws; the value set before
    // survives the failed calls.
    EXPECT_THROW(screen.SetPixelsPerInch(0), EInvalidOperation);
    EXPECT_THROW(screen.SetPixelsPerInch(-96), EInvalidOperation);
    EXPECT_EQ(screen.PixelsPerInch(), 120);
    ASSERT_NE(Screen, nullptr);
}

TEST(Application, FirstCreatedFormIsTheMainFormAndClosingItEndsTheLoop) {
    Application->Initialize();
    TForm* first = nullptr;
    TForm* second = nullptr;
    // CreateForm stores the new form in the variable passed to it, and the first one created
    // becomes the main form.
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    EXPECT_EQ(first->Owner(), Application);

    Application->Run();  // the null host has no loop
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(Application->Terminated());

    // Closing a form other than the main one must leave the application running.
    second->Close();
    EXPECT_FALSE(Application->Terminated());
    first->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(first->Visible());

    // Both forms belong to the shared Application, so they are deleted here and do not linger into
    // other tests. MainForm must drop its pointer at once, or it would dangle.
    delete first;
    EXPECT_EQ(Application->MainForm(), nullptr);
    delete second;
    // Initialize also clears the terminated flag that closing the main form set, so later tests
    // start with a running application.
    Application->Initialize();
    EXPECT_FALSE(Application->Terminated());
}

TEST(Application, ReportsExceptionsOnStandardErrorOrThroughItsHandler) {
    ::testing::internal::CaptureStderr();
    Application->HandleException(Exception("disk on fire"));
    // Fetching the text also ends the capture, which has to happen before the next one starts.
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("disk on fire"));

    std::vector<std::string> seen;
    Application->SetOnException([&](const std::exception& e) { seen.push_back(e.what()); });
    ::testing::internal::CaptureStderr();
    Application->HandleException(Exception("again"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The handler refers to the local vector, so it must be removed before the test returns.
    Application->SetOnException(nullptr);
    EXPECT_THAT(seen, ElementsAre("again"));
}

TEST(StoredForm, LoadsComponentsThenFiresOnCreate) {
    TTestForm form(nullptr);
    form.LoadFromText(kStoredForm);

    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Label1, nullptr);
    ASSERT_NE(form.ComboBox1, nullptr);
    ASSERT_NE(form.CheckBox1, nullptr);
    // Handlers of the lists and boxes did not run while loading; OnCreate ran once, afterwards.
    EXPECT_THAT(form.log, ElementsAre("create: 4 components, combo '20', loading no"));

    EXPECT_EQ(form.Caption(), "Demo");
    EXPECT_EQ(form.WindowState(), wsMaximized);
    // The form is marked maximized, yet its client width still comes from the stored bounds, 971 -
    // 8.
    EXPECT_EQ(form.ClientWidth(), 963);
    EXPECT_EQ(form.Panel1->Parent(), &form);
    EXPECT_EQ(form.Label1->Parent(), form.Panel1);
    // Aligned to the whole client area, whatever its stored bounds said.
    EXPECT_EQ(form.Panel1->BoundsRect(), (TRect{0, 0, 963, 606}));
    EXPECT_EQ(form.Panel1->Color(), 4210752);
    EXPECT_TRUE(form.Label1->ParentFont());
    // Bold and white come from Panel1 through the inherited font; the combo box below has its own
    // font with no stored color and keeps the default one.
    EXPECT_EQ(form.Label1->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(form.Label1->Font()->Color(), clWhite);
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 2);
    EXPECT_EQ(form.ComboBox1->Font()->Color(), clWindowText);
    EXPECT_EQ(form.CheckBox1->State(), cbChecked);
    EXPECT_EQ(form.CheckBox1->Alignment(), taLeftJustify);
    EXPECT_EQ(form.CheckBox1->TabOrder(), 1);

    // Dropping the OnCreate entry leaves just the events made below. The box was loaded checked,
    // so one click turns it off.
    form.log.clear();
    form.ComboBox1->SelectByUser(0);
    form.CheckBox1->ClickByUser();
    DeliverMouseDown(form.Panel1, mbRight, {ssRight}, 5, 6);
    EXPECT_THAT(form.log, ElementsAre("change 1", "click off", "down 5,6"));
}

// State and Checked describe the same setting, so only State may be written. The second output is
// compared with the first, not with kStoredForm, because loading already changes some values:
// Panel1 was stored 921 wide and is 963 after alignment.
TEST(StoredForm, WritesBackWhatItRead) {
    TTestForm form(nullptr);
    form.LoadFromText(kStoredForm);
    const std::string written = WriteComponent(&form);
    EXPECT_THAT(written, HasSubstr("    object ComboBox1: TComboBox\n"));
    EXPECT_THAT(written, HasSubstr("      State = cbChecked\n"));
    EXPECT_THAT(written, HasSubstr("    OnMouseDown = Panel1MouseDown\n"));
    EXPECT_THAT(written, ::testing::Not(HasSubstr("Checked = ")));

    TTestForm again(nullptr);
    again.LoadFromText(written);
    EXPECT_EQ(WriteComponent(&again), written);
    EXPECT_EQ(again.ComboBox1->Text(), "20");
}

// The bad style sits in ComboBox1, after Panel1 and Label1 have been read, so the test also shows
// that a failure halfway removes components already created and resets the form's pointers.
TEST(StoredForm, MalformedTextRaisesAndSkipsOnCreate) {
    TTestForm form(nullptr);
    std::string text(kStoredForm);
    // 14 is the length of csDropDownList, so exactly that word is replaced.
    text.replace(text.find("csDropDownList"), 14, "csNoSuchStyle");
    EXPECT_THROW(form.LoadFromText(text), EReadError);
    EXPECT_TRUE(form.log.empty());
    EXPECT_EQ(form.ComboBox1, nullptr);
    EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
