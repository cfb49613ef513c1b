// A window read from a stored form, written back and read again: the writer's text loads where
// the text it came from loaded, also when a ruler's OnPaintLogical handler fails whenever it
// fires. The handler was bound after the values that rebuild the ruler; the text written must
// bind it after them too, or reading it back fails on the first of those values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Demo/MainForm.h"
#include "platform/core/Streaming.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TReloadCase {
    const char* Name;
    std::string Text;
};

std::string WindowWithRuler(const std::string& body) {
    return "object Form1: TForm1\n"
           "  object ZelkGraphicRuler1: TZelkGraphicRuler\n" +
           body +
           "  end\n"
           "end\n";
}

class SavedFormReload : public ::testing::TestWithParam<TReloadCase> {
protected:
    void SetUp() override { Screen->SetPixelsPerInch(96); }

    // A demo window with none of its own components, ready to read a text.
    static std::unique_ptr<TForm1> EmptyWindow() {
        auto form = std::make_unique<TForm1>(nullptr);
        RemoveAllComponents(*form);
        return form;
    }
};

TEST_P(SavedFormReload, TheWrittenTextLoadsAndWritesItselfAgain) {
    const auto first = EmptyWindow();
    ASSERT_NO_THROW(ReadComponent(GetParam().Text, first.get()));
    const std::string written = WriteComponent(first.get());

    const auto second = EmptyWindow();
    try {
        ReadComponent(written, second.get());
    } catch (const EReadError& e) {
        FAIL() << e.what() << "\n" << written;
    }
    EXPECT_EQ(WriteComponent(second.get()), written);
    ASSERT_NE(second->ZelkGraphicRuler1, nullptr);
    EXPECT_TRUE(second->ZelkGraphicRuler1->OnPaintLogical());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SavedFormReload,
    ::testing::Values(
        // The handler reaches for a list the window does not have.
        TReloadCase{"HandlerBoundAfterTheColour",
                    WindowWithRuler("    Color = clRed\n"
                                    "    OnPaintLogical = ComboBox1Change\n")},
        // Kind and the tick styles come after OnPaintLogical in the ruler's published order.
        TReloadCase{"HandlerBoundAfterKindAndTickStyles",
                    WindowWithRuler("    StartPos = 1.5\n"
                                    "    Kind = rkLeft\n"
                                    "    Steps.LargeStep.Length = 9\n"
                                    "    OnPaintLogical = CheckBox2Click\n")},
        // A handler of the window's lists, and one of its check boxes, with their components.
        TReloadCase{"HandlerWithSomeOfItsComponents",
                    "object Form1: TForm1\n"
                    "  object CheckBox1: TCheckBox\n"
                    "  end\n"
                    "  object ZelkGraphicRuler1: TZelkGraphicRuler\n"
                    "    ColorTo = clBlue\n"
                    "    IdentStart = 3\n"
                    "    OnPaintLogical = CheckBox1Click\n"
                    "  end\n"
                    "end\n"}),
    zelk_test::RowName{});

}  // namespace
