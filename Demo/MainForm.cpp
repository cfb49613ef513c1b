#include "Demo/MainForm.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Demo/MainFormText.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

TForm1* Form1 = nullptr;

namespace {

struct TUnitItem {
    TRulerMeasure Measure;
    std::string_view Caption;  // what the rulers then show as their unit's name
};

// The unit list's items, by position.
constexpr std::array<TUnitItem, 5> kUnitItems{{
    {rmMm, "mm"}, {rmCm, "cm"}, {rmM, "m"}, {rmInch, "in"}, {rmPixel, "px"}}};

std::optional<TUnitItem> UnitAt(int index) {
    if (index < 0 || index >= static_cast<int>(kUnitItems.size())) return std::nullopt;
    return kUnitItems[static_cast<std::size_t>(index)];
}

// Pointer coordinates differ as 32-bit integers do on the desktop the window was laid out for:
// a difference beyond the range wraps around instead of trapping.
std::int32_t Difference32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// A stored form can bind a handler to an event that fires while the components the handler works
// on are still to be read, or in a form that has none of them; the handler then fails like any
// other error instead of reaching through a missing component.
void Require(std::initializer_list<std::pair<const TComponent*, const char*>> components) {
    for (const auto& [component, name] : components)
        if (component == nullptr) throw EComponentError(std::string("The window has no ") + name);
}

void RequireRulers(const TForm1& form) {
    Require({{form.ZelkGraphicRuler1, "ZelkGraphicRuler1"},
             {form.ZelkGraphicRuler2, "ZelkGraphicRuler2"},
             {form.ZelkGraphicRuler3, "ZelkGraphicRuler3"},
             {form.ZelkGraphicRuler4, "ZelkGraphicRuler4"}});
}

// The scroll arithmetic keeps its intermediate in extended precision and rounds once.
double Shifted(double startPos, double delta) {
    return static_cast<double>(static_cast<long double>(startPos) - static_cast<long double>(delta));
}

void DeclareMainForm() {
    RegisterRulerClasses();
    TClassBuilder<TForm1, TForm>("TForm1")
        .Field("ZelkGraphicRuler1", &TForm1::ZelkGraphicRuler1)
        .Field("ZelkGraphicRuler2", &TForm1::ZelkGraphicRuler2)
        .Field("ZelkGraphicRuler4", &TForm1::ZelkGraphicRuler4)
        .Field("ZelkGraphicRuler3", &TForm1::ZelkGraphicRuler3)
        .Field("Panel2", &TForm1::Panel2)
        .Field("ComboBox1", &TForm1::ComboBox1)
        .Field("Label1", &TForm1::Label1)
        .Field("CheckBox1", &TForm1::CheckBox1)
        .Field("ComboBox2", &TForm1::ComboBox2)
        .Field("Label3", &TForm1::Label3)
        .Field("CheckBox2", &TForm1::CheckBox2)
        .Method("ComboBox1Change", &TForm1::ComboBox1Change)
        .Method("Panel2MouseMove", &TForm1::Panel2MouseMove)
        .Method("Panel2MouseDown", &TForm1::Panel2MouseDown)
        .Method("FormCreate", &TForm1::FormCreate)
        .Method("Panel2MouseUp", &TForm1::Panel2MouseUp)
        .Method("CheckBox1Click", &TForm1::CheckBox1Click)
        .Method("ComboBox2Change", &TForm1::ComboBox2Change)
        .Method("CheckBox2Click", &TForm1::CheckBox2Click);
}

}  // namespace

void RegisterMainFormClasses() {
    static const bool declared = (DeclareMainForm(), true);
    (void)declared;
}

void RemoveAllComponents(TForm1& form) {
    const TClassInfo& info = ClassInfoOf(form);
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (const TFieldInfo* field = info.FindField(form.Components(i)->Name())) field->Set(&form, nullptr);
    form.DestroyComponents();
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    RegisterMainFormClasses();
    LoadFromText(MainFormText());
}

void TForm1::FormCreate(TObject*) { DragActive = false; }

