// Stored forms of the demo's window class that cannot load: handlers bound so that they rewrite
// the rulers on every rebuild or reach for components the form has not made, and ruler values the
// ruler's tables refuse. Each is the reader's EReadError naming the line, and the window is left
// as it was: no component of the read survives and no GDI object is left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Demo/MainForm.h"
#include "platform/core/Streaming.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Gdi.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using ::testing::HasSubstr;

// Four rulers and the check box whose handler rewrites them, then `tail` inside the first ruler.
std::string WindowWith(const std::string& rulerTail) {
    return "object Form1: TForm1\n"                                // 1
           "  object CheckBox1: TCheckBox\n"                       // 2
           "  end\n"                                               // 3
           "  object ZelkGraphicRuler2: TZelkGraphicRuler\n"       // 4
           "  end\n"                                               // 5
           "  object ZelkGraphicRuler3: TZelkGraphicRuler\n"       // 6
           "  end\n"                                               // 7
           "  object ZelkGraphicRuler4: TZelkGraphicRuler\n"       // 8
           "  end\n"                                               // 9
           "  object ZelkGraphicRuler1: TZelkGraphicRuler\n"       // 10
           "    Align = alTop\n" +                                 // 11
           rulerTail +                                             // 12...
           "\n  end\n"
           "end\n";
}

struct THostileForm {
    const char* Name;
    std::string Text;
    const char* Message;
    // The handler fails again while the read is undone: the components it resizes go, and that
    // error can only be reported.
    const char* ReportedWhileUndone = nullptr;
};

class HostileWindowForm : public ::testing::TestWithParam<THostileForm> {
protected:
    void SetUp() override {
        Screen->SetPixelsPerInch(96);
        Application->SetOnException([this](const std::exception& e) { reported.emplace_back(e.what()); });
        form = std::make_unique<TForm1>(nullptr);
        // The window's own components go; the fields that pointed at them are cleared with them.
        const TClassInfo& info = ClassInfoOf(*form);
        for (int i = 0; i < form->ComponentCount(); ++i)
            info.FindField(form->Components(i)->Name())->Set(form.get(), nullptr);
        form->DestroyComponents();
        live = GdiObjectCount();
    }
    void TearDown() override {
        form.reset();
        Application->SetOnException(nullptr);
        EXPECT_EQ(GdiObjectCount(), gdiAtStart);
    }

    std::size_t gdiAtStart = GdiObjectCount();
    std::size_t live = 0;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> reported;
};

TEST_P(HostileWindowForm, IsAReadErrorAndLeavesTheWindowAsItWas) {
    try {
        ReadComponent(GetParam().Text, form.get());
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().Message));
    }
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_EQ(form->ZelkGraphicRuler1, nullptr);
    EXPECT_EQ(form->CheckBox1, nullptr);
    EXPECT_EQ(GdiObjectCount(), live);
    if (GetParam().ReportedWhileUndone != nullptr) {
        EXPECT_EQ(reported, std::vector<std::string>{GetParam().ReportedWhileUndone});
    } else {
        EXPECT_TRUE(reported.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileWindowForm,
    ::testing::Values(
        THostileForm{"PaintHandlerRewritesTheRulersOnEveryRebuild",
                     WindowWith("    OnPaintLogical = CheckBox1Click\n    StartPos = 1"),
                     "line 13: cannot set StartPos of TZelkGraphicRuler: Stack overflow"},
        THostileForm{"LoopFirstSetOffByTheLayoutOfTheLoadedWindow", WindowWith("    OnPaintLogical = CheckBox1Click"),
                     "line 1: cannot finish loading TForm1 Form1: Stack overflow"},
        THostileForm{"PaintHandlerBeforeItsComponentIsRead",
                     "object Form1: TForm1\n"
                     "  object ZelkGraphicRuler1: TZelkGraphicRuler\n"
                     "    OnPaintLogical = ComboBox1Change\n"
                     "    StartPos = 1\n"
                     "  end\n"
                     "end\n",
                     "line 4: cannot set StartPos of TZelkGraphicRuler: The window has no ComboBox1"},
        THostileForm{"HandlerFailsAgainWhileTheReadIsUndone",
                     "object Form1: TForm1\n"
                     "  object ZelkGraphicRuler1: TZelkGraphicRuler\n"
                     "    Align = alClient\n"
                     "    OnPaintLogical = CheckBox1Click\n"
                     "  end\n"
                     "  object ZelkGraphicRuler2: TZelkGraphicRuler\n"
                     "    Align = alTop\n"
                     "  end\n"
                     "end\n",
                     "line 1: cannot finish loading TForm1 Form1: The window has no CheckBox1",
                     "The window has no CheckBox1"},
        THostileForm{"UnknownKind", WindowWith("    Kind = rkDiagonal"), "line 12: invalid value 'rkDiagonal'"},
        THostileForm{"KindAsANumber", WindowWith("    Kind = 4"), "line 12: expected a value name for Kind"},
        THostileForm{"PixelsBeyondTheirType", WindowWith("    MinPixelsPerBigStep = 2147483648"),
                     "line 12: integer 2147483648 out of range for MinPixelsPerBigStep"},
        THostileForm{"UnknownTickStyle", WindowWith("    Steps.HugeStep.Offset = 1"),
                     "line 12: unknown property 'Steps.HugeStep'"},
        THostileForm{"UnknownPenMode", WindowWith("    Track.Pen.Mode = pmSideways"),
                     "line 12: invalid value 'pmSideways'"}),
    zelk_test::RowName{});

}  // namespace
