// The form's four rulers, as uic builds them, carry the kinds, frames and settings saved with it.
#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include <ruler/qt/ZelkRulerWidget.h>

#include "ui_rulers.h"

namespace {

// Builds the generated form on a plain widget and compares each ruler's properties with the values
// expected from the form. Expect counts the mismatches here and carries on, so one run reports
// them all, and main turns the count into the exit code.
int failures = 0;

// Both values share the one type T, so an expected value must have exactly the type the getter
// returns; no conversion takes place.
template <class T>
void Expect(const char* what, const T& got, const T& want) {
    if (got == want) return;
    QTextStream(stderr) << what << " differs from the form\n";
    ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget form;
    Ui::RulerForm ui;
    // The ruler pointers in ui are set by this call, so nothing may read them before it.
    ui.setupUi(&form);

    Expect("top kind", ui.top->kind(), ZelkRulerWidget::Top);
    Expect("top frame", ui.top->geometry(), QRect(0, 0, 400, 21));
    Expect("top identStart", ui.top->identStart(), 21);
    Expect("top measure", ui.top->measure(), ZelkRulerWidget::Inch);
    Expect("top measureText", ui.top->measureText(), QStringLiteral("in"));

    Expect("left kind", ui.left->kind(), ZelkRulerWidget::Left);
    // The side rulers fit between the other two: 300 - 2 * 21 = 258 high, starting at 21.
    Expect("left frame", ui.left->geometry(), QRect(0, 21, 21, 258));
    Expect("left opposite", ui.left->opposite(), true);
    Expect("left scaleFactor", ui.left->scaleFactor(), 2.5);

    Expect("right kind", ui.right->kind(), ZelkRulerWidget::Right);
    Expect("right frame", ui.right->geometry(), QRect(379, 21, 21, 258));
    Expect("right color", ui.right->color(), QColor(0x20, 0x40, 0x60));
    Expect("right trackVisible", ui.right->trackVisible(), false);

    Expect("bottom kind", ui.bottom->kind(), ZelkRulerWidget::Bottom);
    Expect("bottom frame", ui.bottom->geometry(), QRect(0, 279, 400, 21));
    Expect("bottom startPos", ui.bottom->startPos(), 12.5);
    Expect("bottom rangeEnabled", ui.bottom->rangeEnabled(), true);
    Expect("bottom rangeStart", ui.bottom->rangeStart(), 30);
    Expect("bottom rangeEnd", ui.bottom->rangeEnd(), 90);
    // The count itself is not returned, since a platform that keeps just the low eight bits of an
    // exit code would show 256 failures as success.
    return failures == 0 ? 0 : 1;
}