void TForm1::ComboBox1Change(TObject*) {
    Require({{ComboBox1, "ComboBox1"}});
    RequireRulers(*this);
    const std::int32_t percent = StrToInt(ComboBox1->Text());
    // The desktop's floating-point unit traps a division by zero; a list item "0" would hit it.
    if (percent == 0) throw Exception("Floating point division by zero");
    const auto scale = static_cast<double>(100.0L / percent);
    for (TZelkGraphicRuler* ruler : {ZelkGraphicRuler1, ZelkGraphicRuler2, ZelkGraphicRuler3, ZelkGraphicRuler4})
        ruler->SetScaleFactor(scale);
}

void TForm1::ComboBox2Change(TObject*) {
    Require({{ComboBox2, "ComboBox2"}});
    RequireRulers(*this);
    const std::optional<TUnitItem> unit = UnitAt(ComboBox2->ItemIndex());
    if (!unit) return;
    SetMeasureAll(unit->Measure);
    // A caption names the unit the scale shows, so it follows the choice.
    for (TZelkGraphicRuler* ruler : {ZelkGraphicRuler1, ZelkGraphicRuler2, ZelkGraphicRuler3, ZelkGraphicRuler4})
        ruler->SetMeasureText(std::string(unit->Caption));
}

void TForm1::SetMeasureAll(TRulerMeasure value) {
    for (TZelkGraphicRuler* ruler : {ZelkGraphicRuler1, ZelkGraphicRuler2, ZelkGraphicRuler3, ZelkGraphicRuler4})
        ruler->SetMeasure(value);
}

void TForm1::CheckBox1Click(TObject*) {
    Require({{CheckBox1, "CheckBox1"}});
    RequireRulers(*this);
    for (TZelkGraphicRuler* ruler : {ZelkGraphicRuler1, ZelkGraphicRuler3, ZelkGraphicRuler2, ZelkGraphicRuler4})
        ruler->SetOpposite(CheckBox1->Checked());
}

void TForm1::CheckBox2Click(TObject*) {
    Require({{CheckBox2, "CheckBox2"}});
    RequireRulers(*this);
    for (TZelkGraphicRuler* ruler : {ZelkGraphicRuler1, ZelkGraphicRuler2, ZelkGraphicRuler3, ZelkGraphicRuler4})
        ruler->SetMeasureVisible(CheckBox2->Checked());
}

void TForm1::Panel2MouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
    DragActive = true;
    LastPoint = TPoint{x, y};
}

void TForm1::Panel2MouseUp(TObject*, TMouseButton, TShiftState, int, int) { DragActive = false; }

void TForm1::Panel2MouseMove(TObject*, TShiftState, int x, int y) {
    Require({{CheckBox1, "CheckBox1"}});
    RequireRulers(*this);
    if (DragActive) {
        double du = ZelkGraphicRuler1->PixelsToUnits(Difference32(x, LastPoint.X));
        if (CheckBox1->Checked()) du = -du;
        ZelkGraphicRuler1->SetStartPos(Shifted(ZelkGraphicRuler1->StartPos(), du));
        ZelkGraphicRuler3->SetStartPos(ZelkGraphicRuler1->StartPos());

        double dv = ZelkGraphicRuler2->PixelsToUnits(Difference32(y, LastPoint.Y));
        if (CheckBox1->Checked()) dv = -dv;
        ZelkGraphicRuler2->SetStartPos(Shifted(ZelkGraphicRuler2->StartPos(), dv));
        ZelkGraphicRuler4->SetStartPos(ZelkGraphicRuler2->StartPos());

        LastPoint = TPoint{x, y};
    }
    ZelkGraphicRuler1->Track()->SetPosition(x);
    ZelkGraphicRuler3->Track()->SetPosition(x);
    ZelkGraphicRuler2->Track()->SetPosition(y);
    ZelkGraphicRuler4->Track()->SetPosition(y);
    for (TZelkGraphicRuler* ruler : {ZelkGraphicRuler1, ZelkGraphicRuler2, ZelkGraphicRuler3, ZelkGraphicRuler4})
        ruler->Refresh();
}
